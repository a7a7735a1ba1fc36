#include "ui/renderer/MacKeyboardWidget.h"

#include "model/keymodel/PerformanceProfile.h"
#include "ui/kit/FrameClock.h"
#include "ui/renderer/BackdropPainter.h"
#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/KeyboardInlay.h"
#include "ui/renderer/ShortcutTooltipBubble.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <limits>
#include <utility>

namespace fingora {

namespace {

// The pop-up Backspace fades in quickly and out more slowly.
const Motion popUpShow = Motion::easeOut(0.06);
const Motion popUpHide = Motion::easeOut(0.16);
// The lit Enter key's and the arrows' spring.
const Motion enterSpring = Motion::spring(0.2, 0.6);
const Motion arrowSpring = Motion::spring(0.2, 0.6);
// A change starts moving on the frame that shows it: its first frame is one frame in.
constexpr double frameInterval = 1.0 / 60;
// The painter blends a moving key's two pictures in 256ths: once no swing left to its spring
// reaches one of them, the frames still to come could differ by a rounding at most, and the key
// stands at its value.
constexpr double keySettleTolerance = 1.0 / 256;
// A key lit within this of the one before is typed fast: its light and the last key's going
// out are over before an eye could follow them, so until the next key the keys move on every
// other display frame. Each frame costs the X server and the compositor a redraw.
constexpr double briskGap = 0.15;
// A moving key whose blend stays within this many 256ths of its value (under 5 %) stands at
// it: the last frame of a spring's rise shows about that much, for a sixtieth of a second.
constexpr int arrivedLevels = 12;
// Pictures are made ahead this long after the keyboard changes, in slices this short.
constexpr double warmUpDelay = 0.3;
constexpr qint64 warmUpSliceMs = 4;
// While keys move the work goes on between frames, a key or so at a time, so that a keyboard
// that never rests (typing, a demonstration) still has its pictures before the next press.
constexpr qint64 movingSliceMs = 1;

// The value a key takes while it is pressed; none where a press changes more than this key
// (the arrows light one at a time).
template<class View> std::optional<View> pressedValue(const View &v)
{
    if (v.isHighlighted)
        return std::nullopt;
    View lit = v;
    lit.isHighlighted = true;
    // The layer that shows only the pressed key's legend names that key.
    if (lit.soloLabelKey) {
        if constexpr (std::is_same_v<View, EnterKeyView>)
            lit.soloLabelKey = QStringLiteral("RETURN");
        else
            lit.soloLabelKey = v.keyDef.lookupName();
    }
    return lit;
}

std::optional<KeyboardScene::KeyValue> pressedValue(const KeyboardScene::KeyValue &value)
{
    return std::visit(
        [](const auto &v) -> std::optional<KeyboardScene::KeyValue> {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, MacKeyView>) {
                if (v.keyDef.style == KeyStyle::arrowCluster
                    || v.keyDef.style == KeyStyle::arrowDouble)
                    return std::nullopt;
            }
            if (auto lit = pressedValue(v))
                return KeyboardScene::KeyValue(*lit);
            return std::nullopt;
        },
        value);
}

double clock()
{
    return FrameClock::shared().now();
}

bool isLit(const KeyboardScene::KeyValue &v)
{
    return std::visit([](const auto &k) { return k.isHighlighted; }, v);
}

bool hasHotkeyLabel(const KeyboardScene::KeyValue &v)
{
    return std::visit([](const auto &k) { return k.hotkeyLabel.has_value(); }, v);
}

// Whether an arrow of the cluster or of the stacked pair lights or goes out.
bool arrowLightChanges(const KeyboardScene::KeyValue &from, const KeyboardScene::KeyValue &to)
{
    const auto *a = std::get_if<MacKeyView>(&from);
    const auto *b = std::get_if<MacKeyView>(&to);
    if (!a || !b
        || (b->keyDef.style != KeyStyle::arrowCluster && b->keyDef.style != KeyStyle::arrowDouble))
        return false;
    for (const MacKeyView::Arrow *arrow : {&MacKeyView::upArrow(), &MacKeyView::downArrow(),
             &MacKeyView::leftArrow(), &MacKeyView::rightArrow()}) {
        if (a->isArrowLit(arrow->name) != b->isArrowLit(arrow->name))
            return true;
    }
    return false;
}

bool isHeldModifier(const KeyboardScene::KeyValue &v)
{
    const auto *key = std::get_if<MacKeyView>(&v);
    return key && key->isActiveModifierKey();
}

std::optional<AppKeyboardSkin> skinOf(const KeyboardScene::KeyValue &v)
{
    return std::visit([](const auto &k) { return k.appSkin; }, v);
}

} // namespace

std::optional<Motion> MacKeyboardWidget::transitionMotion(
    const KeyboardScene::KeyValue &from, const KeyboardScene::KeyValue &to)
{
    if (arrowLightChanges(from, to))
        return arrowSpring;
    if (isLit(from) != isLit(to))
        return Motion::spring(0.22, 0.65);
    if (hasHotkeyLabel(from) != hasHotkeyLabel(to) || isHeldModifier(from) != isHeldModifier(to))
        return Motion::easeInOut(0.15);
    if (!(skinOf(from) == skinOf(to)))
        return Motion::easeOut(0.18);
    return std::nullopt;
}

