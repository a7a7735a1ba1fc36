#pragma once
// The base of the tour's page bodies: holds the tour's context and redraws the page after every
// change the frame announces, and on the next turn after the user's settings or the journey
// change (published values are stored after their change signal).

#include "runtime/Subscription.h"

#include <QWidget>

namespace fingora {

struct TourContext;

class TourPage : public QWidget {
public:
    TourPage(TourContext &context, QWidget *parent = nullptr);
    ~TourPage() override;

    virtual void refresh() = 0;
    // The height the page has under its title before anything scrolls; a page whose main
    // content should be seen whole fits itself into it. Nothing by default.
    virtual void fitRoom(int room) { (void)room; }

protected:
    TourContext &m_c;
    SubscriptionBag m_subscriptions;

private:
    void scheduleRefresh();

    bool m_pending = false;
};

} // namespace fingora
