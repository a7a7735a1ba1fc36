#pragma once
// The screen dimmer behind the practice hub: a window over the whole screen of the overlay,
// 55 % black, that catches every click and offers a red exit pill in its top-right corner that
// closes the hub. It stacks below the overlay (our panels keep their order by restacking), fades
// in over 0.18 s and out over 0.15 s, and is kept for the next show once made.

#include "ui/kit/OpacityTween.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace fingora {

class PanelWindowSystem;

class DimmerWindowController {
public:
    // Just below the overlay.
    static constexpr int stackingLevel = 999;
    static constexpr double showDuration = 0.18;
    static constexpr double hideDuration = 0.15;

    // `windows` must outlive the controller.
    explicit DimmerWindowController(PanelWindowSystem &windows);
    ~DimmerWindowController();

    // Run when the exit pill is pressed; set before each show.
    std::function<void()> onClose;

    // Covers the screen of `window` (else the primary screen) and fades in; nothing without a
    // screen.
    void show(const QWidget *onScreenOf);
    // Follows `window` to its screen, while shown.
    void update(const QWidget *onScreenOf);
    void hide();

    // The dimmer window once made.
    QWidget *window() const;
    bool isShown() const;

private:
    class Window;
    void animateOpacity(double to, double duration, std::function<void()> done);

    PanelWindowSystem &m_windows;
    std::unique_ptr<Window> m_window;
    double m_opacity = 0;
    OpacityTween m_tween;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

namespace DimmerLayout {
// The exit pill's rectangle in a window of `width`, and where it takes clicks.
QRectF exitPill(double width);
} // namespace DimmerLayout

} // namespace fingora
