// Renders the onboarding tour's components and pages to PNG files so a person can look at them:
//
//   tour_pages_gallery --out DIR [--theme dark,light]
//
// The tour draws on its own light palette; the theme is the user's keyboard theme, which the
// tour's keyboards copy. Shown: the component kit in its states, the gaze pictures, the hand
// habits, the bump lesson (apart and touching) and the placement stage of each page in the
// example and in try-it mode.

#include "common/GalleryShot.h"
#include "model/app/AppState.h"
#include "model/hands/HandRig.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/tour/OnboardingPreview.h"
#include "model/tour/TourDemoState.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "ui/tour/PlacementStage.h"
#include "ui/tour/TourBumpLesson.h"
#include "ui/tour/TourButton.h"
#include "ui/tour/TourChoice.h"
#include "ui/tour/TourCountdown.h"
#include "ui/tour/TourFrame.h"
#include "ui/tour/TourHabitScene.h"
#include "ui/tour/TourHandHabit.h"
#include "ui/tour/TourKeyboard.h"
#include "ui/tour/TourPages.h"
#include "ui/tour/TourPrimaryButton.h"
#include "ui/tour/TourSmallAnswer.h"
#include "ui/tour/TourStyle.h"
#include "ui/tour/TourWindowBar.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextStream>
#include <QVBoxLayout>

using namespace fingora;
using Page = OnboardingJourney::Page;

namespace {

using gallery::save;
using gallery::settle;

// A piece of the tour window's paper.
class Paper : public QWidget {
public:
    explicit Paper(int width)
    {
        setFixedWidth(width);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(30, 24, 30, 24);
        layout->setSpacing(14);
    }
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }
    void add(QWidget *w) { column()->addWidget(w); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), TourStyle::paper.toQColor());
    }
};

struct World {
    VirtualScheduler clock;
    MemorySettingsStore store;
    FakeSystemPermissions permissions;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    FakeKeyboardLayoutSource layout;
    std::unique_ptr<AppState> user;
    std::unique_ptr<AppState> sandbox;

    explicit World(KeyboardTheme theme)
    {
        const AppState::Services services {store, clock, permissions, clipboard, appearance, layout};
        user = std::make_unique<AppState>(services);
        user->loadSettings();
        user->keyboardLookSettings().keyboardTheme = theme;
        sandbox = AppState::makePrivate(services);
        sandbox->keyboardLookSettings().keyboardTheme = theme;
        sandbox->overlaySettings().showNumberRow = false;
        sandbox->overlaySettings().showSpaceRow = false;
        sandbox->overlaySettings().showFunctionRow = false;
    }
};

void kitSheet(const QString &out, const QString &prefix)
{
    Paper paper(720);
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->addWidget(new TourPrimaryButton(QStringLiteral("Kom i gang"), true, [] {}));
    row->addWidget(new TourPrimaryButton(QStringLiteral("Neste"), false, [] {}));
    auto *disabled = new TourPrimaryButton(QStringLiteral("Neste"), true, [] {});
    disabled->setEnabled(false);
    row->addWidget(disabled);
    row->addStretch();
    paper.add(buttons);

    auto *small = new QWidget;
    auto *smallRow = new QHBoxLayout(small);
    auto *chipOn = new TourSmallAnswer(QStringLiteral("Litt begge deler"), [] {});
    chipOn->setSelected(true);
    smallRow->addWidget(chipOn);
    smallRow->addWidget(new TourSmallAnswer(QStringLiteral("Jeg er usikker"), [] {}));
    auto *accent = new TourButton(QStringLiteral("Bruk nå ↗"), TourButton::Style::plain, [] {});
    smallRow->addWidget(accent);
    auto *bordered = new TourButton(QStringLiteral("1  Hendene"), TourButton::Style::bordered, [] {});
    bordered->setTint(TourStyle::accent);
    smallRow->addWidget(bordered);
    smallRow->addWidget(new TourButton(QStringLiteral("2  Fingersoner"), TourButton::Style::bordered, [] {}));
    smallRow->addStretch();
    paper.add(small);

    auto *cards = new QWidget;
    auto *cardRow = new QHBoxLayout(cards);
    for (int i = 0; i < 3; ++i) {
        auto *card = new TourChoice(i < 2, [] {});
        card->setSelected(i == 0);
        card->addContent(TourStyle::label(i == 0 ? QStringLiteral("Valgt kort") : QStringLiteral("Kort"),
            16, FontWeight::semibold, TourStyle::ink, false));
        card->addContent(TourStyle::caption(QStringLiteral("Tekst under tittelen som bryter over flere linjer.")));
        card->setFixedHeight(150);
        cardRow->addWidget(card);
    }
    paper.add(cards);

    auto *dials = new QWidget;
    auto *dialRow = new QHBoxLayout(dials);
    for (auto [s, on] : {std::pair {4, true}, {2, true}, {0, true}, {3, false}}) {
        auto *dial = new TourCountdown;
        dial->set(s, on);
        dialRow->addWidget(dial);
    }
    dialRow->addStretch();
    paper.add(dials);
    paper.add(new TourWindowBar(QStringLiteral("Systeminnstillinger · Personvern og sikkerhet")));
    paper.adjustSize();
    save(paper, out + QStringLiteral("/%1-kit.png").arg(prefix));
}

