#include "ui/settings/SectionSidebar.h"

#include "model/settings/RectCornerShape.h"
#include "model/settings/SettingsNav.h"
#include "ui/app/VersionStatusView.h"
#include "ui/kit/ThinScrollBar.h"
#include "ui/settings/SettingsStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

namespace {

constexpr double symbolFrame = 18;
constexpr double titleSize = 12;

} // namespace

SidebarRow::SidebarRow(
    const QString &sectionId, const QString &symbol, std::function<bool()> isActive, QWidget *parent)
    : QAbstractButton(parent)
    , m_id(sectionId)
    , m_symbol(symbol)
    , m_isActive(std::move(isActive))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SidebarRow::sizeHint() const
{
    return QSize(160, int(std::ceil(QFontMetricsF(systemFont(titleSize)).height())) + 16);
}

QRectF SidebarRow::titleBox() const
{
    return QRectF(10 + symbolFrame + 9, 0, std::max(0.0, width() - 10 - symbolFrame - 9 - 10), height());
}

double SidebarRow::fittedTitleSize() const
{
    const QString title = localized(SettingsNav::titleKey(m_id));
    const FontWeight weight = isActive() ? FontWeight::semibold : FontWeight::regular;
    const double available = titleBox().width();
    const double natural = QFontMetricsF(systemFont(titleSize, weight)).horizontalAdvance(title);
    if (natural <= available || natural <= 0)
        return titleSize;
    return std::max(titleSize * 0.8, titleSize * available / natural);
}

void SidebarRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool active = isActive();
    if (active) {
        QPainterPath plate;
        plate.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(plate, accent());
    }
    const QColor ink = active ? QColor(Qt::white) : white(0.6);
    const double icon = 12;
    symbol(p, m_symbol, QRectF(10 + (symbolFrame - icon) / 2, (height() - icon) / 2, icon, icon), ink);
    // Pixel sizes are whole: a shrunk title takes the whole size below its fit.
    const QFont f = systemFont(std::floor(fittedTitleSize()), active ? FontWeight::semibold : FontWeight::regular);
    p.setFont(f);
    p.setPen(ink);
    const QRectF box = titleBox();
    p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetricsF(f).elidedText(localized(SettingsNav::titleKey(m_id)), Qt::ElideRight, box.width()));
}

SectionSidebar::SectionSidebar(SettingsNav &nav, UpdateStatus *status,
    std::function<void(const QString &)> scrollTo, QWidget *parent)
    : QWidget(parent)
    , m_nav(nav)
    , m_scrollTo(std::move(scrollTo))
{
    setFixedWidth(sidebarWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    ThinScrollBar::install(*scroll);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *content = new QWidget(scroll);
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(10, 10, 10, 10);
    stack->setSpacing(3);
    for (const SettingsNav::SidebarEntry &entry : SettingsNav::sidebarEntries()) {
        const QString id = entry.id;
        auto *row = new SidebarRow(id, entry.symbol, [this, id] { return m_nav.active() == id; }, content);
        connect(row, &QAbstractButton::clicked, this, [this, id] { tap(id); });
        stack->addWidget(row);
        m_rows << row;
    }
    stack->addStretch(1);
    if (status)
        stack->addWidget(new VersionStatusView(*status, false, content));
    scroll->setWidget(content);
    outer->addWidget(scroll);
    QPointer<SectionSidebar> self(this);
    m_active = nav.active.subscribe([self](const QString &) {
        QTimer::singleShot(0, self, [self] { self->update(); });
    });
}

SidebarRow *SectionSidebar::row(const QString &sectionId) const
{
    for (SidebarRow *r : m_rows) {
        if (r->sectionId() == sectionId)
            return r;
    }
    return nullptr;
}

void SectionSidebar::tap(const QString &sectionId)
{
    m_nav.noteSidebarTap(sectionId);
    if (m_scrollTo)
        m_scrollTo(sectionId);
    update();
}

void SectionSidebar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The panel's rounded bottom-left corner runs through the sidebar.
    p.fillPath(RectCornerShape {18, int(RectCorner::bottomLeft)}.path(QRectF(rect())), grey(sidebarGrey));
}

} // namespace fingora