MacKeyboardWidget::MacKeyboardWidget(Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_scheduler(scheduler)
    , m_waveTimer(new QTimer(this))
    , m_caretTimer(scheduler)
{
    m_waveTimer->setTimerType(Qt::PreciseTimer);
    connect(m_waveTimer, &QTimer::timeout, this,
        [this] { update(m_base.scene.layout.chassis.translated(origin()).toAlignedRect()); });
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    m_popUpOpacity.setOnChange([this] {
        if (m_base.scene.popUpBackspace) {
            update(KeyboardScene::paintBounds(
                *m_base.scene.popUpBackspace, KeyViewPainters::overhang(m_base.scene.scale))
                       .translated(origin())
                       .toAlignedRect());
        }
    });
    m_tooltipReveal.setOnChange([this] {
        if (m_hoveredKey && *m_hoveredKey < m_base.scene.keys.size())
            update(bubbleArea(*m_hoveredKey));
    });
    m_tooltipFade.setOnChange([this] {
        if (!m_fadingBubble)
            return;
        update(bubbleArea(m_fadingBubble->text, m_fadingBubble->anchor));
        if (m_tooltipFade.value() <= 0)
            m_fadingBubble.reset();
    });
    m_chassisFade.setOnChange([this] {
        update(m_base.scene.layout.chassis.adjusted(-30, -30, 30, 30)
                   .translated(origin())
                   .toAlignedRect());
    });
    watchMotionFlags();
    m_warmUp = WorkItem(m_scheduler, [this] { warmUp(); });
    setView(MacKeyboardView {});
}

MacKeyboardWidget::~MacKeyboardWidget()
{
    if (m_tickHandle)
        FrameClock::shared().cancel(m_tickHandle);
}

void MacKeyboardWidget::watchMotionFlags()
{
    PerformanceProfile &perf = PerformanceProfile::shared();
    // The flags change after the will-change signal; look again once they have.
    m_motionFlags.add(perf.objectWillChange.connect(
        [this] { QTimer::singleShot(0, this, [this] { setView(m_base.view); }); }));
}

bool MacKeyboardWidget::animates() const
{
    return m_animationsEnabled && !PerformanceProfile::shared().reduceMotion()() && !offScreen();
}

bool MacKeyboardWidget::offScreen() const
{
    // A keyboard not yet shown still follows its changes as it would on screen: it is drawn
    // into pictures (galleries, tests) before any window shows it.
    return m_shownOnce && !isVisible();
}

double MacKeyboardWidget::waveStepSeconds() const
{
    const auto *rgb = std::get_if<RGBBackdrop>(&m_base.scene.chassis);
    const double pixels = m_base.scene.layout.chassis.width() * pixelRatio();
    if (!rgb || pixels <= 0)
        return frameInterval;
    return std::max(frameInterval, rgb->cycle() * waveStepPixels / pixels);
}

double MacKeyboardWidget::waveElapsed(double now) const
{
    const double step = waveStepSeconds();
    return std::floor(std::max(0.0, now - m_waveStart) / step) * step;
}

void MacKeyboardWidget::followWave()
{
    if (!waveSlides()) {
        m_waveTimer->stop();
        return;
    }
    const int interval = std::max(1, int(std::lround(waveStepSeconds() * 1000)));
    if (!m_waveTimer->isActive() || m_waveTimer->interval() != interval)
        m_waveTimer->start(interval);
}

bool MacKeyboardWidget::isWaveSliding() const
{
    return m_waveTimer->isActive();
}

bool MacKeyboardWidget::waveSlides() const
{
    const auto *rgb = std::get_if<RGBBackdrop>(&m_base.scene.chassis);
    return rgb && !rgb->labelsOnly && rgb->slides() && m_animationsEnabled && isVisible();
}

double MacKeyboardWidget::pixelRatio() const
{
    return devicePixelRatioF();
}

QRect MacKeyboardWidget::keyArea(Sheet &s, qsizetype index, const KeyboardScene::KeyValue &from,
    const KeyboardScene::KeyValue &to, const QRectF &frame)
{
    const double dpr = pixelRatio();
    QRectF ink = s.layers.keyInk(index, from, frame, dpr) | s.layers.keyInk(index, to, frame, dpr);
    // A spring carries the face a little past its rest: allow for that, and for rounding.
    const double m = 2 + 0.02 * std::max(frame.width(), frame.height());
    if (!ink.isEmpty())
        ink.adjust(-m, -m, m, m);
    return ink.translated(origin()).toAlignedRect();
}

QRect MacKeyboardWidget::enterArea(Sheet &s, const EnterKeyView &from, const EnterKeyView &to)
{
    if (!s.scene.layout.enterKey)
        return {};
    const QRectF frame = *s.scene.layout.enterKey;
    const double dpr = pixelRatio();
    QRectF ink = s.layers.enterInk(from, frame, dpr) | s.layers.enterInk(to, frame, dpr);
    const double m = 2 + 0.02 * std::max(frame.width(), frame.height());
    if (!ink.isEmpty())
        ink.adjust(-m, -m, m, m);
    return ink.translated(origin()).toAlignedRect();
}

QRegion MacKeyboardWidget::changedRegion(
    Sheet &s, const KeyboardScene &previous, const std::vector<qsizetype> &changed)
{
    const double reach = KeyViewPainters::overhang(s.scene.scale);
    QRegion region;
    const bool sameKeys = previous.layout == s.scene.layout && previous.chassis == s.scene.chassis
        && previous.clipsKeys == s.scene.clipsKeys && previous.keys.size() == s.scene.keys.size();
    if (!sameKeys) {
        for (const QRectF &r : s.scene.changedAreas(previous, reach))
            region += r.translated(origin()).toAlignedRect();
        return region;
    }
    for (const qsizetype i : changed) {
        // A key setting off from standing still repaints what its first frame changes.
        const auto moving = s.transitions.find(i);
        if (moving != s.transitions.end() && moving->second.fromRest
            && previous.keys[i].placed == s.scene.keys[i].placed) {
            region += keyChange(s, i, moving->second, std::nullopt, moving->second.shown);
            continue;
        }
        region += keyArea(
            s, i, previous.keys[i].value, s.scene.keys[i].value, s.scene.keys[i].placed.frame);
    }
    if (previous.enter && s.scene.enter && previous.enter != s.scene.enter)
        region += enterArea(s, *previous.enter, *s.scene.enter);
    for (const QRectF &r : s.scene.changedOverlayAreas(previous, reach))
        region += r.translated(origin()).toAlignedRect();
    return region;
}

QRegion MacKeyboardWidget::reachingEdgeCorners(const Sheet &s, const QRegion &region) const
{
    // Qt takes a clip whose rows all run between the same two columns for a plain rectangle,
    // whatever their coverage: the rounded key area cut down to a repaint that crosses its
    // straight top or bottom edge away from the corners would lay the edge's part-covered row
    // as if whole, and a key there would repaint unlike the whole keyboard. Taking in a corner's
    // curve on those rows keeps them unlike one another.
    if (!s.scene.clipsKeys || region.isEmpty())
        return region;
    const QRectF area = s.scene.layout.keyArea.translated(origin());
    const double corner = 2 * s.scene.layout.keyAreaCornerRadius + 1;
    QRegion reaching = region;
    for (const QRect &r : region) {
        if (r.left() <= area.left() + corner || r.right() + 1 >= area.right() - corner)
            continue;
        for (const double edge : {area.top(), area.bottom()}) {
            const int top = std::max(r.top(), int(std::floor(edge)) - 2);
            const int bottom = std::min(r.bottom(), int(std::ceil(edge)) + 1);
            if (top > bottom)
                continue;
            const bool leftward = r.center().x() < area.center().x();
            const int from = leftward ? int(std::floor(area.left())) - 1 : r.right() + 1;
            const int to = leftward ? r.left() - 1 : int(std::ceil(area.right()));
            reaching += QRect(QPoint(from, top), QPoint(to, bottom));
        }
    }
    return reaching;
}

QPointF MacKeyboardWidget::origin() const
{
    if (m_cornerAligned)
        return QPointF(0, 0);
    const QSizeF s = m_base.scene.layout.size;
    return QPointF(std::floor((width() - s.width()) / 2), std::floor((height() - s.height()) / 2));
}

void MacKeyboardWidget::startTransitions(
    Sheet &s, const KeyboardScene &previous, const std::vector<qsizetype> &changed)
{
    const bool comparable
        = previous.keys.size() == s.scene.keys.size() && previous.layout == s.scene.layout;
    if (!comparable || !animates()) {
        for (const auto &[index, t] : s.transitions)
            s.layers.endMove(index);
        s.transitions.clear();
        s.enterTransition.reset();
        return;
    }
    const double now = clock();
    const double start = now - frameInterval;
    for (const qsizetype i : changed) {
        const auto &before = previous.keys[i].value;
        const auto &after = s.scene.keys[i].value;
        if (before == after)
            continue;
        // A key caught mid-way starts again from the value it was leaving, as a spring
        // restarts from the state it was given last.
        if (const auto motion = transitionMotion(before, after)) {
            // The legends light with the keys: the keys alone tell how fast they come.
            if (&s == &m_base && isLit(after) && !isLit(before)) {
                m_brisk = now - m_lastPress < briskGap;
                m_lastPress = now;
            }
            const bool fromRest = !s.transitions.contains(i);
            s.transitions[i] = Transition {before, start, *motion,
                keyArea(s, i, before, after, s.scene.keys[i].placed.frame),
                motion->progress(now - start), fromRest,
                KeyboardLayers::picturedMove(before, after)};
        } else if (s.transitions.erase(i)) {
            s.layers.endMove(i);
        }
    }
    if (previous.enter && s.scene.enter && previous.enter != s.scene.enter) {
        if (previous.enter->isHighlighted != s.scene.enter->isHighlighted) {
            s.enterTransition = EnterTransition {
                *previous.enter, start, enterSpring, enterArea(s, *previous.enter, *s.scene.enter)};
        } else {
            s.enterTransition.reset();
        }
    }
}

void MacKeyboardWidget::takeIn(
    Sheet &s, const MacKeyboardView &view, KeyboardScene &previous, std::vector<qsizetype> &changed)
{
    // A copy first: the keyboard redraws its own view (setView(view())), and exchanging a value
    // with itself would leave it moved-from, without legends or finger colours.
    const MacKeyboardView before = std::exchange(s.view, MacKeyboardView(view));
    // The design is built anew for every view. Keeping the one held while it reads the same lets
    // key values share it, and comparing them (on every frame of a moving key) then sees at once
    // that it did not change.
    if (s.view.customScheme && before.customScheme && *s.view.customScheme == *before.customScheme)
        s.view.customScheme = before.customScheme;
    // Most views differ from the last in the lit keys alone (every key press): then only the
    // keys they light or put out are built anew, and those are the keys that changed.
    std::optional<KeyboardScene> relit;
    if (s.scenes > 0)
        relit = KeyboardScene::relit(s.scene, before, s.view, changed);
    const bool litKeysOnly = relit.has_value();
    KeyboardScene next = litKeysOnly ? *std::move(relit) : KeyboardScene::build(s.view);
    if (auto *rgb = std::get_if<RGBBackdrop>(&next.chassis)) {
        const PerformanceProfile &perf = PerformanceProfile::shared();
        rgb->reduceMotion = perf.reduceMotion()();
        rgb->overlayOccluded = perf.overlayOccluded();
    }
    previous = std::exchange(s.scene, std::move(next));
    ++s.scenes;
    // The keys that changed, found once: a scene comes with every key event, and comparing
    // every key's value is the larger part of taking it in.
    const bool sameKeys
        = previous.keys.size() == s.scene.keys.size() && previous.layout == s.scene.layout;
    if (sameKeys && !litKeysOnly) {
        for (qsizetype i = 0; i < s.scene.keys.size(); ++i) {
            if (!(previous.keys[i] == s.scene.keys[i]))
                changed.push_back(i);
        }
    }
}

void MacKeyboardWidget::noteWarm(
    Sheet &s, const KeyboardScene &previous, const std::vector<qsizetype> &changed)
{
    // A press changes a key or two: only theirs are made again.
    const bool sameKeys
        = previous.keys.size() == s.scene.keys.size() && previous.layout == s.scene.layout;
    if (sameKeys) {
        for (const qsizetype i : changed) {
            if (!(previous.keys[i].value == s.scene.keys[i].value))
                s.toWarm.insert(i);
        }
    } else {
        for (qsizetype i = 0; i < s.scene.keys.size(); ++i)
            s.toWarm.insert(s.toWarm.end(), i);
    }
    if (!sameKeys || previous.enter != s.scene.enter)
        s.warmEnter = true;
    // Armed once: a stream of changes must not keep putting it off.
    if (!m_warmUp.isPending())
        m_warmUp.schedule(warmUpDelay);
}

void MacKeyboardWidget::setView(const MacKeyboardView &view)
{
    const Color panelBefore = m_base.view.backPanelFill();
    KeyboardScene previous;
    std::vector<qsizetype> changed;
    takeIn(m_base, view, previous, changed);
    ++m_sceneNumber;
    const bool resized = m_base.scene.layout.size != previous.layout.size;

    // A changed wave identity starts the wave over from its resting place.
    QString identity;
    if (const auto *rgb = std::get_if<RGBBackdrop>(&m_base.scene.chassis))
        identity = rgb->identity(m_base.scene.layout.chassis.width());
    if (identity != m_waveIdentity) {
        m_waveIdentity = identity;
        m_waveStart = clock();
    }

    const bool panelChanged = m_base.view.backPanelFill() != panelBefore;
    startTransitions(m_base, previous, changed);
    // The chassis eases into a new panel colour.
    if (panelChanged && previous.layout == m_base.scene.layout && animates()) {
        m_chassisFrom = previous.chassis;
        m_chassisFade.jumpTo(1);
        m_chassisFade.animateTo(0, Motion::easeOut(0.18));
    }
    const double popUpTarget = m_base.scene.popUpBackspaceOpacity;
    if (popUpTarget != m_popUpOpacity.target() || !m_base.scene.popUpBackspace) {
        m_popUpOpacity.animateTo(
            popUpTarget, popUpTarget > m_popUpOpacity.value() ? popUpShow : popUpHide, !animates());
    }

    if (m_hoveredKey && *m_hoveredKey >= m_base.scene.keys.size())
        hover(std::nullopt);
    // A bubble on its way out belongs to the keyboard it was shown on.
    if (m_fadingBubble && !(previous.layout == m_base.scene.layout))
        m_tooltipFade.jumpTo(0);
    if (m_tooltip && m_hoveredKey)
        m_tooltip->setText(m_base.scene.keys[*m_hoveredKey].helpText());

    followCaret();
    followWave();

    if (resized)
        updateGeometry();
    // Off screen nothing is repainted: showing the keyboard again paints it whole.
    m_lastChanged = offScreen()
        ? QRegion()
        : reachingEdgeCorners(m_base, changedRegion(m_base, previous, changed));
    noteWarm(m_base, previous, changed);
    followInk(m_base);
    if (resized)
        update();
    else if (!m_lastChanged.isEmpty())
        update(m_lastChanged);
    ensureTicking();
}

void MacKeyboardWidget::setLegends(const std::optional<MacKeyboardView> &view)
{
    if (!view) {
        if (m_legends) {
            forgetMoves(*m_legends);
            m_legends.reset();
            update();
        }
        return;
    }
    const bool fresh = !m_legends;
    if (fresh)
        m_legends.emplace();
    KeyboardScene previous;
    std::vector<qsizetype> changed;
    takeIn(*m_legends, *view, previous, changed);
    startTransitions(*m_legends, previous, changed);
    QRegion region;
    if (!offScreen() && fresh)
        region = rect();
    else if (!offScreen())
        region = reachingEdgeCorners(*m_legends, changedRegion(*m_legends, previous, changed));
    noteWarm(*m_legends, previous, changed);
    followInk(*m_legends);
    if (!region.isEmpty())
        update(region);
    ensureTicking();
}

void MacKeyboardWidget::setInlays(const QList<KeyboardInlay *> &inlays)
{
    for (KeyboardInlay *inlay : std::as_const(m_inlays))
        inlay->setInlaid(false);
    m_inlays = inlays;
    for (KeyboardInlay *inlay : std::as_const(m_inlays))
        inlay->setInlaid(true);
    update();
}

void MacKeyboardWidget::setSheetOpacity(double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == m_sheetOpacity)
        return;
    m_sheetOpacity = opacity;
    update();
}

