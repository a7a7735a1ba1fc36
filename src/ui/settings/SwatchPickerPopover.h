#pragma once
// The colour popover of the colour rows: the current colour beside a hex field with "OK", a
// grid of 21 preset swatches, red, green and blue sliders and, when a reset is offered, a reset
// button. Every pick is reported at once and the popover stays open; apart from the hex text
// it keeps no colour of its own (the owner passes the current one).

#include "model/renderer/Color.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace fingora {

class RefreshHub;

class SwatchPickerPopover : public QWidget {
public:
    SwatchPickerPopover(RefreshHub &hub, std::function<QString()> title,
        std::function<Color()> current, std::function<void(const Color &)> onPick,
        std::function<void()> onReset = nullptr, QWidget *parent = nullptr);

    // Applies the hex field (Return or "OK").
    void applyHex();
    QLineEdit *hexField() const { return m_hex; }
    QString hexText() const;
    void setHexText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void pick(const Color &color);

    std::function<Color()> m_current;
    std::function<void(const Color &)> m_onPick;
    QLineEdit *m_hex;
};

} // namespace fingora