void gazeSheet(const QString &out, const QString &prefix)
{
    Paper paper(900);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(12);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(new TourHabitScene(i));
    paper.add(row);
    paper.adjustSize();
    save(paper, out + QStringLiteral("/%1-gaze-stills.png").arg(prefix));
}

void handHabits(World &world, const QString &out, const QString &prefix)
{
    for (bool moving : {true, false}) {
        for (double t : {0.0, 1.48, 2.9}) {
            Paper paper(420);
            auto *habit = new TourHandHabit(moving, false, t, *world.sandbox,
                [&world](const std::optional<QString> &key) {
                    world.sandbox->live.showFeedback = key.has_value();
                },
                world.layout, world.clock);
            paper.add(habit);
            paper.adjustSize();
            paper.show();
            save(paper, out + QStringLiteral("/%1-hand-habit-%2-%3.png")
                                  .arg(prefix, moving ? QStringLiteral("moving") : QStringLiteral("home"))
                                  .arg(int(t * 100)));
        }
    }
}

void bumpLesson(const QString &out, const QString &prefix)
{
    for (bool touching : {false, true}) {
        Paper paper(760);
        auto *bump = new TourBumpLesson;
        bump->setFixedState(touching);
        paper.add(bump);
        paper.adjustSize();
        save(paper, out + QStringLiteral("/%1-bump-%2.png")
                              .arg(prefix, touching ? QStringLiteral("touching") : QStringLiteral("apart")));
    }
}

void stages(World &world, const QString &out, const QString &prefix)
{
    struct Shot {
        Page page;
        qint64 ms;
        bool autoDemo;
        bool setting;
        QString name;
    };
    const Shot shots[] = {
        {Page::room, 500, true, true, QStringLiteral("room-start")},
        {Page::room, 2000, true, true, QStringLiteral("room-typing")},
        {Page::room, 2000, true, false, QStringLiteral("room-over")},
        {Page::room, 6000, true, true, QStringLiteral("room-restored")},
        {Page::room, 0, false, true, QStringLiteral("room-try")},
        {Page::follow, 1200, true, true, QStringLiteral("follow-a")},
        {Page::follow, 4000, true, true, QStringLiteral("follow-b")},
        {Page::follow, 4000, true, false, QStringLiteral("follow-kept")},
        {Page::follow, 0, false, true, QStringLiteral("follow-try")},
        {Page::pause, 1500, true, true, QStringLiteral("pause-typing")},
        {Page::pause, 6000, true, true, QStringLiteral("pause-hidden")},
        {Page::pause, 6000, true, false, QStringLiteral("pause-off")},
        {Page::pause, 0, false, true, QStringLiteral("pause-try")},
    };
    for (const Shot &s : shots) {
        Paper paper(790);
        auto *stage = new PlacementStage(*world.sandbox, world.layout, world.clock);
        paper.add(stage);
        PlacementStageInput in;
        in.page = s.page;
        in.elapsedMs = s.ms;
        in.autoDemo = s.autoDemo;
        in.writing = !s.autoDemo;
        in.sinceTypedMs = 1500;
        in.textEmpty = s.autoDemo;
        in.activeField = 1;
        in.boardField = s.page == Page::follow ? 1 : 0;
        in.makeRoomInApp = s.page == Page::room ? s.setting : true;
        in.followActiveTextField = s.page == Page::follow ? s.setting : true;
        in.autoHideWhenIdle = s.page == Page::pause ? s.setting : false;
        const QString typed = s.autoDemo ? QString() : QStringLiteral("Hei, dette er meg");
        paper.adjustSize();
        paper.show();
        stage->setInput(in, typed, s.page == Page::follow && !s.autoDemo ? QStringLiteral("Husk") : QString(), true);
        stage->settle();
        save(paper, out + QStringLiteral("/%1-stage-%2.png").arg(prefix, s.name));
    }
}

