#include "ui/hands/HandRigWidget.h"

#include "model/keymodel/PerformanceProfile.h"
#include "ui/hands/HandRigPainter.h"
#include "ui/kit/FrameClock.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <utility>

#include <cmath>

namespace fingora {

namespace {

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
    struct Entry {
        Picture picture;
        double hueTurns;
        double dpr;
        QSize size;
        QImage image;
    };
    QList<Entry> entries;
};

QImage HandRigWidget::draw(double dpr)
{
    // Colour cycling draws a new picture on every frame: nothing to keep.
    if (m_hueTurns != 0)
        return HandRigPainter::render(m_rig, QSizeF(size()), dpr, m_hueTurns);
    const Picture picture(m_rig);
    QList<Drawn::Entry> &entries = m_drawn->entries;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Drawn::Entry &e = entries[i];
        if (e.dpr == dpr && e.size == size() && e.hueTurns == m_hueTurns && e.picture == picture) {
            entries.move(i, 0);
            return entries.first().image;
        }
    }
    QImage image = HandRigPainter::render(m_rig, QSizeF(size()), dpr, m_hueTurns);
    entries.prepend({picture, m_hueTurns, dpr, size(), image});
    while (entries.size() > 4)
        entries.removeLast();
    return image;
}

HandRigWidget::HandRigWidget(QWidget *parent)
    : QWidget(parent)
    , m_drawn(std::make_shared<Drawn>())
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_profile += PerformanceProfile::shared().objectWillChange.connect([this] {
        // The profile stores its values after telling; look once they are in.
        QMetaObject::invokeMethod(
            this, [this] { updateCycle(); }, Qt::QueuedConnection);
    });
}

HandRigWidget::~HandRigWidget()
{
    if (m_tick)
        FrameClock::shared().cancel(m_tick);
}

void HandRigWidget::setRig(const HandRigView &rig)
{
    const bool changed = !m_hasRig || !(Picture(rig) == Picture(m_rig));
    if (rig.identity() != m_identity) {
        // A new speed, scale or theme starts the colour cycle again.
        m_identity = rig.identity();
        m_cycleStart = FrameClock::shared().now();
        m_hueTurns = 0;
    }
    m_rig = rig;
    m_hasRig = true;
    updateCycle();
    if (!changed)
        return;
    if (!isVisible() || m_cache.isNull()) {
        m_cache = QImage();
        update();
        return;
    }
    // On screen, the keys a press lights are painted first: the hands follow a moment later
    // (a timer, so after the repaint already asked for), and drawing them never delays the key.
    if (!m_redrawPending) {
        m_redrawPending = true;
        QTimer::singleShot(1, Qt::PreciseTimer, this, [this] { redrawChanged(); });
    }
}

void HandRigWidget::redrawChanged()
{
    if (!m_redrawPending)
        return;
    m_redrawPending = false;
    const QImage before = std::exchange(m_cache, QImage());
    const double dpr = devicePixelRatioF();
    if (before.isNull() || before.devicePixelRatio() != dpr
        || before.deviceIndependentSize() != QSizeF(size())) {
        update();
        return;
    }
    m_cache = draw(dpr);
    // Only the pixels that differ: a press moves one finger, and whatever lies under and over
    // the hands repaints with them.
    int top = -1, bottom = -1, left = before.width(), right = -1;
    for (int y = 0; y < before.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(m_cache.constScanLine(y));
        if (std::equal(a, a + before.width(), b))
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int first = 0;
        while (a[first] == b[first])
            ++first;
        int last = before.width() - 1;
        while (a[last] == b[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return;
    const QRectF changed = QRectF(left, top, right - left + 1, bottom - top + 1);
    update(QRectF(changed.topLeft() / dpr, changed.size() / dpr).toAlignedRect());
}

bool HandRigWidget::wantsCycle() const
{
    const PerformanceProfile &profile = PerformanceProfile::shared();
    return m_hasRig && m_rig.hueCycleActive() && isVisible() && !profile.reduceMotion()()
        && !profile.overlayOccluded();
}

void HandRigWidget::updateCycle()
{
    if (wantsCycle() == (m_tick != 0))
        return;
    FrameClock &clock = FrameClock::shared();
    if (m_tick) {
        clock.cancel(m_tick);
        m_tick = 0;
        // Held still, the hands keep their left-to-right spread without the turn.
        m_hueTurns = 0;
        m_cache = QImage();
        update();
        return;
    }
    m_tick = clock.add([this](double now) {
        const double period = 8 / std::max(m_rig.input.settings.rgbSpeed, 0.1);
        // One full turn backwards round the colour circle per period.
        const double turns = -std::fmod((now - m_cycleStart) / period, 1.0);
        if (turns != m_hueTurns) {
            m_hueTurns = turns;
            m_redrawPending = false;
            m_cache = QImage();
            update();
        }
        return true;
    });
}

void HandRigWidget::paintEvent(QPaintEvent *)
{
    if (!m_hasRig)
        return;
    // Painted before the hands' turn came (a grab): the new rig.
    if (m_redrawPending && !isVisible())
        redrawChanged();
    const double dpr = devicePixelRatioF();
    if (m_cache.isNull() || m_cache.devicePixelRatio() != dpr
        || m_cache.deviceIndependentSize() != QSizeF(size()))
        m_cache = draw(dpr);
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_cache);
}

void HandRigWidget::resizeEvent(QResizeEvent *)
{
    m_redrawPending = false;
    m_cache = QImage();
}

void HandRigWidget::showEvent(QShowEvent *)
{
    updateCycle();
}

void HandRigWidget::hideEvent(QHideEvent *)
{
    updateCycle();
}

} // namespace fingora
