#include "ui/tour/TourPages.h"

#include "ui/tour/TourStyle.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace fingora {

// A stand-in until the pages exist: the page's number on an empty page.
QWidget *TourPages::make(OnboardingJourney::Page step, TourContext &, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel *label = TourStyle::caption(QStringLiteral("Side %1").arg(static_cast<int>(step) + 1), page);
    label->setObjectName(QStringLiteral("tourPagePlaceholder"));
    column->addWidget(label);
    column->addStretch(1);
    return page;
}

} // namespace fingora