void MacKeyboardWidget::setCornerAligned(bool corner)
{
    if (corner == m_cornerAligned)
        return;
    m_cornerAligned = corner;
    followInk(m_base);
    if (m_legends)
        followInk(*m_legends);
    update();
}

void MacKeyboardWidget::forgetMoves(Sheet &s)
{
    for (const auto &[index, t] : s.transitions)
        s.layers.endMove(index);
    s.transitions.clear();
    s.enterTransition.reset();
}

void MacKeyboardWidget::followInk(Sheet &s)
{
    // Legends that show one key's alone (the pressed key's, brought back above the hands) draw
    // nothing but that key and the keys still fading from it: where they have nothing to draw,
    // a repaint of the keys and the hands below them passes them by.
    s.ink.reset();
    const bool fewKeys = s.view.soloLabelKey
        && std::visit([](const auto &c) { return c.labelsOnly; }, s.scene.chassis)
        && s.scene.typingBarOpacity <= 0;
    if (!fewKeys)
        return;
    const auto shows = [&](const auto &v) { return v.soloLabelKey == s.view.soloLabelKey; };
    const double reach = KeyViewPainters::overhang(s.scene.scale);
    const QPointF at = origin();
    QRegion ink;
    for (qsizetype i = 0; i < s.scene.keys.size(); ++i) {
        const KeyboardScene::Key &key = s.scene.keys[i];
        if (s.transitions.contains(i) || std::visit(shows, key.value))
            ink += KeyboardScene::paintBounds(key, reach).translated(at).toAlignedRect();
    }
    if (s.scene.enter && (s.enterTransition || shows(*s.scene.enter)))
        ink += s.scene.enterPaintBounds(reach).translated(at).toAlignedRect();
    if (s.scene.popUpBackspace)
        ink += KeyboardScene::paintBounds(*s.scene.popUpBackspace, reach)
                   .translated(at)
                   .toAlignedRect();
    s.ink = ink;
}

