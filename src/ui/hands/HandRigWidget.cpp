#include "ui/hands/HandRigWidget.h"

#include "model/keymodel/PerformanceProfile.h"
#include "ui/hands/HandRigPainter.h"
#include "ui/kit/ChangedTiles.h"
#include "ui/kit/FrameClock.h"
#include "ui/kit/SerialFills.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <list>

namespace fingora {

using HandRigPainter::HandLook;
using HandRigPainter::HandPicture;

namespace {

// A changed pixel repaints its tile of 4 device pixels; a change repaints as at most 8
// rectangles, which the keyboard layers under the hands paint one plain clip at a time.
constexpr int changeTile = 4;
constexpr int changeRectangles = 8;

// How long the hands stand still before poses are drawn ahead, and how long one turn of the
// event loop may spend finding the next pose to draw.
constexpr int aheadAfterMs = 300;
constexpr qint64 aheadSliceMs = 2;

// The keys whose poses are drawn ahead: the keys that type text, letters first, then space.
const QList<std::uint16_t> &aheadKeys()
{
    static const QList<std::uint16_t> keys = [] {
        QList<std::uint16_t> letters, others;
        for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder())
            (name.size() == 1 && name.front().isLetter() ? letters : others).append(code);
        constexpr std::uint16_t space = 49;
        return letters + QList<std::uint16_t> {space} + others;
    }();
    return keys;
}

// The rig as it would be with `code` pressed, and nothing else held or shown for a key.
HandRigView pressing(const HandRigView &rig, std::optional<std::uint16_t> code)
{
    HandRigView out = rig;
    out.input.live = {};
    if (code) {
        out.input.live.showFeedback = true;
        out.input.live.lastKeyEvent = KeyEvent::make(*code, QString(), {}, Date());
    }
    return out;
}

// Everything a rig's picture depends on; two rigs with equal pictures draw alike.
struct Picture {
    QList<DrawHand> hands;
    HandSettings settings;
    KeyboardColorMode colorMode;
    KeyboardTheme theme;
    double rgbSpeed;
    bool rows[3];
    bool showHotkeyHints;
    std::uint64_t modifiers;
    double kbScale;
    std::optional<QString> label;
    KeyboardForm form;
    QSizeF left;
    QSizeF right;

    explicit Picture(const HandRigView &r)
        : hands(r.adjustedHands())
        , settings(r.input.settings.hands)
        , colorMode(r.input.settings.keyboardColorMode)
        , theme(r.input.settings.keyboardTheme)
        , rgbSpeed(r.input.settings.rgbSpeed)
        , rows {r.input.settings.effectiveShowFunctionRow, r.input.settings.effectiveShowNumberRow,
              r.input.settings.effectiveShowSpaceRow}
        , showHotkeyHints(r.input.settings.showHotkeyHints)
        , modifiers(r.input.live.activeModifiers.rawValue)
        , kbScale(r.kbScale)
        , label(r.displayLabel())
        , form(r.form())
        , left(r.demoLeftOffset)
        , right(r.demoRightOffset)
    { }
    bool operator==(const Picture &o) const
    {
        return hands == o.hands && settings == o.settings && colorMode == o.colorMode
            && theme == o.theme && rgbSpeed == o.rgbSpeed && rows[0] == o.rows[0]
            && rows[1] == o.rows[1] && rows[2] == o.rows[2] && showHotkeyHints == o.showHotkeyHints
            && modifiers == o.modifiers && kbScale == o.kbScale && label == o.label
            && form == o.form && left == o.left && right == o.right;
    }
};

} // namespace

struct HandRigWidget::Drawn {
    struct Kept {
        HandLook look;
        HandPicture picture;
    };
    // Pictures of hands, most recently used first. Typing shows each hand in the pose of every
    // key it types and at rest: enough of them are kept for the keys of a language and their
    // shifted forms, within a bound on memory.
    static constexpr std::size_t keptPictures = 64;
    static constexpr qint64 keptBytes = 24 << 20;
    std::list<Kept> kept;
    qint64 bytes = 0;
    int drawn = 0;
    int drawnAhead = 0;
    // What the poses drawn ahead were looked up for: another look, size or theme starts over.
    std::optional<Picture> aheadFor;

