#include "ui/tour/TourPages.h"

#include "ui/tour/TourLessonPage.h"
#include "ui/tour/TourPlacementPage.h"
#include "ui/tour/TourPracticePages.h"
#include "ui/tour/TourQuestionPages.h"
#include "ui/tour/TourRecommendationPage.h"
#include "ui/tour/TourStyle.h"
#include "ui/tour/TourStylePage.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace fingora {

namespace {

// A stand-in for the pages built elsewhere: the page's number on an empty page.
QWidget *pagePlaceholder(OnboardingJourney::Page step, QWidget *parent)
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

} // namespace

QWidget *TourPages::make(OnboardingJourney::Page step, TourContext &context, QWidget *parent)
{
    using Page = OnboardingJourney::Page;
    QWidget *page = nullptr;
    switch (step) {
    case Page::gaze:
        page = new TourQuestionPage(TourQuestionPage::Question::gaze, context);
        break;
    case Page::hands:
        page = new TourQuestionPage(TourQuestionPage::Question::hands, context);
        break;
    case Page::lessonHands:
    case Page::lessonZones:
    case Page::lessonP:
    case Page::lessonHome:
    case Page::lessonBumps:
        page = new TourLessonPage(context);
        break;
    case Page::recommendation:
        page = new TourRecommendationPage(context);
        break;
    case Page::style:
        page = new TourStylePage(context);
        break;
    case Page::practice:
        page = new TourPracticePage(context);
        break;
    case Page::room:
    case Page::follow:
    case Page::pause:
        page = new TourPlacementPage(context);
        break;
    case Page::done:
        page = new TourSummaryPage(context);
        break;
    default:
        return pagePlaceholder(step, parent);
    }
    page->setParent(parent);
    return page;
}

} // namespace fingora
