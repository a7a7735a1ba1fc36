#include "ui/shortcuts/ToolFocusBar.h"

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/overlay/OverlaySettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace fingora {

namespace {

constexpr double toolBarWidth = 720;
constexpr double toolBarHeight = 58;
constexpr double toolBandHeight = 20;
constexpr double toolButtonWidth = 56;
constexpr double toolButtonHeight = 32;
constexpr double toolButtonSpacing = 4;
constexpr double toolPadX = 4;
constexpr double toolPadY = 1;
constexpr double toolStackSpacing = 1;
constexpr double toolCornerRadius = 7;

const Color toolSystemBlue(0.0, 0.48, 1.0);

} // namespace

ToolFocusBar::ToolFocusBar(AppState &state, NotificationCenter &center, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_center(center)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_subscriptions += m_state.objectWillChange.connect([this] {
        if (m_refreshPending)
            return;
        m_refreshPending = true;
        // Published values are stored after their change signal.
        QTimer::singleShot(0, this, [this] {
            if (m_refreshPending)
                refresh();
        });
    });
    refresh();
}

bool ToolFocusBar::shouldShow(const AppState &state)
{
    const auto &profile = state.activeAppProfile();
    return state.shortcutSettings().shortcutsOnlyMode() && profile
        && !profile->toolFocusModes.isEmpty();
}

double ToolFocusBar::scaleFactor(double overlayScale)
{
    return std::clamp(overlayScale, 0.65, 1.15);
}

QSizeF ToolFocusBar::barSize(double k)
{
    return QSizeF(toolBarWidth * k, toolBarHeight * k);
}

QRectF ToolFocusBar::buttonRect(int index, double k)
{
    const double top = toolPadY + toolBandHeight * k + toolStackSpacing;
    return QRectF(toolPadX + index * (toolButtonWidth * k + toolButtonSpacing), top, toolButtonWidth * k,
        toolButtonHeight * k);
}

QList<ToolFocusBar::Button> ToolFocusBar::buttons(const AppState &state)
{
    QList<Button> out;
    const auto &selected = state.selectedToolFocusKey();
    const auto &inferred = state.inferredToolKey();
    out << Button {std::nullopt, QStringLiteral("Auto"), QStringLiteral("wand.and.stars"),
        !selected, false};
    if (const auto &profile = state.activeAppProfile()) {
        for (const ToolFocusMode &mode : profile->toolFocusModes) {
            out << Button {mode.id, mode.title, mode.symbolName, selected == mode.id,
                !selected && inferred == mode.id};
        }
    }
    return out;
}

ToolFocusBar::Style ToolFocusBar::style(const Button &button, const AppState &state)
{
    const auto &profile = state.activeAppProfile();
    const Color accent = profile ? Color::fromHex(profile->accentHex).value_or(toolSystemBlue)
                                 : toolSystemBlue;
    const std::optional<Color> tint
        = profile ? std::optional<Color>(Color::fromHex(profile->keyHex).value_or(Color::gray(0.32)))
                  : std::nullopt;
    if (button.selected)
        return Style {accent, Color(0, 0, 0, 0.86), accent.withAlpha(0.92), 1.4};
    const Color fill = tint ? tint->withAlpha(button.inferred ? 0.82 : 0.66)
                            : Color(0, 0, 0, button.inferred ? 0.55 : 0.42);
    if (button.inferred)
        return Style {fill, accent, accent.withAlpha(0.92), 1.0};
    return Style {fill, Color(1, 1, 1, 0.92), Color(1, 1, 1, 0.3), 1.0};
}

QSize ToolFocusBar::sizeHint() const
{
    if (!shouldShow(m_state))
        return QSize(0, 0);
    const QSizeF size = barSize(scaleFactor(m_state.overlaySettings().overlayScale()));
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void ToolFocusBar::refresh()
{
    m_refreshPending = false;
    updateGeometry();
    update();
}

void ToolFocusBar::paintEvent(QPaintEvent *)
{
    if (!shouldShow(m_state))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double k = scaleFactor(m_state.overlaySettings().overlayScale());
    const QFont title = FontRoles::font(FontRoles::Role::system, 9.5, FontWeight::semibold);
    const QFontMetricsF metrics(title);
    const QList<Button> all = buttons(m_state);
    for (int i = 0; i < all.size(); ++i) {
        const Button &b = all.at(i);
        const Style s = style(b, m_state);
        const QRectF face = buttonRect(i, k);
        QPainterPath shape;
        shape.addRoundedRect(face, toolCornerRadius, toolCornerRadius);
        p.fillPath(shape, s.fill.toQColor());
        p.setPen(QPen(s.stroke.toQColor(), s.strokeWidth));
        p.drawPath(shape);

        const double symbolSize = 12;
        const double textHeight = metrics.height();
        const double top = face.center().y() - (symbolSize + 1 + textHeight) / 2;
        SymbolIcons::paint(p, b.symbol,
            QRectF(face.center().x() - symbolSize / 2, top, symbolSize, symbolSize), s.content);
        p.setFont(title);
        p.setPen(s.content.toQColor());
        const QRectF text(face.left() + 2, top + symbolSize + 1, face.width() - 4, textHeight);
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
            metrics.elidedText(b.title, Qt::ElideRight, text.width()));
    }
}

void ToolFocusBar::mousePressEvent(QMouseEvent *event)
{
    if (!shouldShow(m_state))
        return;
    const double k = scaleFactor(m_state.overlaySettings().overlayScale());
    const QList<Button> all = buttons(m_state);
    for (int i = 0; i < all.size(); ++i) {
        if (!buttonRect(i, k).contains(event->position()))
            continue;
        event->accept();
        const std::optional<QString> id = all.at(i).id;
        m_state.selectToolFocus(id);
        if (id)
            m_center.post(CommandNotifications::toolFocusRequested, {},
                {{CommandNotifications::toolKey, *id}});
        refresh();
        return;
    }
}

} // namespace fingora
