#include "ui/overlay/TypingBarView.h"

#include "model/app/AppState.h"
#include "model/input/InputSettings.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlayContentLayout.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "ui/kit/FontRoles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fingora {

namespace {

constexpr double typingBarPadH = 12;
constexpr double typingBarPadV = 5;
constexpr double typingBarBottom = 4;
constexpr double typingBarCaretWidth = 1.5;
constexpr double typingBarCaretHeight = 16;

QFont typingBarFont(bool italic)
{
    QFont f = FontRoles::font(FontRoles::Role::monospaced, 14);
    f.setItalic(italic);
    return f;
}

} // namespace

TypingBarView::TypingBarView(AppState &state, std::function<bool()> keysHeld, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_keysHeld(std::move(keysHeld))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_blink.setInterval(int(blinkInterval * 1000));
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretOn = !m_caretOn;
        repaintIfChanged();
    });
}

QString TypingBarView::typed() const
{
    if (m_state.secureInputLock().has_value() || (m_keysHeld && m_keysHeld()))
        return {};
    return m_state.live.typedText();
}

bool TypingBarView::showsPlaceholder() const
{
    return typed().isEmpty();
}

bool TypingBarView::showsCaret() const
{
    return m_state.inputSettings().typingBarMode() == TypingBarMode::aboveKeyboard;
}

double TypingBarView::textRoom() const
{
    return maxBarWidth - 2 * typingBarPadH - (showsCaret() ? typingBarCaretWidth : 0);
}

QString TypingBarView::shownText() const
{
    const QString text = typed();
    if (text.isEmpty())
        return L10n::text("typingbar.placeholder");
    // The most recent characters stay; an ellipsis replaces the beginning.
    return QFontMetricsF(typingBarFont(false)).elidedText(text, Qt::ElideLeft, textRoom());
}

QRectF TypingBarView::barRect() const
{
    const QFontMetricsF fm(typingBarFont(showsPlaceholder()));
    const QString full = showsPlaceholder() ? shownText() : typed();
    // A text cut at its head takes the whole width the bar may have.
    const double textW = std::min(fm.horizontalAdvance(full), textRoom());
    const double w = std::min(maxBarWidth, textW + (showsCaret() ? typingBarCaretWidth : 0) + 2 * typingBarPadH);
    const double h = std::max(fm.height(), showsCaret() ? typingBarCaretHeight : 0.0) + 2 * typingBarPadV;
    return {(width() - w) / 2, 0, w, h};
}

QSize TypingBarView::sizeHint() const
{
    const QRectF r = barRect();
    return {int(std::ceil(r.width())), int(std::ceil(r.height() + typingBarBottom))};
}

void TypingBarView::refresh()
{
    // A bar its mode leaves out takes no room: nothing to measure or draw on every key. Turned
    // on, the overlay lays it out afresh and refreshes it.
    if (!OverlayContentLayout::typingBarVisible(m_state.inputSettings().typingBarMode(),
            m_state.shortcutSettings().shortcutsOnlyMode())) {
        m_blink.stop();
        return;
    }
    // The caret blinks only where it is drawn.
    const bool blink
        = isVisible() && showsCaret() && !m_state.shortcutSettings().shortcutsOnlyMode();
    if (blink && !m_blink.isActive()) {
        m_caretOn = true;
        m_blink.start();
    } else if (!blink) {
        m_blink.stop();
    }
    // A layout only for a new size: the overlay answers a layout request by evaluating, which
    // refreshes the bar again.
    if (const QSize hint = sizeHint(); hint != m_laidOut) {
        m_laidOut = hint;
        updateGeometry();
    }
    repaintIfChanged();
}

TypingBarView::Drawn TypingBarView::drawn() const
{
    return {shownText(), showsPlaceholder(), showsCaret() && m_caretOn,
        m_state.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light,
        m_state.inputSettings().typingBarOpacity(), barRect()};
}

void TypingBarView::repaintIfChanged()
{
    // Every key and every re-evaluation of the overlay comes here; most change nothing drawn.
    Drawn now = drawn();
    if (m_drawn && *m_drawn == now)
        return;
    const QRectF old = m_drawn ? m_drawn->bar : now.bar;
    m_drawn = std::move(now);
    update(old.united(m_drawn->bar).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void TypingBarView::paintEvent(QPaintEvent *)
{
    m_drawn = drawn();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool light = m_state.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light;
    const double opacity = m_state.inputSettings().typingBarOpacity();
    const QRectF bar = barRect();
    QPainterPath path;
    path.addRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const Color fill = light ? Color::gray(0.97, opacity * 0.85) : Color::gray(0, opacity * 0.85);
    const Color outline = light ? Color::gray(0, opacity * 0.25) : Color::gray(1, opacity * 0.25);
    p.fillPath(path, fill.toQColor());
    p.strokePath(path, QPen(outline.toQColor(), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));

    const bool placeholder = showsPlaceholder();
    const Color text = light ? Color::gray(0.18) : Color::gray(1);
    const QFont font = typingBarFont(placeholder);
    const QFontMetricsF fm(font);
    const QString shown = shownText();
    const double textW = std::min(fm.horizontalAdvance(shown), textRoom());
    p.setFont(font);
    p.setPen((placeholder ? text.withAlpha(text.alpha() * 0.4) : text).toQColor());
    const QRectF textRect(bar.left() + typingBarPadH, bar.top(), textW + 1, bar.height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (showsCaret() && m_caretOn) {
        const Color caret = light ? Color::gray(0) : Color::gray(1);
        p.fillRect(QRectF(bar.left() + typingBarPadH + textW, bar.center().y() - typingBarCaretHeight / 2,
                       typingBarCaretWidth, typingBarCaretHeight),
            caret.withAlpha(0.7).toQColor());
    }
}

void TypingBarView::showEvent(QShowEvent *)
{
    refresh();
}

void TypingBarView::hideEvent(QHideEvent *)
{
    m_blink.stop();
}

} // namespace fingora
