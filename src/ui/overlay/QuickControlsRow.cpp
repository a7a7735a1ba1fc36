#include "ui/overlay/QuickControlsRow.h"

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/counter/CounterSettings.h"
#include "model/keymodel/L10n.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/overlay/ChromeChip.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/PointerControlEmphasis.h"
#include "ui/pickers/QuickPickers.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

using PillKind = OverlayChrome::QuickControlItem::Kind;

constexpr double pillHeight = 24;
constexpr double pillPadding = 11;
constexpr double pillRowSpacing = 6;
constexpr double pillGearSize = 14;
constexpr Color pillActiveBlue {0.30, 0.70, 0.95};

QFont pillFont(double size, FontWeight weight)
{
    return FontRoles::font(FontRoles::Role::system, size, weight);
}

double pillAdvance(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

void pillText(QPainter &p, const QFont &font, const Color &colour, double x, double centreY,
    const QString &text)
{
    p.setFont(font);
    p.setPen(colour.toQColor());
    const QFontMetricsF fm(font);
    p.drawText(QRectF(x, centreY - fm.height() / 2, fm.horizontalAdvance(text) + 2, fm.height()),
        Qt::AlignLeft | Qt::AlignVCenter, text);
}

struct PillVisual {
    double symbolSize = 0;
    FontWeight textWeight = FontWeight::medium;
};

PillVisual pillVisualOf(PillKind kind)
{
    switch (kind) {
    case PillKind::shortcutsOnly:
        return {9, FontWeight::semibold};
    case PillKind::practice:
        return {10, FontWeight::medium};
    default:
        return {11, FontWeight::medium};
    }
}

std::optional<QuickPicker> pillPickerOf(PillKind kind)
{
    switch (kind) {
    case PillKind::autoHide:
        return QuickPicker::AutoHide;
    case PillKind::appearance:
        return QuickPicker::Appearance;
    case PillKind::hands:
        return QuickPicker::Hands;
    case PillKind::field:
        return QuickPicker::AppearanceField;
    case PillKind::placement:
        return QuickPicker::Placement;
    case PillKind::speed:
        return QuickPicker::Speed;
    default:
        return std::nullopt;
    }
}

} // namespace

// --- HoverPill ---

HoverPill::HoverPill(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    PointerControlEmphasis::attach(this);
    for (Animator *a : {&m_hoverAmount, &m_gearAmount, &m_appearance})
        a->setOnChange([this] { update(); });
}

void HoverPill::setItem(const OverlayChrome::QuickControlItem &item)
{
    if (item == m_item)
        return;
    m_item = item;
    hoverChanged();
    update();
}

void HoverPill::hoverChanged()
{
    m_hoverAmount.animateTo(m_hover ? 1.0 : 0.0, Motion::easeOut(hoverSeconds));
    m_gearAmount.animateTo(showsGear() ? 1.0 : 0.0, Motion::easeInOut(gearSeconds));
}

void HoverPill::fadeTo(double opacity, double seconds)
{
    m_appearance.animateTo(opacity, Motion::easeOut(seconds));
}

void HoverPill::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    update();
}

QSize HoverPill::naturalSize() const
{
    double content = 0;
    if (m_item.kind == PillKind::field) {
        content = pillAdvance(pillFont(9, FontWeight::medium), m_item.title) + 3 + 1 + 10;
    } else if (!m_item.symbol.isEmpty()) {
        const PillVisual v = pillVisualOf(m_item.kind);
        content = v.symbolSize + 4 + pillAdvance(pillFont(10, v.textWeight), m_item.title);
    } else {
        content = pillAdvance(pillFont(10, FontWeight::medium), m_item.title);
    }
    return {int(std::ceil(content + 2 * pillPadding)), int(pillHeight)};
}

bool HoverPill::showsGear() const
{
    return m_hover && m_item.settingsLink.has_value();
}

QRectF HoverPill::gearRect() const
{
    const QRectF r = rect();
    const double g = pillGearSize * m_scale;
    return {r.right() - g - 1.5 * m_scale, r.bottom() - g - 1.5 * m_scale, g, g};
}

Color HoverPill::fillFor(bool isOn, bool hover, const Color &tint)
{
    if (isOn)
        return tint.withAlpha(hover ? 1.0 : 0.85);
    return hover ? Color::gray(0.42) : Color::gray(0, 0.6);
}

void HoverPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(std::clamp(m_appearance.value(), 0.0, 1.0));
    p.scale(m_scale, m_scale);
    const QSize n = naturalSize();
    const QRectF capsule(0.5, 0.5, width() / m_scale - 1, n.height() - 1);
    const double h = m_hoverAmount.value();
    ChromeChip::paintCapsule(p, capsule,
        fillFor(m_item.isOn, false, m_item.tint)
            .blended(fillFor(m_item.isOn, true, m_item.tint), h),
        Color::gray(1, 0.18 + 0.42 * h), 1);
    paintContent(p, capsule);
    if (m_gearAmount.value() > 0)
        paintGear(p, capsule);
}