// Every page body this gallery knows, under its title as the frame shows it, after `ticks` of
// the page's clock.
void pages(World &world, const QString &out, const QString &prefix)
{
    TourFrame frame(TourFrame::Services {*world.user,
        AppState::Services {world.store, world.clock, world.permissions, world.clipboard,
            world.appearance, world.layout},
        nullptr, [] { return true; }, [] { return false; }, [] {}, [](bool) {}});
    frame.shown();
    struct Shot {
        Page page;
        int ticks;
        QString name;
        std::function<void()> before;
    };
    OnboardingJourney &journey = world.user->onboardingJourney;
    const auto answer = [&journey](std::optional<QString> gaze, std::optional<QString> hands) {
        return [&journey, gaze, hands] {
            auto p = journey.progress();
            p.gaze = gaze;
            p.hands = hands;
            journey.progress = p;
        };
    };
    const Shot shots[] = {
        {Page::gaze, 0, QStringLiteral("gaze"), answer(std::nullopt, std::nullopt)},
        {Page::gaze, 0, QStringLiteral("gaze-answered"),
            answer(QStringLiteral("sometimes"), std::nullopt)},
        {Page::hands, 0, QStringLiteral("hands"),
            answer(QStringLiteral("rarely"), QStringLiteral("home"))},
        {Page::lessonHands, 0, QStringLiteral("lesson-hands"), {}},
        {Page::lessonZones, 17, QStringLiteral("lesson-zones"), {}},
        {Page::lessonP, 3, QStringLiteral("lesson-p"), {}},
        {Page::lessonHome, 7, QStringLiteral("lesson-home"), {}},
        {Page::lessonBumps, 0, QStringLiteral("lesson-bumps"), {}},
        {Page::recommendation, 0, QStringLiteral("recommendation-flow"), {}},
        {Page::recommendation, 0, QStringLiteral("recommendation-learn"),
            answer(QStringLiteral("often"), QStringLiteral("moving"))},
        {Page::style, 0, QStringLiteral("style"), {}},
        {Page::practice, 0, QStringLiteral("practice"),
            [&frame] { frame.demo().text = QStringLiteral("fje"); }},
        {Page::room, 20, QStringLiteral("room"), {}},
        {Page::follow, 40, QStringLiteral("follow"), {}},
        {Page::pause, 60, QStringLiteral("pause"),
            [&world] { world.user->overlaySettings().autoHideWhenIdle = true; }},
        {Page::done, 0, QStringLiteral("done"), {}},
    };
    for (const Shot &s : shots) {
        if (s.before && s.page != Page::practice)
            s.before();
        journey.go(s.page);
        if (s.before && s.page == Page::practice)
            s.before();
        for (int i = 0; i < s.ticks; ++i)
            frame.tick();
        Paper paper(850);
        paper.add(TourStyle::label(frame.title(), 29, FontWeight::bold, TourStyle::ink, true));
        QWidget *body = TourPages::make(s.page, frame.context(), nullptr);
        paper.add(body);
        paper.resize(850, 100);
        paper.show();
        settle();
        frame.changed()();
        paper.adjustSize();
        paper.resize(850, paper.sizeHint().height());
        save(paper, out + QStringLiteral("/%1-page-%2.png").arg(prefix, s.name));
    }
    frame.hidden();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("out"), QStringLiteral("Output folder."), QStringLiteral("dir"),
        QStringLiteral(".")});
    parser.addOption({QStringLiteral("theme"), QStringLiteral("Keyboard themes."),
        QStringLiteral("list"), QStringLiteral("light,dark")});
    parser.addHelpOption();
    parser.process(app);
    const QString out = parser.value(QStringLiteral("out"));
    for (const QString &theme : parser.value(QStringLiteral("theme")).split(QLatin1Char(','))) {
        const bool dark = theme == QLatin1String("dark");
        World world(dark ? KeyboardTheme::dark : KeyboardTheme::light);
        const QString prefix = QStringLiteral("tour-%1").arg(theme);
        kitSheet(out, prefix);
        gazeSheet(out, prefix);
        handHabits(world, out, prefix);
        bumpLesson(out, prefix);
        stages(world, out, prefix);
        pages(world, out, prefix);
    }
    return 0;
}
