#include "ui/overlay/SnoozeMenuCard.h"

#include "model/keymodel/L10n.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/pickers/QuickPickers.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

using SnoozeRowKind = OverlayChrome::SnoozeMenuRow::Kind;

constexpr Color snoozeAccent {0.42, 0.52, 1.0};

struct SnoozePalette {
    Color header;
    Color text;
    Color divider;
    Color surface;
};

SnoozePalette snoozePaletteOf(KeyboardTheme theme)
{
    if (theme == KeyboardTheme::light)
        return {Color::gray(0, 0.5), Color::gray(0, 0.85), Color::gray(0, 0.08), Color::gray(0.97)};
    return {Color::gray(1, 0.6), Color::gray(1), Color::gray(1, 0.1), Color::gray(0.15)};
}

QFont snoozeFont(double size, FontWeight weight = FontWeight::regular)
{
    return FontRoles::font(FontRoles::Role::system, size, weight);
}

// One line of the card: the header, a divider, an option or the exclude row.
class SnoozeRow : public QWidget {
public:
    SnoozeRow(SnoozeMenuCard *card, SnoozeRowKind kind, int minutes, QString text, QString symbol,
        std::function<void()> click)
        : QWidget(card)
        , m_card(card)
        , m_kind(kind)
        , m_minutes(minutes)
        , m_text(std::move(text))
        , m_symbol(std::move(symbol))
        , m_click(std::move(click))
    {
        if (kind == SnoozeRowKind::header || kind == SnoozeRowKind::divider)
            setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QSize sizeHint() const override
    {
        switch (m_kind) {
        case SnoozeRowKind::header:
            return {SnoozeMenuCard::cardWidth - 12,
                int(std::ceil(QFontMetricsF(snoozeFont(10, FontWeight::semibold)).height() + 8))};
        case SnoozeRowKind::divider:
            return {SnoozeMenuCard::cardWidth - 12, 5};
        default:
            return {SnoozeMenuCard::cardWidth - 12,
                int(std::ceil(QFontMetricsF(snoozeFont(12.5)).height() + 12))};
        }
    }

    void setPalette(const SnoozePalette &palette) { m_palette = palette; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        if (m_kind == SnoozeRowKind::header) {
            p.setFont(snoozeFont(10, FontWeight::semibold));
            p.setPen(m_palette.header.toQColor());
            p.drawText(r.adjusted(8, 5, -8, -3), Qt::AlignLeft | Qt::AlignVCenter, m_text);
            return;
        }
        if (m_kind == SnoozeRowKind::divider) {
            p.fillRect(QRectF(0, 2, r.width(), 1), m_palette.divider.toQColor());
            return;
        }
        const bool hot = m_kind == SnoozeRowKind::excludeApp ? m_card->excludeHovered()
                                                    : m_card->hoveredOption() == m_minutes;
        if (hot) {
            QPainterPath bg;
            bg.addRoundedRect(r, 6, 6);
            p.fillPath(bg, snoozeAccent.toQColor());
        }
        const Color icon = hot ? Color::gray(1) : m_palette.header;
        const Color text = hot ? Color::gray(1) : m_palette.text;
        const double iconBox = 11;
        SymbolIcons::paint(
            p, m_symbol, QRectF(8 + (16 - iconBox) / 2, (r.height() - iconBox) / 2, iconBox, iconBox), icon);
        p.setFont(snoozeFont(12.5));
        p.setPen(text.toQColor());
        const QRectF textRect(8 + 16 + 8, 0, r.width() - 8 - 16 - 8 - 8, r.height());
        // One line: a long application name is cut at its end.
        const QString shown = QFontMetricsF(p.font()).elidedText(m_text, Qt::ElideRight, textRect.width());
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    void enterEvent(QEnterEvent *) override
    {
        if (m_kind == SnoozeRowKind::excludeApp)
            m_card->excludeHover(true);
        else
            m_card->rowEntered(m_minutes);
    }
    void leaveEvent(QEvent *) override
    {
        if (m_kind == SnoozeRowKind::excludeApp)
            m_card->excludeHover(false);
        else
            m_card->rowExited(m_minutes);
    }
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        e->accept();
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_click)
            m_click();
    }

private:
    SnoozeMenuCard *m_card;
    SnoozeRowKind m_kind;
    int m_minutes;
    QString m_text;
    QString m_symbol;
    std::function<void()> m_click;
    SnoozePalette m_palette;
};

} // namespace