    // What the canvas shows: the hands, their looks and pictures, and where the marks lie.
    QList<DrawHand> hands;
    QList<HandLook> looks;
    QList<HandPicture> pictures;
    // Per picture, the serial of the tintable hand it is a tinted sum of, or 0.
    QList<int> tintedFrom;
    QRect marks;
    bool fades = false;
    double kbScale = 0;

    HandPicture picture(const HandLook &look, bool keep)
    {
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (it->look == look) {
                kept.splice(kept.begin(), kept, it);
                return it->picture;
            }
        }
        ++drawn;
        HandPicture p;
        runWithSerialFills([&] { p = HandRigPainter::drawHand(look); });
        if (keep)
            this->keep(look, p);
        return p;
    }

    // Hands whose colours turn, made tintable, most recently used first: the two hands at rest
    // and a pose or two held meanwhile.
    struct Tintable {
        HandLook still; // the look at no turn
        std::optional<HandRigPainter::TintableHand> hand;
        int serial = 0;
    };
    static constexpr std::size_t keptTintables = 4;
    std::list<Tintable> tintables;
    int tintableSerial = 0;

    // The hand `still` made tintable, when its turn to `turned` changes only its fingertips.
    const Tintable *tintableFor(const HandLook &still, const HandLook &turned)
    {
        if (still.fill != turned.fill || still.stroke != turned.stroke)
            return nullptr;
        auto it = std::find_if(
            tintables.begin(), tintables.end(), [&](const Tintable &t) { return t.still == still; });
        if (it == tintables.end()) {
            ++drawn;
            std::optional<HandRigPainter::TintableHand> hand;
            runWithSerialFills([&] { hand = HandRigPainter::tintable(turned); });
            tintables.push_front({still, std::move(hand), ++tintableSerial});
            if (tintables.size() > keptTintables)
                tintables.pop_back();
            it = tintables.begin();
        } else {
            tintables.splice(tintables.begin(), tintables, it);
        }
        return it->hand ? &*it : nullptr;
    }

    // The picture of `turned`, the look `still` takes at a turn of the colour cycle: a tinted
    // sum where the hand allows it (with the serial of the hand tinted), else drawn and not
    // kept (the next step brings new colours).
    std::pair<HandPicture, int> turnedPicture(const HandLook &still, const HandLook &turned)
    {
        const Tintable *t = tintableFor(still, turned);
        if (!t)
            return {picture(turned, false), 0};
        return {HandRigPainter::tinted(*t->hand, turned), t->serial};
    }

    bool has(const HandLook &look) const
    {
        return std::any_of(kept.begin(), kept.end(), [&](const Kept &k) { return k.look == look; });
    }

    void keep(const HandLook &look, const HandPicture &p)
    {
        kept.push_front({look, p});
        bytes += p.image.sizeInBytes();
        while (kept.size() > keptPictures || (bytes > keptBytes && kept.size() > 2)) {
            bytes -= kept.back().picture.image.sizeInBytes();
            kept.pop_back();
        }
    }

    // Whether a picture more drawn ahead still leaves room for the poses typing brings that
    // were not foreseen (shifted keys, chords), so it pushes out none of them.
    bool roomAhead() const
    {
        return kept.size() + 8 <= keptPictures
            && (kept.empty() || bytes + bytes / qint64(kept.size()) <= keptBytes * 3 / 4);
    }

    void forget()
    {
        kept.clear();
        tintables.clear();
        bytes = 0;
        hands.clear();
        looks.clear();
        pictures.clear();
        tintedFrom.clear();
    }
};

HandRigWidget::HandRigWidget(QWidget *parent)
    : QWidget(parent)
    , m_drawn(std::make_unique<Drawn>())
    , m_cycle(new QTimer(this))
    , m_ahead(new QTimer(this))
{
    m_cycle->setTimerType(Qt::PreciseTimer);
    m_cycle->setSingleShot(true);
    connect(m_cycle, &QTimer::timeout, this, [this] { stepCycle(); });
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ahead->setSingleShot(true);
    connect(m_ahead, &QTimer::timeout, this, [this] { drawAhead(); });
    m_profile += PerformanceProfile::shared().objectWillChange.connect([this] {
        // The profile stores its values after telling; look once they are in.
        QMetaObject::invokeMethod(
            this, [this] { updateCycle(); }, Qt::QueuedConnection);
    });
}

