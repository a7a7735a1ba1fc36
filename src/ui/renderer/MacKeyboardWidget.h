#pragma once
// Hosts the on-screen keyboard. Each new keyboard value becomes a scene; only the keys whose value
// changed are repainted, within the pixels they draw on. A key that changes moves from its old
// value to its new one with the timing its change asks for (a spring when it lights or goes out,
// short eases for shortcut names, held modifiers and app skins): its face sinks or grows and its
// colours follow, and each frame repaints only where that key's pixels change, over pictures of
// the chassis and of the keys at rest. The pop-up Backspace fades, the colour wave slides and the caret blinks. All of it
// runs on the shared frame clock, which stops as soon as nothing moves; with reduced motion the
// keyboard changes at once. The key the pointer rests on shows its help text in a bubble, which
// fades in and out.

#include "model/renderer/KeyboardScene.h"
#include "model/renderer/MacKeyboardView.h"
#include "model/renderer/ShortcutTooltipModifier.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"
#include "ui/kit/Animator.h"
#include "ui/kit/Motion.h"
#include "ui/renderer/KeyboardLayers.h"
#include "ui/renderer/KeyboardPainter.h"

#include <QWidget>

class QTimer;

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace fingora {

class KeyboardInlay;

class MacKeyboardWidget : public QWidget {
public:
    // The colour wave moves in steps of this many device pixels: a step of its soft gradient
    // does not show, and every step repaints the whole keyboard.
    static constexpr double waveStepPixels = 4;
    explicit MacKeyboardWidget(Scheduler &scheduler, QWidget *parent = nullptr);
    ~MacKeyboardWidget() override;

    void setView(const MacKeyboardView &view);
    const MacKeyboardView &view() const { return m_base.view; }
    const KeyboardScene &scene() const { return m_base.scene; }
    // A keyboard of legends alone, of this one's layout, drawn over its keys and over the inlays
    // (the legends the hands mode brings back above the hands); its keys move as this one's do,
    // in the same frames and the same paint. None: the keyboard alone.
    void setLegends(const std::optional<MacKeyboardView> &view);
    // The legends' scene, when there are legends.
    const KeyboardScene *legendScene() const { return m_legends ? &m_legends->scene : nullptr; }
    // What the last paint drew of the legends in (tests): nothing where they have no ink.
    const QRegion &lastLegendsDrawn() const { return m_lastLegendsDrawn; }
    // Layers other widgets keep that this keyboard draws over its keys and under its legends,
    // bottom first; each must lie within this widget. They paint nothing themselves.
    void setInlays(const QList<KeyboardInlay *> &inlays);
    // The opacity of the keys and the legends; the inlays keep theirs.
    void setSheetOpacity(double opacity);
    // The keyboard at the widget's top-left corner rather than in its middle.
    void setCornerAligned(bool corner);
    // What the last change asked to repaint, in widget coordinates.
    const QRegion &lastChangedRegion() const { return m_lastChanged; }
    // What the last animation frame asked to repaint, in widget coordinates (nothing when the
    // keyboard sat that frame out).
    QRegion lastFrameRegion() const;
    // Whether changes animate (the gallery draws final states only).
    void setAnimationsEnabled(bool enabled) { m_animationsEnabled = enabled; }
    // What the last paint drew in (tests): nothing for a paint passed by.
    const QRegion &lastDrawnRegion() const { return m_lastDrawn; }
    // The pictures of keys and chassis made so far (tests).
    int picturesMade() const { return m_base.layers.picturesMade(); }
    // Keys still fading from their previous drawing.
    bool isWaveSliding() const;
    int transitionCount() const
    {
        return int(m_base.transitions.size()) + (m_base.enterTransition ? 1 : 0);
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The timing of a key's change from `from` to `to`; none when it changes at once.
    static std::optional<Motion> transitionMotion(
        const KeyboardScene::KeyValue &from, const KeyboardScene::KeyValue &to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Transition {
        KeyboardScene::KeyValue from;
        double start = 0;
        Motion motion;
        // Everything the key can draw on between its two values, in widget coordinates.
        QRect area;
        // Where along its way the key was last shown: what a paint draws, and what the next
        // frame's change is found from.
        double shown = 0;
        // The key set off from standing still at `from`, not from part of the way.
        bool fromRest = false;
        // Its frames are made from pictures, in steps (KeyboardLayers::moveStep); otherwise it
        // is drawn live and every frame may change it.
        bool pictured = false;
    };
    struct EnterTransition {
        EnterKeyView from;
        double start = 0;
        Motion motion;
        QRect area;
    };

    // A keyboard scene and what moves on it: the keyboard's own keys, and the legends over them.
    struct Sheet {
        MacKeyboardView view;
        KeyboardScene scene;
        KeyboardLayers layers;
        std::map<qsizetype, Transition> transitions;
        std::optional<EnterTransition> enterTransition;
        // Where a sheet showing a key or two alone can draw; none: anywhere.
        std::optional<QRegion> ink;
        // The keys (and whether the Enter key) whose pictures are still to be made: those that
        // changed since they were last made, and all of them on another pixel ratio.
        std::set<qsizetype> toWarm;
        bool warmEnter = false;
        // Scenes taken in so far.
        quint64 scenes = 0;
    };

    QPointF origin() const;
    double pixelRatio() const;
    // Takes a new view into a sheet: its scene, and the keys that changed (when it has the same
    // keys as `previous`, the scene it had).
    void takeIn(Sheet &s, const MacKeyboardView &view, KeyboardScene &previous,
        std::vector<qsizetype> &changed);
    // Notes the keys whose pictures are to be made again.
    void noteWarm(Sheet &s, const KeyboardScene &previous, const std::vector<qsizetype> &changed);
    // The pixels a key's two values draw on, and the region a scene change repaints.
    QRect keyArea(Sheet &s, qsizetype index, const KeyboardScene::KeyValue &from,
        const KeyboardScene::KeyValue &to, const QRectF &frame);
    QRect enterArea(Sheet &s, const EnterKeyView &from, const EnterKeyView &to);
    // `changed`: the keys that differ from `previous`, when it has the same keys.
    QRegion changedRegion(
        Sheet &s, const KeyboardScene &previous, const std::vector<qsizetype> &changed);
    // `region` and, where it crosses the rounded key area's top or bottom edge between the
    // corners, those edge rows out to the nearer corner.
    QRegion reachingEdgeCorners(const Sheet &s, const QRegion &region) const;
    bool animates() const;
    // Hidden after being shown, itself or with its window: it changes at once and repaints
    // nothing until shown again.
    bool offScreen() const;
    bool waveSlides() const;
    void startTransitions(
        Sheet &s, const KeyboardScene &previous, const std::vector<qsizetype> &changed);
    void ensureTicking();
    bool tick(double now);
    // One sheet's part of a frame: what its moving keys change, and when it next changes.
    QRegion tickSheet(Sheet &s, double now, double &due);
    // Whether a moving key shows the same at these two points of its way.
    bool sameStep(const Sheet &s, qsizetype index, const Transition &t, double a, double b) const;
    // Whether a moving key has come to its value for good at `now`: what is left of its swing
    // never shows more than a rounding of its colours.
    bool hasArrived(const Sheet &s, qsizetype index, const Transition &t, double now) const;
    // The first frame after `now` on which a moving key shows a change, or stands at its value.
    double nextChange(const Sheet &s, qsizetype index, const Transition &t, double now) const;
    // What a moving key changes on screen as it goes from one point of its way to another
    // (none: standing still at its old value, or at its new one); its whole area when that
    // cannot be told.
    QRegion keyChange(Sheet &s, qsizetype index, const Transition &t, std::optional<double> before,
        std::optional<double> after);
    // The motion a sheet's keys are drawn at now.
    void addKeyMotion(const Sheet &s, double now, KeyboardPainter::Motion &motion) const;
    // Draws a sheet's scene where `region` asks (widget coordinates, the painter at the origin).
    void paintScene(
        QPainter &p, Sheet &s, const KeyboardPainter::Motion &motion, const QRegion &region);
    // Draws the keyboard's own keys (the painter at the origin).
    void paintKeyboard(QPainter &p, const QRegion &asked, double now);
    // Draws `draw` at the sheets' opacity.
    template<class Draw> void atSheetOpacity(QPainter &p, const QRegion &region, Draw &&draw);
    void forgetMoves(Sheet &s);
    void hover(std::optional<qsizetype> key);
    QRect bubbleArea(qsizetype key) const;
    QRect bubbleArea(const QString &text, QPointF anchor) const;
    void watchMotionFlags();
    // Finds where a sheet that draws only a key or two can draw.
    void followInk(Sheet &s);
    // Makes, a few keys a turn while nothing moves, the pictures a press will ask for: every key
    // at rest and lit, so that lighting a key only copies pictures.
    void warmUp();
    void followCaret();
    // The colour wave's timer runs while the wave slides; it moves a step at a time.
    void followWave();
    double waveStepSeconds() const;
    // The time into the wave that a paint shows now: whole steps.
    double waveElapsed(double now) const;
    // A frame of the colour wave while nothing else moves: the chassis, and over it the keys
    // copied from one picture of them; false when the keys cannot be laid from a picture.
    // `region`: what to paint, in the widget's coordinates.
    bool paintWaveFrame(QPainter &p, const KeyboardPainter::Motion &motion, const QRegion &region);
    struct StillKeys;
    StillKeys stillKeys(const RGBBackdrop &rgb, const KeyboardPainter::Motion &motion, QSize pixels,
        double dpr);

    Scheduler &m_scheduler;
    Sheet m_base;
    std::optional<Sheet> m_legends;
    QList<KeyboardInlay *> m_inlays;
    double m_sheetOpacity = 1;
    bool m_cornerAligned = false;
    QRegion m_lastChanged;
    QRegion m_lastFrame;
    QRegion m_lastDrawn;
    QRegion m_lastLegendsDrawn;
    double m_lastFrameTime = -1;
    bool m_animationsEnabled = true;
    bool m_shownOnce = false;

    WorkItem m_warmUp;
    double m_warmRatio = 0;

    int m_tickHandle = 0;
    // When a key was last lit, and whether it came fast on the one before.
    double m_lastPress = -1e9;
    bool m_brisk = false;
    QString m_waveIdentity;
    double m_waveStart = 0;
    QTimer *m_waveTimer;
    Animator m_popUpOpacity;
    Animator m_tooltipReveal;
    // The chassis before the panel colour last changed, fading out over the new one.
    std::optional<KeyboardScene::Chassis> m_chassisFrom;
    Animator m_chassisFade;
    RepeatingTimer m_caretTimer;
    bool m_caretOn = true;

    std::optional<qsizetype> m_hoveredKey;
    std::unique_ptr<ShortcutTooltipModifier> m_tooltip;
    // The bubble of the key the pointer just left, fading out where it stood.
    struct FadingBubble {
        QString text;
        QPointF anchor;
    };
    std::optional<FadingBubble> m_fadingBubble;
    Animator m_tooltipFade;
    Subscription m_tooltipVisible;
    SubscriptionBag m_motionFlags;
    // Counts scenes, so a picture of the keys knows which scene it shows.
    quint64 m_sceneNumber = 0;
    struct StillKeys {
        QImage still;
        QImage cover;
        QImage frame; // the last frame, kept for its memory
        quint64 scene = 0;
        bool caretOn = true;
        std::optional<double> popUpOpacity;
    };
    std::optional<StillKeys> m_stillKeys;
};

} // namespace fingora
