#include "ui/settings/SettingsHeader.h"

#include "model/app/CommandNotifications.h"
#include "ui/app/NewVersionBadge.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SymbolButton.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace fingora {

using namespace SettingsStyle;

namespace {

class DragHandle : public QWidget {
public:
    explicit DragHandle(SettingsHeader &header, QWidget *parent)
        : QWidget(parent)
        , m_header(header)
    {
        setCursor(Qt::OpenHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(systemFont(15, FontWeight::semibold));
        return QSize(15 + 8 + int(std::ceil(fm.horizontalAdvance(localized(QStringLiteral("common.settings"))))),
            int(std::ceil(fm.height())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        symbol(p, QStringLiteral("gearshape.fill"), QRectF(0, (height() - 15) / 2.0, 15, 15), white(0.9));
        p.setFont(systemFont(15, FontWeight::semibold));
        p.setPen(Qt::white);
        p.drawText(QRectF(23, 0, width() - 23, height()), Qt::AlignVCenter | Qt::AlignLeft,
            localized(QStringLiteral("common.settings")));
    }
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            updateGeometry();
        QWidget::changeEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_header.handlePressed(event->globalPosition());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() & Qt::LeftButton)
            m_header.handleMoved(event->globalPosition());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_header.handleReleased();
    }

private:
    SettingsHeader &m_header;
};

} // namespace

SettingsHeader::SettingsHeader(SettingsContext &context, std::function<void()> close, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 14, 18, 12);
    row->setSpacing(8);
    m_handle = new DragHandle(*this, this);
    row->addWidget(m_handle);
    row->addStretch(1);
    if (context.updateStatus)
        row->addWidget(new NewVersionBadge(*context.updateStatus, this));
    auto *button = new SymbolButton(QStringLiteral("xmark"), 12, white(0.85), QSize(28, 28), grey(0.28), this);
    const auto tooltip = [button] { button->setToolTip(localized(QStringLiteral("common.closeEsc"))); };
    tooltip();
    context.refresh.watch(button, tooltip);
    connect(button, &QAbstractButton::clicked, this, [close] {
        if (close)
            close();
    });
    m_close = button;
    row->addWidget(button);
}

void SettingsHeader::handlePressed(QPointF global)
{
    m_pressedAt = global;
}

void SettingsHeader::handleMoved(QPointF global)
{
    if (!m_pressedAt)
        return;
    if (!m_dragging) {
        const QPointF travel = global - *m_pressedAt;
        if (std::hypot(travel.x(), travel.y()) < dragThreshold)
            return;
        m_dragging = true;
        m_context.post(CommandNotifications::overlayDragBegan);
    }
    m_context.post(CommandNotifications::overlayDragChanged);
}

void SettingsHeader::handleReleased()
{
    m_pressedAt.reset();
    if (!m_dragging)
        return;
    m_dragging = false;
    m_context.post(CommandNotifications::overlayDragEnded);
}

} // namespace fingora
