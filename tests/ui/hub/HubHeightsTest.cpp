// The hub's screens on a short screen: each asks for the height its content needs, at most the
// panel's full height, and shows whole at that height; a drill asks for less than the chooser,
// and a screen that comes to need more than it asked for says so.

#include "ui/hub/HubFixture.h"

#include <QAbstractScrollArea>

using namespace fingora;
using namespace fingora::testing;

namespace {

using HubHeights = HubFixture;

// The first widget of the screen that reaches past the view's edge, by name; empty when none.
QString cutWidget(const QWidget &view, QWidget *screen)
{
    QString cut;
    std::function<void(QWidget *)> walk = [&](QWidget *parent) {
        for (QObject *o : parent->children()) {
            auto *child = qobject_cast<QWidget *>(o);
            if (!child || !child->isVisibleTo(&view) || !cut.isEmpty())
                continue;
            const QRect r(child->mapTo(&view, QPoint(0, 0)), child->size());
            if (!view.rect().contains(r))
                cut = QStringLiteral("%1 \"%2\" at %3..%4")
                          .arg(QString::fromLatin1(child->metaObject()->className()),
                              child->objectName())
                          .arg(r.top())
                          .arg(r.bottom());
            // What a scroll area holds scrolls; the area itself is what shows.
            if (!qobject_cast<QAbstractScrollArea *>(child))
                walk(child);
        }
    };
    walk(screen);
    return cut;
}

} // namespace

TEST_F(HubHeights, EachScreenShowsWholeAtTheHeightItAsksFor)
{
    int changes = 0;
    QObject::connect(view.get(), &PracticeHubView::neededHeightChanged, [&changes] { ++changes; });
    std::map<HubExercise, int> needs;
    int before = view->neededHeight();
    for (const HubExercise e : {HubExercise::chooser, HubExercise::ladder, HubExercise::adaptive,
             HubExercise::fixedText, HubExercise::timed, HubExercise::insights}) {
        SCOPED_TRACE(int(e));
        view->resize(560, 576);
        const int told = changes;
        controller->setExercise(e);
        sync();
        const int need = view->neededHeight();
        needs[e] = need;
        if (need != std::exchange(before, need)) {
            EXPECT_GT(changes, told) << "a screen with another need tells of it";
        }
        EXPECT_GT(need, 0);
        EXPECT_LE(need, 576);
        view->resize(560, need);
        sync();
        EXPECT_EQ(cutWidget(*view, view->screen()), QString());
    }
    // A drill leaves room for the keyboard that the chooser does not.
    EXPECT_LT(needs[HubExercise::adaptive], needs[HubExercise::chooser] - 100);
}