HandRigWidget::~HandRigWidget() = default;

bool HandRigWidget::isCycling() const
{
    return m_cycling;
}

void HandRigWidget::setRig(const HandRigView &rig)
{
    const bool changed = !m_hasRig || !(Picture(rig) == Picture(m_rig));
    if (rig.identity() != m_identity) {
        // A new speed, scale or theme starts the colour cycle again.
        m_identity = rig.identity();
        m_cycleStart = FrameClock::shared().now();
        m_hueTurns = 0;
        m_cycle->stop(); // started again below, at the new speed's step
        m_cycling = false;
    }
    m_rig = rig;
    m_hasRig = true;
    // A key the hands do not show (a release, a key of no pose) changes nothing they draw, cycle
    // or draw ahead: it costs them nothing.
    if (!changed)
        return;
    updateCycle();
    planAhead();
    if (!isVisible() || m_canvas.isNull()) {
        dropCanvas();
        return;
    }
    // On screen, the keys a press lights are painted first: the hands follow a moment later,
    // and drawing them never delays the key. Which frame they join is chosen once the key's own
    // frame has run and the keys know when they move next.
    if (!m_redrawPending) {
        m_redrawPending = true;
        QMetaObject::invokeMethod(this, [this] { scheduleRedraw(); }, Qt::QueuedConnection);
    }
}

void HandRigWidget::scheduleRedraw()
{
    // While the keys beneath animate, the hands go along in their next frame: a repaint and a
    // trip to the X server of their own would cost about as much as that whole frame.
    FrameClock &clock = FrameClock::shared();
    if (clock.isRunning()) {
        const double now = clock.now();
        const double due = clock.nextFrameTime();
        if (due - now <= 2 * FrameClock::frameSeconds) {
            const int handle = clock.add([self = QPointer(this)](double) {
                if (self)
                    self->redrawChanged();
                return false;
            });
            // While the others sit out, so do the hands: no frame for the hands alone.
            if (due > now + FrameClock::frameSeconds)
                clock.deferUntil(handle, due);
            return;
        }
    }
    // A timer, so after the repaint already asked for.
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this] { redrawChanged(); });
}

int HandRigWidget::handsDrawn() const
{
    return m_drawn->drawn;
}

int HandRigWidget::handsDrawnAhead() const
{
    return m_drawn->drawnAhead;
}

bool HandRigWidget::isDrawingAhead() const
{
    return m_aheadBusy || m_aheadNext < aheadKeys().size();
}

void HandRigWidget::planAhead()
{
    Drawn &d = *m_drawn;
    const Picture basis(pressing(m_rig, std::nullopt));
    if (!d.aheadFor || !(*d.aheadFor == basis)) {
        d.aheadFor = basis;
        m_aheadNext = 0;
    }
    // Only once the hands stand still: every new rig puts it off again.
    if (isVisible() && m_aheadNext < aheadKeys().size())
        m_ahead->start(aheadAfterMs);
}

void HandRigWidget::drawAhead()
{
    Drawn &d = *m_drawn;
    // Colour cycling keeps no pictures.
    if (m_aheadBusy || !m_hasRig || !isVisible() || m_cycling || m_hueTurns != 0)
        return;
    const QList<std::uint16_t> &keys = aheadKeys();
    const QSizeF canvasSize(size());
    const double dpr = devicePixelRatioF();
    QElapsedTimer spent;
    spent.start();
    while (m_aheadNext < keys.size() && spent.elapsed() < aheadSliceMs) {
        if (!d.roomAhead()) {
            m_aheadNext = keys.size();
            return;
        }
        const HandRigView rig = pressing(m_rig, keys[m_aheadNext]);
        for (const DrawHand &hand : rig.adjustedHands()) {
            // A hand at rest is on the canvas already.
            if (hand.isRest)
                continue;
            const HandLook look = HandRigPainter::look(rig, hand, canvasSize, dpr);
            if (d.has(look))
                continue;
            // Drawn on a thread of the pool, which blends its fills whole; the picture comes
            // back to this thread, and the key is looked at again for its other hand.
            m_aheadBusy = true;
            QThreadPool::globalInstance()->start([self = QPointer(this), look] {
                const HandPicture picture = HandRigPainter::drawHand(look);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, look, picture] {
                        if (self)
                            self->tookAhead(look, picture);
                    },
                    Qt::QueuedConnection);
            });
            return;
        }
        ++m_aheadNext;
    }
    if (m_aheadNext < keys.size())
        m_ahead->start(0);
}

