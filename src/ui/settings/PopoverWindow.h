#pragma once
// The window a popover of the settings window opens in: a frameless popup below the control
// it belongs to (its arrow on the control's bottom edge), closed by a click outside it. While
// open it takes the keyboard, so its text fields work although the settings panel itself
// never takes the focus, and it stays above the panel in our own stacking.

#include <QWidget>

#include <functional>

namespace fingora {

class PanelWindowSystem;

class PopoverWindow : public QWidget {
public:
    // The popup level: above the settings panel and the overlay.
    static constexpr int level = 101;

    PopoverWindow(QWidget *content, PanelWindowSystem *windows, QWidget *parent = nullptr);
    ~PopoverWindow() override;

    // Shows the popover centred below `anchor` (kept on its screen).
    void showBelow(QWidget *anchor);
    // Shows it centred above `anchor`, its arrow on its bottom edge pointing down at it; below
    // when there is no room above.
    void showAbove(QWidget *anchor);
    // Whether the arrow is on the bottom edge (the popover above its control).
    bool opensAbove() const { return m_above; }
    QWidget *content() const { return m_content; }
    // Called when the popover closes, however it closes.
    std::function<void()> onClosed;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void place(QWidget *anchor, bool above);

    bool m_above = false;
    QWidget *m_content;
    PanelWindowSystem *m_windows;
};

} // namespace fingora
