#pragma once
// The opacity of one of our small panels, eased on the frame clock and applied through the
// window system (the toolkit stops passing opacity changes on once a window shows). A new fade
// takes over from wherever the running one has got to.

#include <functional>
#include <memory>

class QWidget;

namespace fingora {

class PanelWindowSystem;

class PanelFade {
public:
    // `windows` must outlive the fade.
    explicit PanelFade(PanelWindowSystem &windows);
    ~PanelFade();
    PanelFade(const PanelFade &) = delete;
    PanelFade &operator=(const PanelFade &) = delete;

    // The window whose opacity this is; it must outlive the fade or be reset first.
    void setWindow(QWidget *window) { m_window = window; }
    double opacity() const { return m_opacity; }
    bool isRunning() const { return m_tween != 0; }
    // Sets the opacity at once, ending a running fade.
    void set(double opacity);
    // Eases to `to` over `duration` seconds, then runs `done`.
    void animate(double to, double duration, std::function<void()> done = {});
    void cancel();

private:
    void apply(double opacity);

    PanelWindowSystem &m_windows;
    QWidget *m_window = nullptr;
    double m_opacity = 1;
    int m_tween = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