void HandRigWidget::tookAhead(const HandLook &look, const HandPicture &picture)
{
    Drawn &d = *m_drawn;
    m_aheadBusy = false;
    // Of a size or pixel ratio since left behind, it would never be asked for.
    if (look.canvas == QSizeF(size()) && look.dpr == devicePixelRatioF() && !d.has(look)) {
        d.keep(look, picture);
        ++d.drawnAhead;
    }
    // A new rig meanwhile has put the next one off already.
    if (!m_ahead->isActive())
        m_ahead->start(0);
}

void HandRigWidget::dropCanvas()
{
    m_redrawPending = false;
    m_canvas = QImage();
    m_lastChanged = rect();
    update();
}

void HandRigWidget::drawCanvas(double dpr)
{
    Drawn &d = *m_drawn;
    const QSizeF canvasSize(size());
    d.hands = m_rig.adjustedHands();
    d.looks.clear();
    d.pictures.clear();
    d.tintedFrom.clear();
    for (const DrawHand &hand : d.hands) {
        d.looks.append(HandRigPainter::look(m_rig, hand, canvasSize, dpr, m_hueTurns));
        // Colour cycling gives a hand new colours at every step, unless none of its colours
        // turns: only a picture the turn leaves alone is worth keeping, and the others are
        // tinted from the hand's parts.
        const HandLook still = m_hueTurns == 0
            ? d.looks.last()
            : HandRigPainter::look(m_rig, hand, canvasSize, dpr, 0);
        if (d.looks.last() == still) {
            d.pictures.append(d.picture(still, true));
            d.tintedFrom.append(0);
            continue;
        }
        auto [picture, serial] = d.turnedPicture(still, d.looks.last());
        d.pictures.append(std::move(picture));
        d.tintedFrom.append(serial);
    }
    d.marks = HandRigPainter::marksPixels(m_rig, d.hands, dpr);
    d.fades = m_rig.floatFadeEnabled();
    d.kbScale = m_rig.kbScale;
    m_canvas = QImage(QSize(std::max(1, int(std::ceil(canvasSize.width() * dpr))),
                          std::max(1, int(std::ceil(canvasSize.height() * dpr)))),
        QImage::Format_ARGB32_Premultiplied);
    m_canvas.setDevicePixelRatio(dpr);
    HandRigPainter::compose(
        m_canvas, canvasSize, m_canvas.rect(), m_rig, d.hands, d.pictures, m_hueTurns);
}