void HoverPill::paintContent(QPainter &p, const QRectF &capsule)
{
    const double cy = capsule.center().y();
    double x = pillPadding;
    if (m_item.kind == PillKind::field) {
        // A miniature text field with its caret.
        const QFont font = pillFont(9, FontWeight::medium);
        const double tw = pillAdvance(font, m_item.title);
        const double h = QFontMetricsF(font).height() + 4;
        const QRectF box(x, cy - h / 2, tw + 3 + 1 + 10, h);
        QPainterPath outline;
        outline.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.strokePath(outline, QPen(Color::gray(1, 0.45).toQColor(), 1));
        pillText(p, font, Color::gray(1, 0.9), x + 5, cy, m_item.title);
        p.fillRect(QRectF(x + 5 + tw + 3, cy - 4.5, 1, 9), Color::gray(1, 0.75).toQColor());
        return;
    }
    if (!m_item.symbol.isEmpty()) {
        const PillVisual v = pillVisualOf(m_item.kind);
        SymbolIcons::paint(p, m_item.symbol,
            QRectF(x, cy - v.symbolSize / 2, v.symbolSize, v.symbolSize), Color::gray(1));
        pillText(p, pillFont(10, v.textWeight), Color::gray(1), x + v.symbolSize + 4, cy, m_item.title);
        return;
    }
    const Color colour = Color::gray(1, m_item.isOn ? 1.0 : 0.6 + 0.4 * m_hoverAmount.value());
    pillText(p, pillFont(10, FontWeight::medium), colour, x, cy, m_item.title);
}

void HoverPill::paintGear(QPainter &p, const QRectF &capsule)
{
    const QRectF g(capsule.right() + 0.5 - pillGearSize - 1.5, capsule.bottom() + 0.5 - pillGearSize - 1.5,
        pillGearSize, pillGearSize);
    // It grows from its centre as it fades in.
    const double amount = std::clamp(m_gearAmount.value(), 0.0, 1.0);
    p.save();
    p.setOpacity(p.opacity() * amount);
    p.translate(g.center());
    p.scale(amount, amount);
    p.translate(-g.center());
    QPainterPath disc;
    disc.addEllipse(g);
    p.fillPath(disc, Color::gray(0, m_gearHover ? 0.9 : 0.62).toQColor());
    p.strokePath(disc, QPen(Color::gray(1, 0.45).toQColor(), 0.5));
    SymbolIcons::paint(p, QStringLiteral("gearshape.fill"), g.adjusted(3.5, 3.5, -3.5, -3.5),
        Color::gray(1, m_gearHover ? 1.0 : 0.92));
    p.restore();
}

void HoverPill::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    hoverChanged();
    setToolTip(toolTipAt(event->position()));
    update();
}

void HoverPill::leaveEvent(QEvent *)
{
    m_hover = false;
    m_gearHover = false;
    m_pressed = false;
    hoverChanged();
    update();
}

void HoverPill::mouseMoveEvent(QMouseEvent *event)
{
    const bool over = showsGear() && gearRect().contains(event->position());
    if (over != m_gearHover) {
        m_gearHover = over;
        update();
    }
    const QString tip = toolTipAt(event->position());
    if (tip != toolTip())
        setToolTip(tip);
}

QString HoverPill::toolTipAt(QPointF pos) const
{
    if (!showsGear() || !gearRect().contains(pos))
        return {};
    return L10n::shared().format(QStringLiteral("pill.openSettingsFor"),
        {m_item.kind == PillKind::speed
                ? L10n::text(m_item.title == QLatin1String("wpm") ? "stats.wpm" : "stats.cpm")
                : m_item.title});
}

void HoverPill::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void HoverPill::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (!click)
        return;
    if (showsGear() && gearRect().contains(event->position())) {
        if (onGear)
            onGear();
        return;
    }
    clickedAt(event->position() / m_scale);
}

void HoverPill::clickedAt(QPointF)
{
    if (onClick)
        onClick();
}

// --- CpmPill ---

CpmPill::CpmPill(AppState &state, QWidget *parent)
    : HoverPill(parent)
    , m_state(state)
{
}

double CpmPill::speedWidth() const
{
    const bool typing = m_state.statistics.isTypingNow();
    const QString number
        = OverlayChrome::liveNumberText(m_state.displaySpeed(m_state.statistics), typing);
    return 10 + 5 + pillAdvance(pillFont(11, FontWeight::semibold), number) + 5
        + pillAdvance(pillFont(9, FontWeight::medium), m_state.speedUnitLabel());
}

