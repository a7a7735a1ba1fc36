#include "ui/tour/TourPage.h"

#include "model/app/AppState.h"
#include "ui/tour/TourPages.h"

#include <QTimer>

namespace fingora {

TourPage::TourPage(TourContext &context, QWidget *parent)
    : QWidget(parent)
    , m_c(context)
{
    m_subscriptions.add(m_c.changed.connect([this] { refresh(); }));
    m_subscriptions.add(m_c.appState.objectWillChange.connect([this] { scheduleRefresh(); }));
    m_subscriptions.add(m_c.journey.objectWillChange.connect([this] { scheduleRefresh(); }));
}

TourPage::~TourPage() = default;

void TourPage::scheduleRefresh()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        refresh();
    });
}

} // namespace fingora
