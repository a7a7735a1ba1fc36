#include "ui/settings/SettingsColumn.h"

#include "model/keymodel/PerformanceProfile.h"
#include "model/settings/SettingsScrollTracking.h"
#include "ui/kit/ThinScrollBar.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/InlineSection.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fingora {

SettingsColumn::SettingsColumn(SettingsScrollTracking &tracking, AnchorRegistry &anchors, QWidget *parent)
    : QScrollArea(parent)
    , m_tracking(tracking)
    , m_anchors(anchors)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    ThinScrollBar::install(*this);
    // On a narrow screen the sections keep their width and the column scrolls sideways too.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("settingsContent"));
    m_content->setAutoFillBackground(false);
    m_stack = new QVBoxLayout(m_content);
    m_stack->setContentsMargins(int(margin), int(margin), int(margin), int(margin));
    m_stack->setSpacing(int(spacing));
    m_stack->setAlignment(Qt::AlignTop);
    setWidget(m_content);
    m_content->installEventFilter(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this](int value) { m_tracking.setContentOrigin(-value); });
    m_scroll.setOnChange([this] { verticalScrollBar()->setValue(int(std::lround(m_scroll.value()))); });
}

void SettingsColumn::addElement(QWidget *element)
{
    element->setParent(m_content);
    m_stack->addWidget(element);
}

void SettingsColumn::addSection(InlineSection *section)
{
    addElement(section);
    m_sections << section;
    m_anchors.add(section->id(), section);
    section->installEventFilter(this);
    scheduleMeasure();
}

std::optional<int> SettingsColumn::topPosition(const QString &id) const
{
    QWidget *view = m_anchors.find(id);
    if (!view || !m_content->isAncestorOf(view))
        return std::nullopt;
    const int y = view->mapTo(m_content, QPoint(0, 0)).y();
    return std::clamp(y, 0, verticalScrollBar()->maximum());
}

std::optional<int> SettingsColumn::deepLinkPosition(const QString &id) const
{
    QWidget *view = m_anchors.find(id);
    if (!view || !m_content->isAncestorOf(view))
        return std::nullopt;
    const double y = view->mapTo(m_content, QPoint(0, 0)).y() + deepLinkLine * view->height()
        - deepLinkLine * viewport()->height();
    return std::clamp(int(std::lround(y)), 0, verticalScrollBar()->maximum());
}

void SettingsColumn::scrollToTop(const QString &id, bool animated)
{
    const auto position = topPosition(id);
    if (!position)
        return;
    m_scroll.jumpTo(scrollPosition());
    m_scroll.animateTo(*position, Motion::easeInOut(tapScrollDuration),
        !animated || PerformanceProfile::shared().reduceMotion()());
}

void SettingsColumn::scrollToAnchor(const QString &id)
{
    if (const auto position = deepLinkPosition(id)) {
        m_scroll.jumpTo(*position);
        setScrollPosition(*position);
    }
}

int SettingsColumn::scrollPosition() const
{
    return verticalScrollBar()->value();
}

void SettingsColumn::setScrollPosition(int position)
{
    verticalScrollBar()->setValue(position);
}

void SettingsColumn::measure()
{
    m_measurePending = false;
    m_tracking.setViewportHeight(viewport()->height());
    m_tracking.setContentOrigin(-verticalScrollBar()->value());
    QHash<QString, QRectF> frames;
    for (InlineSection *section : std::as_const(m_sections)) {
        if (!section->isVisibleTo(m_content))
            continue;
        frames.insert(section->id(), QRectF(section->mapTo(m_content, QPoint(0, 0)), section->size()));
    }
    m_tracking.setFrames(frames);
}

void SettingsColumn::scheduleMeasure()
{
    if (m_measurePending)
        return;
    m_measurePending = true;
    QTimer::singleShot(0, this, [this] { measure(); });
}

bool SettingsColumn::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
    case QEvent::Show:
    case QEvent::Hide:
        scheduleMeasure();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void SettingsColumn::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    scheduleMeasure();
}

} // namespace fingora
