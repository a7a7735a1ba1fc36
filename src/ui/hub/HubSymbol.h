#pragma once
// One symbol of a practice screen at a font size, in a colour read at each refresh, centred in
// its box (a square of about the font's size unless a frame is given).

#include "model/renderer/Color.h"
#include "ui/hub/HubRefresh.h"

#include <QWidget>

#include <functional>

namespace fingora {

class HubSymbol : public QWidget, public HubRefreshable {
    Q_OBJECT
public:
    HubSymbol(const QString &name, double pointSize, std::function<Color()> color,
        QWidget *parent = nullptr);

    void setName(const QString &name);
    void setName(std::function<QString()> name);
    void setColor(std::function<Color()> color);
    // A box of its own around the symbol (the symbol stays at its size, centred).
    void setFrameSize(QSizeF size);
    void setPointSize(double size);

    void refresh() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    std::function<QString()> m_nameSource;
    double m_pointSize;
    std::function<Color()> m_color;
    std::optional<QSizeF> m_frame;
};

} // namespace fingora
