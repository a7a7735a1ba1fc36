#pragma once
// The settings panel's window: frameless, transparent around the rounded panel, above other
// windows in our own stacking, never taking the keyboard focus (its popovers and menus take the
// keyboard while they are open). It hosts the root view, which resizes with it, and is driven
// by the panel controller through `SettingsPanelSurface`: frames in NS coordinates, opacity
// fades on the shared frame clock (without a compositor they come down to showing and hiding).

#include "model/settings/SettingsPanelSurface.h"
#include "ui/kit/Animator.h"

#include <QWidget>

#include <functional>

namespace fingora {

class InlineSettingsView;
class PanelWindowSystem;

class SettingsPanelWindow : public QWidget, public SettingsPanelSurface {
public:
    static constexpr int defaultWidth = 900;
    static constexpr int defaultHeight = 580;

    // `windows` must outlive the window; the view becomes its content.
    SettingsPanelWindow(PanelWindowSystem &windows, InlineSettingsView *view, QWidget *parent = nullptr);
    ~SettingsPanelWindow() override;

    InlineSettingsView *view() const { return m_view; }
    bool bypassesWindowManager() const { return m_bypass; }
    int level() const { return m_level; }
    double alpha() const { return m_alpha.value(); }

    // SettingsPanelSurface.
    QRectF frame() const override;
    void setFrame(const QRectF &frame) override;
    void setFrameOrigin(QPointF origin) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    void setAlpha(double alpha) override;
    void animateAlpha(double alpha, double duration, Ease ease, std::function<void()> done) override;
    void orderFront() override;
    void orderOut() override;
    void setLevel(int level) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyAlpha();

    PanelWindowSystem &m_windows;
    InlineSettingsView *m_view;
    bool m_bypass;
    int m_level = 0;
    Animator m_alpha {1};
    std::function<void()> m_fadeDone;
};

} // namespace fingora