QSize CpmPill::naturalSize() const
{
    return {int(std::ceil(9 + speedWidth() + 5 + 18 + 9)), int(pillHeight)};
}

QRectF CpmPill::pinRect() const
{
    return {9 + speedWidth() + 5, (pillHeight - 18) / 2, 18, 18};
}

QString CpmPill::shownState() const
{
    const bool typing = m_state.statistics.isTypingNow();
    return OverlayChrome::liveNumberText(m_state.displaySpeed(m_state.statistics), typing)
        + QLatin1Char('|') + m_state.speedUnitLabel() + QLatin1Char('|') + QChar(typing ? '1' : '0')
        + QChar(m_state.counterSettings().cpmPinned() ? '1' : '0');
}

void CpmPill::refreshShown()
{
    if (shownState() != m_shown)
        update();
}

void CpmPill::paintContent(QPainter &p, const QRectF &capsule)
{
    m_shown = shownState();
    // The speed pill keeps its own grey whatever its state.
    ChromeChip::paintCapsule(
        p, capsule, Color::gray(0.22), Color::gray(1, 0.18 + 0.42 * m_hoverAmount.value()), 1);
    const double cy = capsule.center().y();
    const bool typing = m_state.statistics.isTypingNow();
    const QString number
        = OverlayChrome::liveNumberText(m_state.displaySpeed(m_state.statistics), typing);
    double x = 9;
    SymbolIcons::paint(p, QStringLiteral("speedometer"), QRectF(x, cy - 5, 10, 10),
        typing ? pillActiveBlue : Color::gray(1, 0.55));
    x += 10 + 5;
    const QFont numberFont = pillFont(11, FontWeight::semibold);
    pillText(p, numberFont, typing ? Color::gray(1) : Color::gray(1, 0.6), x, cy, number);
    x += pillAdvance(numberFont, number) + 5;
    pillText(p, pillFont(9, FontWeight::medium), Color::gray(1, typing ? 0.7 : 0.45), x, cy,
        m_state.speedUnitLabel());
    const QRectF pin = pinRect();
    QPainterPath disc;
    disc.addEllipse(pin);
    p.fillPath(disc, Color::gray(1, 0.15).toQColor());
    const bool pinned = m_state.counterSettings().cpmPinned();
    SymbolIcons::paint(p, pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
        pin.adjusted(4.5, 4.5, -4.5, -4.5), pinned ? pillActiveBlue : Color::gray(1, 0.7));
}

QString CpmPill::toolTipAt(QPointF pos) const
{
    const QString gear = HoverPill::toolTipAt(pos);
    if (!gear.isEmpty())
        return gear;
    return L10n::text(pinRect().contains(pos / m_scale) ? "help.pinCpm" : "help.toggleUnit");
}

void CpmPill::clickedAt(QPointF natural)
{
    if (pinRect().contains(natural)) {
        m_state.counterSettings().cpmPinned = !m_state.counterSettings().cpmPinned();
        m_state.saveSettingsDebounced();
        update();
        return;
    }
    if (onSpeed)
        onSpeed();
}

// --- QuickControlsRow ---

QuickControlsRow::QuickControlsRow(
    const OverlayChromeContext &context, QWidget *overlay, QWidget *parent)
    : QWidget(parent)
    , m_ctx(context)
    , m_overlay(overlay)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_relayout.setOnChange([this] {
        if (m_restarting)
            return;
        layoutPills();
        if (m_relayout.value() != m_relayout.target())
            return;
        m_from.clear();
        for (HoverPill *gone : std::exchange(m_leaving, {}))
            gone->deleteLater();
    });
    refresh();
}

QuickControlsRow::~QuickControlsRow() = default;

double QuickControlsRow::scale() const
{
    return m_natural.width() > 0 ? std::min(1.0, double(width()) / m_natural.width()) : 1.0;
}

HoverPill *QuickControlsRow::makePill(PillKind kind)
{
    HoverPill *pill = nullptr;
    if (kind == PillKind::speed) {
        m_speed = new CpmPill(m_ctx.state, this);
        pill = m_speed;
        m_speed->onSpeed = [this] { openPicker(m_speed); };
    } else {
        pill = new HoverPill(this);
    }
    pill->onClick = [this, pill] {
        const PillKind k = pill->item().kind;
        if (k == PillKind::shortcutsOnly) {
            m_ctx.state.shortcutSettings().shortcutsOnlyMode = false;
        } else if (k == PillKind::practice) {
            m_ctx.center.post(CommandNotifications::practiceHubRequested);
        } else {
            openPicker(pill);
        }
    };
    pill->onGear = [this, pill] {
        if (pill->item().settingsLink)
            OverlayChrome::openSettings(m_ctx.state, *pill->item().settingsLink);
    };
    pill->show();
    return pill;
}