void HandRigWidget::redrawChanged()
{
    if (!m_redrawPending)
        return;
    m_redrawPending = false;
    const double dpr = devicePixelRatioF();
    Drawn &d = *m_drawn;
    if (m_canvas.isNull() || m_canvas.devicePixelRatio() != dpr
        || m_canvas.deviceIndependentSize() != QSizeF(size()) || m_hueTurns != 0
        || m_rig.floatFadeEnabled() != d.fades || m_rig.kbScale != d.kbScale) {
        dropCanvas();
        return;
    }
    const QSizeF canvasSize(size());
    const QList<DrawHand> hands = m_rig.adjustedHands();
    QList<HandLook> looks;
    QList<HandPicture> pictures;
    for (const DrawHand &hand : hands) {
        looks.append(HandRigPainter::look(m_rig, hand, canvasSize, dpr));
        pictures.append(d.picture(looks.last(), true));
    }
    const QRect marks = HandRigPainter::marksPixels(m_rig, hands, dpr);
    // Only where a hand changed, and round the marks, which follow the keys.
    QRegion stale = QRegion(d.marks) | marks;
    for (qsizetype i = 0; i < std::max(looks.size(), d.looks.size()); ++i) {
        if (i < looks.size() && i < d.looks.size() && looks[i] == d.looks[i])
            continue;
        if (i < d.pictures.size())
            stale |= d.pictures[i].pixels;
        if (i < pictures.size())
            stale |= pictures[i].pixels;
    }
    d.hands = hands;
    d.looks = looks;
    d.pictures = pictures;
    d.tintedFrom = QList<int>(pictures.size(), 0);
    d.marks = marks;
    // Of that, only where pixels differ: a press moves a hand and its fingers, and whatever lies
    // under and over the hands repaints with them.
    ChangedTiles changes(m_canvas.size(), changeTile);
    for (const QRect &r : stale & m_canvas.rect()) {
        const QImage before = m_canvas.copy(r);
        HandRigPainter::compose(m_canvas, canvasSize, r, m_rig, d.hands, d.pictures);
        for (int y = 0; y < r.height(); ++y) {
            changes.compareRow(r.top() + y, r.left(),
                reinterpret_cast<const QRgb *>(before.constScanLine(y)),
                reinterpret_cast<const QRgb *>(m_canvas.constScanLine(r.top() + y)) + r.left(),
                r.width());
        }
    }
    QRegion changed;
    for (const QRect &pixels : changes.cover(changeRectangles))
        changed |= QRectF(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr).toAlignedRect();
    m_lastChanged = changed;
    if (!changed.isEmpty())
        FrameClock::shared().repaint(this, changed);
}

bool HandRigWidget::wantsCycle() const
{
    const PerformanceProfile &profile = PerformanceProfile::shared();
    return m_hasRig && m_rig.hueCycleActive() && isVisible() && !profile.reduceMotion()()
        && !profile.overlayOccluded();
}

void HandRigWidget::updateCycle()
{
    const bool wanted = wantsCycle();
    if (wanted) {
        // The window's frames are watched for a turn due; a new window, a new watch.
        if (window() != m_framesOf) {
            if (m_framesOf)
                m_framesOf->removeEventFilter(this);
            m_framesOf = window();
            m_framesOf->installEventFilter(this);
        }
    } else if (m_framesOf) {
        m_framesOf->removeEventFilter(this);
        m_framesOf = nullptr;
    }
    if (wanted == m_cycling)
        return;
    m_cycling = wanted;
    if (!wanted) {
        m_cycle->stop();
        // Held still, the hands keep their left-to-right spread without the turn.
        m_hueTurns = 0;
        dropCanvas();
        return;
    }
    stepCycle();
}

bool HandRigWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The window is about to paint a frame (the keyboard's colour wave gives it one every few
    // hundredths of a second): a turn due goes along in it rather than in a frame of its own.
    if (watched == m_framesOf && event->type() == QEvent::UpdateRequest && m_cycling)
        stepCycle();
    return QWidget::eventFilter(watched, event);
}

void HandRigWidget::stepCycle()
{
    if (!m_cycling)
        return;
    const double period = 8 / std::max(m_rig.input.settings.rgbSpeed, 0.1);
    const double stepLength = period / hueSteps;
    // One full turn backwards round the colour circle per period, a step at a time: between
    // steps nothing is drawn.
    const double now = FrameClock::shared().now();
    const double step = std::floor((now - m_cycleStart) / stepLength);
    const double turns = -std::fmod(step / hueSteps, 1.0);
    const bool turned = turns != m_hueTurns;
    if (turned) {
        m_hueTurns = turns;
        if (!turnShownHues())
            dropCanvas();
    }
    // A step waits up to half a step for a frame of the window to go along in; without one, its
    // own frame shows it then.
    if (turned || !m_cycle->isActive()) {
        const double wait = m_cycleStart + (step + 1.5) * stepLength - now;
        m_cycle->start(std::clamp(int(std::lround(wait * 1000)), 1,
            std::max(1, int(std::lround(1.5 * stepLength * 1000)))));
    }
}

