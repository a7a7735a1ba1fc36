#pragma once
// The hidden-shortcut hint: while the overlay is hidden, a small click-through capsule near the
// bottom centre of the pointer's screen shows the keycaps of the chord that brings it back
// (⌃ ⌥ ⌘ K). It fades in over 0.18 s and out over 0.16 s; a later show or hide voids an
// earlier fade-out's ending. A managed window, so it stays below screen lockers. When it shows
// is the shortcut policy's business.

#include "model/keymodel/ToggleHotkey.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>

class QPainter;
class QWidget;

namespace fingora {

class AppState;
class PanelFade;
class PanelWindowSystem;

class HintWindowController {
public:
    static constexpr double fadeInDuration = 0.18;
    static constexpr double fadeOutDuration = 0.16;
    // Above the overlay.
    static constexpr int stackingLevel = 1001;
    // Between the capsule's bottom and the bottom of the screen's free area.
    static constexpr double bottomGap = 28;

    // `state` and `windows` must outlive the controller; `mouseLocation` gives the pointer in
    // global top-left coordinates (none: the toolkit's cursor position).
    HintWindowController(AppState &state, PanelWindowSystem &windows,
        std::function<QPointF()> mouseLocation = {});
    ~HintWindowController();

    void show();
    void hide();

    // The panel once made; the fade token counts shows and effective hides.
    QWidget *panel() const;
    int fadeToken() const { return m_fadeToken; }
    double opacity() const;

    // The capsule's size for a chord, and its drawing into `capsule` (the gallery uses both).
    static QSizeF contentSize(ToggleHotkey hotkey);
    static void paintContent(QPainter &painter, const QRectF &capsule, ToggleHotkey hotkey);
    // Room round the capsule for its shadow.
    static constexpr double shadowMargin = 12;

private:
    class Panel;
    void place();

    AppState &m_state;
    PanelWindowSystem &m_windows;
    std::function<QPointF()> m_mouseLocation;
    std::unique_ptr<Panel> m_panel;
    std::unique_ptr<PanelFade> m_fade;
    int m_fadeToken = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