void MacKeyboardWidget::followCaret()
{
    // The typing bar's caret blinks only where it can be seen.
    if (isVisible() && m_base.scene.typingBarOpacity > 0 && m_base.scene.typingBar.showCursor) {
        if (!m_caretTimer.isActive()) {
            m_caretOn = true;
            m_caretTimer.start(OverlayTypingBar::cursorBlinkSeconds, [this] {
                m_caretOn = !m_caretOn;
                update(m_base.scene.layout.typingBarArea.translated(origin()).toAlignedRect());
            });
        }
    } else {
        m_caretTimer.stop();
    }
}

void MacKeyboardWidget::warmUp()
{
    // Only for a keyboard on screen: the pictures are made for the pixels it lands on.
    if (!isVisible() || !m_animationsEnabled)
        return;
    const bool moving = m_tickHandle != 0;
    const double dpr = pixelRatio();
    if (dpr != m_warmRatio) {
        m_warmRatio = dpr;
        for (Sheet *s : {&m_base, m_legends ? &*m_legends : nullptr}) {
            if (!s)
                continue;
            for (qsizetype i = 0; i < s->scene.keys.size(); ++i)
                s->toWarm.insert(s->toWarm.end(), i);
            s->warmEnter = true;
        }
    }
    QElapsedTimer slice;
    slice.start();
    for (Sheet *s : {&m_base, m_legends ? &*m_legends : nullptr}) {
        if (!s)
            continue;
        while (!s->toWarm.empty()) {
            if (slice.elapsed() >= (moving ? movingSliceMs : warmUpSliceMs)) {
                m_warmUp.schedule(moving ? frameInterval : 0);
                return;
            }
            const qsizetype index = s->toWarm.extract(s->toWarm.begin()).value();
            if (index >= s->scene.keys.size())
                continue;
            const KeyboardScene::Key &key = s->scene.keys[index];
            s->layers.keyInk(index, key, dpr);
            s->layers.prepareMove(index, key.value, key.placed.frame, dpr);
            if (const auto lit = pressedValue(key.value)) {
                s->layers.keyInk(index, *lit, key.placed.frame, dpr);
                s->layers.prepareMove(index, *lit, key.placed.frame, dpr);
            }
        }
        if (s->warmEnter && s->scene.enter && s->scene.layout.enterKey) {
            s->layers.enterInk(*s->scene.enter, *s->scene.layout.enterKey, dpr);
            if (const auto lit = pressedValue(*s->scene.enter))
                s->layers.enterInk(*lit, *s->scene.layout.enterKey, dpr);
        }
        s->warmEnter = false;
    }
}

