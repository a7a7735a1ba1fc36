#pragma once
// The tour's small text buttons: `bordered` draws a light rounded plate with a hairline, `plain`
// only the title. The title takes the tint (the accent for the current choice, muted for the
// others); an optional symbol stands before it.

#include "model/renderer/Color.h"

#include <QAbstractButton>

#include <functional>

namespace fingora {

class TourButton : public QAbstractButton {
public:
    enum class Style { bordered, plain };

    TourButton(const QString &title, Style style, std::function<void()> action,
        QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setTint(const Color &tint);
    void setFontSize(double size, bool semibold = false);
    void setSymbol(const QString &name);
    Color tint() const { return m_tint; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QFont font() const;

    Style m_style;
    Color m_tint;
    double m_fontSize = 13;
    bool m_semibold = false;
    QString m_symbol;
    bool m_hover = false;
};

} // namespace fingora
