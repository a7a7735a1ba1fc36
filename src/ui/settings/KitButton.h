#pragma once
// The small push buttons of the settings window ("Grant", "OK", the popover's reset): a
// rounded plate with a translated title, a little lighter under the pointer and darker while
// held. `borderless` draws only the title.

#include <QAbstractButton>

#include <functional>

namespace fingora {

class KitButton : public QAbstractButton {
public:
    KitButton(std::function<QString()> title, double fontSize = 11, bool borderless = false,
        QWidget *parent = nullptr);

    void setTextColor(const QColor &color);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::function<QString()> m_title;
    double m_fontSize;
    bool m_borderless;
    bool m_hover = false;
    QColor m_textColor;
};

} // namespace fingora