QRegion MacKeyboardWidget::keyChange(Sheet &s, qsizetype index, const Transition &t,
    std::optional<double> before, std::optional<double> after)
{
    if (index >= s.scene.keys.size())
        return t.area;
    const auto change
        = s.layers.movingKeyChange(index, s.scene.keys[index], t.from, before, after, pixelRatio());
    return change ? change->translated(origin().toPoint()) : QRegion(t.area);
}

void MacKeyboardWidget::ensureTicking()
{
    const auto still = [](const Sheet &s) { return s.transitions.empty() && !s.enterTransition; };
    if (still(m_base) && (!m_legends || still(*m_legends)))
        return;
    // A new change shows on the next frame, whatever the keys already moving wait for.
    if (m_tickHandle)
        FrameClock::shared().deferUntil(m_tickHandle, 0);
    else
        m_tickHandle = FrameClock::shared().add([this](double now) { return tick(now); });
}

bool MacKeyboardWidget::sameStep(
    const Sheet &s, qsizetype index, const Transition &t, double a, double b) const
{
    if (!t.pictured || index >= s.scene.keys.size())
        return a == b;
    const auto &from = std::get<MacKeyView>(t.from);
    const auto &to = std::get<MacKeyView>(s.scene.keys[index].value);
    const double dpr = pixelRatio();
    return KeyboardLayers::moveStep(from, to, a, dpr) == KeyboardLayers::moveStep(from, to, b, dpr);
}

bool MacKeyboardWidget::hasArrived(
    const Sheet &s, qsizetype index, const Transition &t, double now) const
{
    if (!t.pictured || index >= s.scene.keys.size())
        return false;
    const auto &from = std::get<MacKeyView>(t.from);
    const auto &to = std::get<MacKeyView>(s.scene.keys[index].value);
    const double dpr = pixelRatio();
    const KeyboardLayers::MoveStep rest = KeyboardLayers::moveStep(from, to, 1, dpr);
    // A spring's tail swings about its value for another dozen frames, a few 256ths of the
    // colours and a fraction of a pixel either side of it: a frame for each would show nothing
    // an eye can tell. (The face is laid on whole pixels, so its step alone can be a pixel off
    // when it is a tenth of one away.)
    const auto atRest = [&](double progress) {
        const KeyboardLayers::MoveStep step
            = KeyboardLayers::moveStep(from, to, progress, dpr);
        return step.grown == rest.grown && std::abs(step.level - rest.level) <= arrivedLevels
            && KeyboardLayers::faceDistance(from, to, progress, dpr) < 0.5;
    };
    for (double at = now; !t.motion.isSettled(at - t.start, keySettleTolerance);
         at += FrameClock::frameSeconds) {
        if (!atRest(t.motion.progress(at - t.start)))
            return false;
    }
    return true;
}

double MacKeyboardWidget::nextChange(
    const Sheet &s, qsizetype index, const Transition &t, double now) const
{
    // The springs are known ahead: the frames until the key's next step show nothing new.
    constexpr int lookAhead = 120;
    double at = now;
    for (int frame = 1; frame <= lookAhead; ++frame) {
        at = now + frame * FrameClock::frameSeconds;
        if (t.motion.isSettled(at - t.start, keySettleTolerance)
            || !sameStep(s, index, t, t.shown, t.motion.progress(at - t.start)))
            return at;
    }
    return at;
}

QRegion MacKeyboardWidget::tickSheet(Sheet &s, double now, double &due)
{
    // Each moving key repaints what changes from the frame it last showed; a key drawn live
    // repaints all it can draw on. A key whose step stays the same changes no pixel.
    QRegion dirty;
    // Typing fast, a key whose spring ends before the frame after next comes to rest in this one.
    const bool everyOther = m_brisk && !s.enterTransition;
    const double nextOfTwo = now + 2 * FrameClock::frameSeconds;
    for (auto it = s.transitions.begin(); it != s.transitions.end();) {
        Transition &t = it->second;
        if (t.motion.isSettled(now - t.start, keySettleTolerance)
            || (everyOther && t.motion.isSettled(nextOfTwo - t.start, keySettleTolerance))
            || hasArrived(s, it->first, t, now)) {
            dirty += keyChange(s, it->first, t, t.shown, std::nullopt);
            s.layers.endMove(it->first);
            it = s.transitions.erase(it);
            continue;
        }
        const double progress = t.motion.progress(now - t.start);
        if (!sameStep(s, it->first, t, t.shown, progress)) {
            dirty += keyChange(s, it->first, t, t.shown, progress);
            t.shown = progress;
        }
        ++it;
    }
    if (s.enterTransition) {
        dirty += s.enterTransition->area;
        if (s.enterTransition->motion.isSettled(now - s.enterTransition->start, keySettleTolerance))
            s.enterTransition.reset();
    }
    // Sleep through the frames that would show nothing new; the Enter key is drawn live.
    if (s.enterTransition) {
        due = now;
    } else if (!s.transitions.empty()) {
        double next = std::numeric_limits<double>::infinity();
        for (const auto &[index, t] : s.transitions)
            next = std::min(next, nextChange(s, index, t, now));
        if (everyOther)
            next = std::max(next, nextOfTwo);
        due = std::min(due, next);
    }
    return dirty;
}

