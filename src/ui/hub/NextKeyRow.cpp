#include "ui/hub/NextKeyRow.h"

#include "model/hub/DrillDisplay.h"
#include "ui/hub/HubStyle.h"
#include "ui/kit/Animator.h"
#include "ui/kit/SymbolIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace fingora {

NextKeyRow::NextKeyRow(
    const AppState &state, Source source, Color accent, Color bad, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_source(std::move(source))
    , m_accent(accent)
    , m_bad(bad)
    , m_flash(new Animator(0))
{
    setFixedHeight(32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setObjectName(QStringLiteral("nextKeyRow"));
    m_flash->setOnChange([this] { update(); });
}

NextKeyRow::~NextKeyRow()
{
    delete m_flash;
}

void NextKeyRow::follow()
{
    setVisible(unit().has_value());
    m_flash->animateTo(m_source.missFlash() ? 1 : 0, Motion::easeOut(0.15));
    update();
}

void NextKeyRow::paintEvent(QPaintEvent *)
{
    const auto u = unit();
    if (!u)
        return;
    const bool space = *u == QLatin1String(" ");
    const CounterPalette palette = HubStyle::palette(m_state);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_source.opacity ? m_source.opacity() : 1.0);
    const double capW = space ? 132 : 38;
    const double arrow = 9 * 1.1;
    const double x0 = (width() - (arrow + 8 + capW)) / 2;
    SymbolIcons::paint(p, QStringLiteral("arrowtriangle.right.fill"),
        QRectF(x0, (height() - arrow) / 2, arrow, arrow), palette.textTertiary);
    const QRectF cap(x0 + arrow + 8, 0, capW, 32);
    const double f = std::clamp(m_flash->value(), 0.0, 1.0);
    QPainterPath path;
    path.addRoundedRect(cap.adjusted(1, 1, -1, -1), 8, 8);
    p.fillPath(path, HubStyle::q(palette.tabInactiveSurface.blended(m_bad, f)));
    p.setPen(QPen(HubStyle::q(m_accent.blended(m_bad, f)), 2));
    p.drawPath(path);
    p.setFont(HubStyle::mono(space ? 17 : 16, FontWeight::bold));
    p.setPen(HubStyle::q(palette.textPrimary.blended(Color(1, 1, 1), f)));
    p.drawText(cap, Qt::AlignCenter, space ? DrillDisplay::openBox : *u);
}

} // namespace fingora