SnoozeMenuCard::SnoozeMenuCard(KeyboardTheme theme, std::function<void(int)> onPick,
    std::optional<QString> excludeAppName, std::function<void()> onExcludeApp, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_rows(OverlayChrome::snoozeMenuRows(excludeAppName, bool(onExcludeApp)))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(1);
    const SnoozePalette palette = snoozePaletteOf(theme);
    const auto &options = OverlayChrome::snoozeOptions();
    for (const auto &r : std::as_const(m_rows)) {
        SnoozeRow *row = nullptr;
        switch (r.kind) {
        case SnoozeRowKind::header:
            row = new SnoozeRow(this, r.kind, 0, L10n::text("overlay.snooze"), {}, {});
            break;
        case SnoozeRowKind::divider:
            row = new SnoozeRow(this, r.kind, 0, {}, {}, {});
            break;
        case SnoozeRowKind::option: {
            const auto it = std::find_if(options.begin(), options.end(),
                [&](const auto &o) { return o.minutes == r.minutes; });
            const int minutes = r.minutes;
            row = new SnoozeRow(this, r.kind, minutes, L10n::shared().string(it->labelKey), it->symbol,
                [onPick, minutes] {
                    if (onPick)
                        onPick(minutes);
                });
            m_optionRows.append({minutes, row});
            break;
        }
        case SnoozeRowKind::excludeApp:
            row = new SnoozeRow(this, r.kind, excludeRowMinutes,
                L10n::shared().format(QStringLiteral("snooze.alwaysHideIn"), {*excludeAppName}),
                QStringLiteral("nosign"), onExcludeApp);
            m_excludeRow = row;
            break;
        }
        row->setPalette(palette);
        layout->addWidget(row);
    }
    setFixedWidth(cardWidth);
}

QWidget *SnoozeMenuCard::optionRow(int minutes) const
{
    for (const auto &[m, w] : m_optionRows) {
        if (m == minutes)
            return w;
    }
    return nullptr;
}

QSize SnoozeMenuCard::sizeHint() const
{
    return {cardWidth, layout()->sizeHint().height()};
}

void SnoozeMenuCard::rowEntered(int minutes)
{
    m_hover.entered(minutes);
    update();
    for (const auto &row : std::as_const(m_optionRows))
        row.second->update();
}

void SnoozeMenuCard::rowExited(int minutes)
{
    m_hover.exited(minutes);
    for (const auto &row : std::as_const(m_optionRows))
        row.second->update();
}

void SnoozeMenuCard::excludeHover(bool hovered)
{
    m_excludeHovered = hovered;
    if (m_excludeRow)
        m_excludeRow->update();
}

Color SnoozeMenuCard::surfaceColor() const
{
    return snoozePaletteOf(m_theme).surface;
}

void SnoozeMenuCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), snoozePaletteOf(m_theme).surface.toQColor());
}

SnoozeMenuPopup::SnoozeMenuPopup(SnoozeMenuCard *card)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_card(card)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    // Room for the popover's rounded corners round the square card.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(card);
}

void SnoozeMenuPopup::showBelow(QWidget *anchor)
{
    adjustSize();
    const QRect a(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    QPoint at(a.center().x() - width() / 2, a.bottom() + 4);
    if (QScreen *screen = anchor->screen()) {
        const QRect s = screen->availableGeometry();
        at.setX(std::clamp(at.x(), s.left() + 4, std::max(s.left() + 4, s.right() - width() - 4)));
        if (at.y() + height() > s.bottom())
            at.setY(std::max(s.top(), a.top() - height() - 4));
    }
    move(at);
    // Above the keyboard it opens on.
    QuickPickers::keepPopupOnTop(this);
    show();
}

void SnoozeMenuPopup::paintEvent(QPaintEvent *)
{
    // The popover's rounded surface in the card's colour, with the thin edge a menu has.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    p.fillPath(path, m_card->surfaceColor().toQColor());
    p.strokePath(path, QPen(Color::gray(0.5, 0.35).toQColor(), 1));
}

void SnoozeMenuPopup::hideEvent(QHideEvent *event)
{
    QuickPickers::releasePopup(this);
    QWidget::hideEvent(event);
    if (auto closed = std::exchange(onClosed, nullptr))
        closed();
}

} // namespace fingora