bool MacKeyboardWidget::tick(double now)
{
    // The keys and the legends over them move in the same frames, painted together.
    double due = std::numeric_limits<double>::infinity();
    QRegion dirty = reachingEdgeCorners(m_base, tickSheet(m_base, now, due));
    if (m_legends)
        dirty += reachingEdgeCorners(*m_legends, tickSheet(*m_legends, now, due));
    m_lastFrame = dirty;
    m_lastFrameTime = now;
    if (!dirty.isEmpty())
        FrameClock::shared().repaint(this, dirty);
    if (std::isinf(due)) {
        m_tickHandle = 0;
        // The pictures a press asked for are made now that the keys are at rest, in this
        // frame's wake rather than one of their own.
        if (m_warmUp.isPending()) {
            m_warmUp.cancel();
            warmUp();
        }
        return false;
    }
    FrameClock::shared().deferUntil(m_tickHandle, due);
    return true;
}

QRegion MacKeyboardWidget::lastFrameRegion() const
{
    return m_lastFrameTime == FrameClock::shared().lastFrameTime() ? m_lastFrame : QRegion();
}

QSize MacKeyboardWidget::sizeHint() const
{
    const QSizeF s = m_base.scene.layout.size;
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void MacKeyboardWidget::addKeyMotion(
    const Sheet &s, double now, KeyboardPainter::Motion &motion) const
{
    // Moving keys are drawn where their last frame's change was found for; one whose time is up
    // stands at its value (the next frame repaints what that changes). The from value has the
    // same kind as the key's: a change of kind changes the layout, which starts no transition.
    for (const auto &[index, t] : s.transitions) {
        if (!t.motion.isSettled(now - t.start, keySettleTolerance))
            motion.keyTransitions.insert(index, {&t.from, t.shown});
    }
    if (s.enterTransition
        && !s.enterTransition->motion.isSettled(
            now - s.enterTransition->start, keySettleTolerance)) {
        motion.enterTransition = KeyboardPainter::Motion::EnterTransition {s.enterTransition->from,
            s.enterTransition->motion.progress(now - s.enterTransition->start)};
    }
}

void MacKeyboardWidget::paintScene(
    QPainter &p, Sheet &s, const KeyboardPainter::Motion &motion, const QRegion &asked)
{
    // One rectangle at a time: each paints under a plain rectangular clip, which copies pictures
    // straight, where a clip of many rectangles goes through the painter's slow path. Those that
    // reach the rounded edge of the key area go through it anyway, under the area's outline:
    // they paint together, so the outline is laid once.
    const QRegion region = asked.translated(-origin().toPoint());
    if (region.rectCount() <= 8) {
        QRegion edges;
        for (const QRect &r : region) {
            const QRegion one(r);
            if (KeyboardPainter::clipsToKeyArea(s.scene, one)) {
                edges += r;
                continue;
            }
            p.save();
            p.setClipRect(r);
            KeyboardPainter::paint(p, s.scene, motion, one, &s.layers);
            p.restore();
        }
        if (!edges.isEmpty()) {
            p.save();
            p.setClipRegion(edges);
            KeyboardPainter::paint(p, s.scene, motion, edges, &s.layers);
            p.restore();
        }
        return;
    }
    KeyboardPainter::paint(p, s.scene, motion, region, &s.layers);
}

template<class Draw>
void MacKeyboardWidget::atSheetOpacity(QPainter &p, const QRegion &region, Draw &&draw)
{
    if (m_sheetOpacity >= 1) {
        draw(p);
        return;
    }
    if (m_sheetOpacity <= 0 || region.isEmpty())
        return;
    // Drawn whole first and then laid down at the opacity, as a widget at an opacity is: keys
    // that overlap do not show through one another.
    const double dpr = pixelRatio();
    const QRect bounds = region.boundingRect();
    QImage layer((QSizeF(bounds.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.translate(-bounds.topLeft());
        lp.setClipRegion(region);
        lp.translate(origin());
        draw(lp);
    }
    p.save();
    p.translate(-origin());
    p.setClipRegion(region);
    p.setOpacity(m_sheetOpacity);
    p.drawImage(bounds.topLeft(), layer);
    p.restore();
}

void MacKeyboardWidget::paintEvent(QPaintEvent *event)
{
    QRegion asked = event->region();
    if (m_base.ink)
        asked &= *m_base.ink;
    m_lastDrawn = asked;
    m_lastLegendsDrawn = QRegion();
    QRegion legends;
    if (m_legends) {
        legends = event->region();
        if (m_legends->ink)
            legends &= *m_legends->ink;
    }
    const bool inlays = std::any_of(m_inlays.begin(), m_inlays.end(),
        [](KeyboardInlay *i) { return !i->inlayWidget()->isHidden(); });
    if (asked.isEmpty() && legends.isEmpty() && !inlays)
        return;
    QPainter p(this);
    p.translate(origin());
    const double now = clock();
    if (!asked.isEmpty())
        atSheetOpacity(p, asked, [&](QPainter &sp) { paintKeyboard(sp, asked, now); });
    for (KeyboardInlay *inlay : std::as_const(m_inlays)) {
        // Drawn as a child not hidden would be, also into a picture of a window not shown.
        QWidget *w = inlay->inlayWidget();
        if (w->isHidden())
            continue;
        const QPoint at = w->mapTo(window(), QPoint()) - mapTo(window(), QPoint());
        const QRegion own = event->region().translated(-at) & w->rect();
        if (own.isEmpty())
            continue;
        p.save();
        p.resetTransform();
        p.translate(at);
        inlay->paintInlay(p, own);
        p.restore();
    }
    if (legends.isEmpty())
        return;
    m_lastLegendsDrawn = legends;
    KeyboardPainter::Motion motion;
    motion.popUpBackspaceOpacity = m_popUpOpacity.value();
    addKeyMotion(*m_legends, now, motion);
    atSheetOpacity(p, legends, [&](QPainter &sp) { paintScene(sp, *m_legends, motion, legends); });
}

void MacKeyboardWidget::paintKeyboard(QPainter &p, const QRegion &asked, double now)
{
    KeyboardPainter::Motion motion;
    if (const auto *rgb = std::get_if<RGBBackdrop>(&m_base.scene.chassis)) {
        const RGBWave wave = rgb->wave(m_base.scene.layout.chassis.width());
        motion.waveOffset = waveSlides() ? wave.offset(waveElapsed(now)) : wave.offset(0);
    }
    motion.caretOn = m_caretOn;
    motion.popUpBackspaceOpacity = m_popUpOpacity.value();
    addKeyMotion(m_base, now, motion);
    if (m_tooltip && m_tooltip->isShown()) {
        motion.tooltipKey = m_hoveredKey;
        motion.tooltipReveal = m_tooltipReveal.value();
    }
    if (m_fadingBubble && m_tooltipFade.value() > 0) {
        motion.outgoingTooltip = KeyboardPainter::Motion::OutgoingTooltip {
            m_fadingBubble->text, m_fadingBubble->anchor, m_tooltipFade.value()};
    }
    if (m_chassisFrom && m_chassisFade.value() > 0)
        motion.outgoingChassis = std::make_pair(*m_chassisFrom, m_chassisFade.value());
    motion.chassisMoves = waveSlides();
    if (motion.chassisMoves && paintWaveFrame(p, motion, asked))
        return;
    m_stillKeys.reset();
    paintScene(p, m_base, motion, asked);
}

bool MacKeyboardWidget::paintWaveFrame(
    QPainter &p, const KeyboardPainter::Motion &motion, const QRegion &region)
{
    if (!motion.keyTransitions.isEmpty() || motion.enterTransition || motion.tooltipKey
        || motion.outgoingTooltip || motion.outgoingChassis)
        return false;
    // The keys' picture is laid pixel for pixel where they would be drawn: only where the
    // widget sits on whole device pixels, unturned.
    const double dpr = pixelRatio();
    const QTransform device = QTransform::fromTranslate(-origin().x(), -origin().y()) * p.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != dpr || device.m22() != dpr
        || device.dx() != std::round(device.dx()) || device.dy() != std::round(device.dy()))
        return false;
    const auto *rgb = std::get_if<RGBBackdrop>(&m_base.scene.chassis);
    if (!rgb)
        return false;
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    if (!m_stillKeys || m_stillKeys->scene != m_sceneNumber || m_stillKeys->caretOn != motion.caretOn
        || m_stillKeys->popUpOpacity != motion.popUpBackspaceOpacity
        || m_stillKeys->still.size() != pixels || m_stillKeys->still.devicePixelRatio() != dpr) {
        m_stillKeys.reset();
        m_stillKeys = stillKeys(*rgb, motion, pixels, dpr);
    }
    StillKeys &still = *m_stillKeys;

    // The wave's colours along one row of device pixels, where the widget's painter puts them.
    QImage colours(pixels.width(), 1, QImage::Format_ARGB32_Premultiplied);
    colours.fill(Qt::transparent);
    {
        QPainter cp(&colours);
        cp.scale(dpr, dpr);
        cp.translate(origin());
        // From the slab's left edge, where the slab's own rows start: the painter steps
        // along a gradient in fixed point, and a row started elsewhere would round apart.
        const QRectF area = m_base.scene.layout.chassis;
        cp.fillRect(QRectF(area.left(), -origin().y(), width() - origin().x() - area.left(), 1 / dpr),
            BackdropPainter::waveGradient(*rgb, area, motion.waveOffset));
    }
    const auto *wave = reinterpret_cast<const QRgb *>(colours.constScanLine(0));

    // Each frame is the still picture plus the wave's colours where they show through, one
    // multiply-add a channel; Qt's painter would rasterize the slab again and hand the rows to
    // its thread pool every step.
    QRegion devicePixels;
    for (const QRect &r : region)
        devicePixels |= QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toAlignedRect();
    for (const QRect &r : devicePixels & QRect(QPoint(0, 0), pixels)) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto *from = reinterpret_cast<const QRgb *>(still.still.constScanLine(y));
            const uchar *cover = still.cover.constScanLine(y);
            auto *to = reinterpret_cast<QRgb *>(still.frame.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                // Cover × colour, all four channels in two lanes at once, each rounded as
                // x / 255; the still picture leaves room for it, so the sum never carries.
                const uint m = cover[x];
                const uint w = wave[x];
                uint rb = (w & 0xff00ffu) * m;
                rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
                uint ag = ((w >> 8) & 0xff00ffu) * m;
                ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
                to[x] = from[x] + (rb | ag);
            }
        }
    }
    p.save();
    p.translate(-origin());
    p.drawImage(QPointF(0, 0), still.frame);
    p.restore();
    return true;
}

