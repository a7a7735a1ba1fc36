#include "ui/settings/InlineSettingsView.h"

#include "model/app/AppState.h"
#include "model/settings/SettingsNav.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/SectionSidebar.h"
#include "ui/settings/SettingsColumn.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsHeader.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/SettingsStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

namespace {

class Line : public QWidget {
public:
    explicit Line(Qt::Orientation orientation, QWidget *parent)
        : QWidget(parent)
    {
        if (orientation == Qt::Horizontal)
            setFixedHeight(1);
        else
            setFixedWidth(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), black(0.35));
        p.fillRect(rect(), white(0.08));
    }
};

} // namespace

InlineSettingsView::InlineSettingsView(SettingsContext &context, SettingsNav &nav, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_nav(nav)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_header = new SettingsHeader(context, [&context] { context.state.showSettingsPanel = false; }, this);
    stack->addWidget(m_header);
    stack->addWidget(new Line(Qt::Horizontal, this));
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    m_column = new SettingsColumn(nav.tracking, context.anchors, this);
    m_sidebar = new SectionSidebar(nav, context.updateStatus,
        [this](const QString &id) { m_column->scrollToTop(id, true); }, this);
    body->addWidget(m_sidebar);
    body->addWidget(new Line(Qt::Vertical, this));
    body->addWidget(m_column, 1);
    stack->addLayout(body, 1);

    SettingsSections::fill(*m_column, context);

    QPointer<InlineSettingsView> self(this);
    const auto later = [self](std::function<void(InlineSettingsView &)> fn) {
        QTimer::singleShot(0, self, [self, fn] {
            if (self)
                fn(*self);
        });
    };
    // Hidden: no preview animates; shown: the sections near the visible part do.
    m_subscriptions += context.state.showSettingsPanel.subscribe([later](const bool &) {
        later([](InlineSettingsView &v) { notifyPreviewScopeChanged(&v); });
    });
    m_subscriptions += context.state.pendingSettingsScroll.subscribe(
        [later](const auto &) { later([](InlineSettingsView &v) { v.followPendingLink(); }); });
}

InlineSettingsView::~InlineSettingsView() = default;

void InlineSettingsView::columnShown()
{
    m_column->measure();
    m_nav.installSpy();
    followPendingLink();
}

void InlineSettingsView::followPendingLink()
{
    m_nav.followPendingLink(
        m_context.state.pendingSettingsScroll, [this] { return m_context.state.showSettingsPanel(); },
        [this](const QString &anchor) {
            m_column->measure();
            m_column->scrollToAnchor(anchor);
        });
}

bool InlineSettingsView::allowsPreviews() const
{
    return m_context.state.showSettingsPanel();
}

void InlineSettingsView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    p.fillPath(panel, grey(panelGrey));
}

} // namespace fingora
