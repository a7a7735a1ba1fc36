#pragma once
// The tour's compact answer chip: a radio mark and a title on a small rounded plate.

#include <QAbstractButton>

#include <functional>

namespace fingora {

class TourSmallAnswer : public QAbstractButton {
public:
    TourSmallAnswer(const QString &title, std::function<void()> action, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};

} // namespace fingora