HoverPill *QuickControlsRow::pill(PillKind kind) const
{
    for (HoverPill *p : m_pills) {
        if (p->item().kind == kind)
            return p;
    }
    return nullptr;
}

void QuickControlsRow::refresh()
{
    // Only a change of the settings that shape the row animates; the speed's digits do not.
    const QString signature = m_ctx.root.hoverRowLayoutSignature();
    const bool animate
        = !m_signature.isEmpty() && signature != m_signature && isVisibleTo(window());
    m_signature = signature;
    if (animate) {
        for (HoverPill *p : std::as_const(m_pills))
            m_from.insert(p, QRectF(p->geometry()));
    }

    const auto items = OverlayChrome::quickControlItems(m_ctx.state);
    QList<HoverPill *> pills;
    for (const auto &item : items) {
        HoverPill *p = nullptr;
        for (HoverPill *old : std::as_const(m_pills)) {
            if (old->item().kind == item.kind) {
                p = old;
                break;
            }
        }
        if (!p) {
            p = makePill(item.kind);
            if (animate) {
                p->fadeTo(0, 0);
                p->fadeTo(1, relayoutSeconds);
            }
        }
        auto shown = item;
        if (item.kind == PillKind::speed)
            shown.title = m_ctx.state.counterSettings().speedUnit() != 0 ? QStringLiteral("wpm")
                                                                         : QStringLiteral("cpm");
        p->setItem(shown);
        pills << p;
    }
    for (HoverPill *old : std::as_const(m_pills)) {
        if (pills.contains(old))
            continue;
        if (old == m_speed)
            m_speed = nullptr;
        if (animate) {
            // It fades where it stood and takes no clicks meanwhile.
            old->setAttribute(Qt::WA_TransparentForMouseEvents);
            old->fadeTo(0, relayoutSeconds);
            m_leaving << old;
        } else {
            old->deleteLater();
            old->hide();
        }
    }
    m_pills = pills;
    QSize natural(0, int(pillHeight));
    for (HoverPill *p : std::as_const(m_pills))
        natural.rwidth() += p->naturalSize().width();
    natural.rwidth() += int(std::ceil(pillRowSpacing * std::max<qsizetype>(0, m_pills.size() - 1)));
    if (natural != m_natural) {
        m_natural = natural;
        updateGeometry();
    }
    if (animate) {
        m_restarting = true;
        m_relayout.jumpTo(0);
        m_restarting = false;
        m_relayout.animateTo(1, Motion::easeOut(relayoutSeconds));
    }
    layoutPills();
    // The other pills draw only their item, which repaints them when it changes.
    if (m_speed)
        m_speed->refreshShown();
}

QSize QuickControlsRow::sizeHint() const
{
    return m_natural;
}

void QuickControlsRow::resizeEvent(QResizeEvent *)
{
    layoutPills();
}

void QuickControlsRow::layoutPills()
{
    const double s = scale();
    const double t = std::clamp(m_relayout.value(), 0.0, 1.0);
    double x = 0;
    for (HoverPill *p : std::as_const(m_pills)) {
        const QSize n = p->naturalSize();
        p->setScale(s);
        QRectF r(std::lround(x), 0, std::ceil(n.width() * s), std::ceil(n.height() * s));
        if (const auto from = m_from.constFind(p); from != m_from.cend() && t < 1) {
            r = QRectF(from->x() + (r.x() - from->x()) * t, r.y(),
                from->width() + (r.width() - from->width()) * t, r.height());
        }
        p->setGeometry(r.toRect());
        x += (n.width() + pillRowSpacing) * s;
    }
}

void QuickControlsRow::openPicker(HoverPill *pill)
{
    const auto picker = pillPickerOf(pill->item().kind);
    if (!picker)
        return;
    const QRect anchor(pill->mapToGlobal(QPoint(0, 0)), pill->size());
    auto closed = [guard = QPointer<HoverPill>(pill)] {
        if (guard)
            guard->setPickerOpen(false);
    };
    if (pickerOpener) {
        pickerOpener(*picker, anchor, std::move(closed));
    } else {
        AppState *state = &m_ctx.state;
        QuickPickers::open(
            *picker, m_ctx.state,
            [state](const SettingsDeepLink &link) { OverlayChrome::openSettings(*state, link); },
            anchor, m_overlay ? m_overlay.data() : window(), std::move(closed));
    }
    // After the open: replacing a picker first reports the old one closed, maybe this pill's.
    pill->setPickerOpen(true);
}

} // namespace fingora