bool HandRigWidget::turnShownHues()
{
    Drawn &d = *m_drawn;
    const double dpr = devicePixelRatioF();
    const QSizeF canvasSize(size());
    // The canvas must show the rig set last, as it is laid out now.
    if (m_canvas.isNull() || m_redrawPending || m_canvas.devicePixelRatio() != dpr
        || m_canvas.deviceIndependentSize() != canvasSize || d.looks.size() != d.hands.size()
        || d.pictures.size() != d.hands.size() || d.tintedFrom.size() != d.hands.size())
        return false;
    // Only the fingers' colours turn: each hand's picture is tinted again where they lie.
    QList<QRect> stale;
    for (qsizetype i = 0; i < d.hands.size(); ++i) {
        const HandLook turned = HandRigPainter::look(m_rig, d.hands[i], canvasSize, dpr, m_hueTurns);
        if (turned == d.looks[i])
            continue;
        const HandLook still = HandRigPainter::look(m_rig, d.hands[i], canvasSize, dpr, 0);
        const Drawn::Tintable *t = d.tintableFor(still, turned);
        if (!t)
            return false;
        if (d.tintedFrom[i] == t->serial) {
            HandRigPainter::retint(d.pictures[i], *t->hand, turned);
            stale.append(t->hand->tipPixels);
        } else {
            d.pictures[i] = HandRigPainter::tinted(*t->hand, turned);
            d.tintedFrom[i] = t->serial;
            stale.append(d.pictures[i].pixels);
        }
        d.looks[i] = turned;
    }
    // The marks over the hands take the turned colours too.
    stale.append(d.marks);
    QRegion changed;
    for (const QRect &pixels : std::as_const(stale)) {
        const QRect r = pixels & m_canvas.rect();
        if (r.isEmpty())
            continue;
        HandRigPainter::compose(m_canvas, canvasSize, r, m_rig, d.hands, d.pictures, m_hueTurns);
        changed |= QRectF(QPointF(r.topLeft()) / dpr, QSizeF(r.size()) / dpr).toAlignedRect();
    }
    m_lastChanged = changed;
    if (!changed.isEmpty())
        update(changed);
    return true;
}

void HandRigWidget::setOpacity(double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void HandRigWidget::paintEvent(QPaintEvent *event)
{
    if (isInlaid())
        return;
    QPainter p(this);
    paintInlay(p, event->region());
}

void HandRigWidget::paintInlay(QPainter &p, const QRegion &region)
{
    if (!m_hasRig)
        return;
    // Painted before the hands' turn came (a grab): the new rig.
    if (m_redrawPending && !isVisible())
        redrawChanged();
    const double dpr = devicePixelRatioF();
    if (m_canvas.isNull() || m_canvas.devicePixelRatio() != dpr
        || m_canvas.deviceIndependentSize() != QSizeF(size()))
        drawCanvas(dpr);
    // The keys beneath repaint on every frame of theirs; of that, only where a hand or a mark
    // lies is there anything to blend (the canvas is clear everywhere else).
    const Drawn &d = *m_drawn;
    QRegion ink;
    const auto addInk = [&](const QRect &pixels) {
        if (!pixels.isEmpty())
            ink |= QRectF(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr).toAlignedRect();
    };
    for (const HandPicture &picture : d.pictures)
        addInk(picture.pixels);
    addInk(d.marks);
    // One rectangle at a time: under a clip of several, Qt blends the picture span by span and
    // hands the rows to its thread pool; under one, it copies them straight.
    p.save();
    p.setOpacity(m_opacity);
    for (const QRect &r : region &ink) {
        p.setClipRect(r);
        p.drawImage(QPointF(0, 0), m_canvas);
    }
    p.restore();
}

void HandRigWidget::resizeEvent(QResizeEvent *)
{
    // Pictures of another size never come back.
    m_drawn->forget();
    m_redrawPending = false;
    m_canvas = QImage();
    m_aheadNext = 0;
    if (m_hasRig)
        planAhead();
}

void HandRigWidget::showEvent(QShowEvent *)
{
    updateCycle();
    if (m_hasRig)
        planAhead();
}

void HandRigWidget::hideEvent(QHideEvent *)
{
    updateCycle();
    m_ahead->stop();
}

} // namespace fingora
