#pragma once
// The 27-point title strip of the tour's mock windows: three faint traffic-light dots and a
// centred title.

#include <QString>
#include <QWidget>

namespace fingora {

class TourWindowBar : public QWidget {
public:
    explicit TourWindowBar(const QString &title, QWidget *parent = nullptr);

    static constexpr double height = 27;
    static void paint(QPainter &p, const QRectF &r, const QString &title);

    QSize sizeHint() const override { return {200, int(height)}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

} // namespace fingora