// The keyboard with the wave taken out: the keys over the slab where the wave would leave it
// showing, and how much of the wave's own colour shows through at each pixel. A pixel of the
// frame is then still + cover × wave colour, the same blend as the slab, the wave and the keys
// laid one over the other.
MacKeyboardWidget::StillKeys MacKeyboardWidget::stillKeys(const RGBBackdrop &rgb,
    const KeyboardPainter::Motion &motion, QSize pixels, double dpr)
{
    const auto layer = [&](auto &&draw) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter lp(&image);
        lp.translate(origin());
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::TextAntialiasing);
        lp.setRenderHint(QPainter::SmoothPixmapTransform);
        draw(lp);
        return image;
    };
    // Drawn as the widget draws them: the same offset within a device pixel, so the pictures of
    // the keys it keeps serve both.
    const QImage keys = layer([&](QPainter &lp) {
        KeyboardPainter::paintKeys(lp, m_base.scene, motion, QRegion(), &m_base.layers);
    });
    const QImage slab = layer(
        [&](QPainter &lp) { BackdropPainter::paintSlab(lp, rgb, m_base.scene.layout.chassis); });
    const QImage shows = layer([&](QPainter &lp) {
        BackdropPainter::paintWaveCover(lp, rgb, m_base.scene.layout.chassis);
    });

    StillKeys out {QImage(pixels, QImage::Format_ARGB32_Premultiplied),
        QImage(pixels, QImage::Format_Alpha8), QImage(pixels, QImage::Format_ARGB32_Premultiplied),
        m_sceneNumber, motion.caretOn, motion.popUpBackspaceOpacity};
    out.still.setDevicePixelRatio(dpr);
    out.frame.setDevicePixelRatio(dpr);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *k = reinterpret_cast<const QRgb *>(keys.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(slab.constScanLine(y));
        const auto *w = reinterpret_cast<const QRgb *>(shows.constScanLine(y));
        auto *s = reinterpret_cast<QRgb *>(out.still.scanLine(y));
        uchar *c = out.cover.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            const uint clear = 255 - qAlpha(k[x]); // what the keys let through
            const uint wave = qAlpha(w[x]);
            // The slab shows under the wave where the wave is not opaque.
            const uint slabShows = (clear * (255 - wave) + 127) / 255;
            const auto over = [&](uint key, uint base) { return std::min(255u, key + (slabShows * base + 127) / 255); };
            s[x] = qRgba(over(qRed(k[x]), qRed(b[x])), over(qGreen(k[x]), qGreen(b[x])),
                over(qBlue(k[x]), qBlue(b[x])), over(qAlpha(k[x]), qAlpha(b[x])));
            // No channel of a premultiplied pixel exceeds its alpha, so a cover within what the
            // alpha leaves keeps every channel of the sum in range.
            c[x] = uchar(std::min<uint>((clear * wave + 127) / 255, 255 - qAlpha(s[x])));
        }
    }
    return out;
}

void MacKeyboardWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_stillKeys.reset();
    followCaret();
    followWave();
    // What moves off screen is done moving: the keys stand at their values when it comes back.
    forgetMoves(m_base);
    if (m_legends)
        forgetMoves(*m_legends);
    m_chassisFade.jumpTo(m_chassisFade.target());
    m_popUpOpacity.jumpTo(m_popUpOpacity.target());
    if (m_tickHandle) {
        FrameClock::shared().cancel(m_tickHandle);
        m_tickHandle = 0;
    }
}

void MacKeyboardWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shownOnce = true;
    followCaret();
    followWave();
    ensureTicking();
    m_warmUp.schedule(warmUpDelay);
}

void MacKeyboardWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The keyboard is centred: a new size moves where its keys draw.
    followInk(m_base);
    if (m_legends)
        followInk(*m_legends);
}

void MacKeyboardWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position() - origin();
    std::optional<qsizetype> found;
    for (qsizetype i = 0; i < m_base.scene.keys.size(); ++i) {
        if (m_base.scene.keys[i].placed.frame.contains(at)) {
            found = i;
            break;
        }
    }
    if (found != m_hoveredKey)
        hover(found);
    QWidget::mouseMoveEvent(event);
}

void MacKeyboardWidget::leaveEvent(QEvent *event)
{
    hover(std::nullopt);
    QWidget::leaveEvent(event);
}

QRect MacKeyboardWidget::bubbleArea(qsizetype key) const
{
    return bubbleArea(m_base.scene.keys[key].helpText().value_or(QString()),
        KeyboardPainter::tooltipAnchor(m_base.scene, key));
}

QRect MacKeyboardWidget::bubbleArea(const QString &text, QPointF anchor) const
{
    const QRectF r = ShortcutTooltipBubble {text}.rect(anchor);
    const double m = ShortcutTooltipBubble::shadowMargin;
    return r.adjusted(-m, -m, m, m).translated(origin()).toAlignedRect();
}

void MacKeyboardWidget::hover(std::optional<qsizetype> key)
{
    if (m_tooltip) {
        const bool wasShown = m_tooltip->isShown() && m_tooltipReveal.value() > 0;
        // The bubble leaving is driven on its own from here, so stop following the flag.
        m_tooltipVisible = {};
        // Leaving a key hides its bubble at once: no delay, but it fades and shrinks out the
        // way it came in (at once with reduced motion).
        m_tooltip->hoverChanged(false);
        if (m_hoveredKey && *m_hoveredKey < m_base.scene.keys.size()) {
            update(bubbleArea(*m_hoveredKey));
            if (wasShown) {
                if (m_fadingBubble)
                    update(bubbleArea(m_fadingBubble->text, m_fadingBubble->anchor));
                m_fadingBubble = FadingBubble {*m_tooltip->text(),
                    KeyboardPainter::tooltipAnchor(m_base.scene, *m_hoveredKey)};
                m_tooltipFade.jumpTo(m_tooltipReveal.value());
                m_tooltipFade.animateTo(0, Motion::easeOut(0.12), !animates());
            }
        }
    }
    m_tooltipVisible = {};
    m_tooltip.reset();
    m_hoveredKey = key;
    m_tooltipReveal.jumpTo(0);
    if (!key)
        return;
    m_tooltip = std::make_unique<ShortcutTooltipModifier>(
        m_scheduler, m_base.scene.keys[*key].helpText());
    // The flag is announced before it is stored: repaint once it has landed.
    m_tooltipVisible = m_tooltip->visible.subscribe([this](bool shown) {
        m_tooltipReveal.animateTo(shown ? 1 : 0, Motion::easeOut(0.12), !animates());
        QTimer::singleShot(0, this, [this] {
            if (m_hoveredKey && *m_hoveredKey < m_base.scene.keys.size())
                update(bubbleArea(*m_hoveredKey));
        });
    });
    m_tooltip->hoverChanged(true);
}

} // namespace fingora
