// Renders the onboarding tour and the permission primer to PNG files so a person can look at
// every page and state:
//
//   tour_gallery --out DIR [--theme light,dark] [--language CODE] [--first-page-only]
//
// For each desktop palette: the tour window on each of its sixteen pages, the welcome page in
// its three styles, paused and with less motion, the permissions page on each step, in the
// missing-program walk and with its help open, the primer with Input Monitoring missing (before
// and after asking), with only Accessibility missing and with both granted, and the resume card.

#include "common/GalleryShot.h"
#include "model/app/AppState.h"
#include "model/app/NotificationCenter.h"
#include "model/keymodel/L10n.h"
#include "model/settings/SettingsNav.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakePermissionRequests.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "ui/primer/PermissionPrimerView.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/OnboardingResumeCard.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsContext.h"
#include "ui/tour/OnboardingView.h"
#include "ui/tour/TourPermissionsPage.h"
#include "ui/tour/TourWelcomePage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPainter>
#include <QStyle>
#include <QTextStream>

using namespace fingora;
using Page = OnboardingJourney::Page;

namespace {

using gallery::save;
using gallery::settle;

// The interface language every window of this run speaks.
QString g_language = QStringLiteral("nb");

struct World {
    World()
    {
        L10nEnvironment env;
        env.preferredLanguages = [] { return QStringList {g_language}; };
        env.store = &store;
        L10n::installShared(L10n::create(env));
    }
    AppState::Services services()
    {
        return AppState::Services {store, clock, permissions, clipboard, appearance, layout};
    }
    std::unique_ptr<AppState> launched()
    {
        auto state = std::make_unique<AppState>(services());
        state->loadSettings();
        return state;
    }

    VirtualScheduler clock;
    MemorySettingsStore store;
    FakeSystemPermissions permissions;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    FakeKeyboardLayoutSource layout;
    FakePermissionRequests requests;
};

std::unique_ptr<OnboardingView> tourView(World &w, AppState &state)
{
    OnboardingView::Services services {
        TourFrame::Services {state, w.services(), &w.requests, [] { return true; },
            [] { return false; }, {}, {}},
        {}, QStringLiteral("/usr/bin/fingora")};
    auto view = std::make_unique<OnboardingView>(std::move(services));
    view->resize(940, 760);
    return view;
}

bool renderTheme(const QString &dir, const QString &theme, bool firstPageOnly)
{
    bool ok = true;
    QPalette palette = QApplication::style()->standardPalette();
    if (theme == QLatin1String("dark")) {
        palette.setColor(QPalette::Window, QColor(40, 40, 40));
        palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
        palette.setColor(QPalette::Base, QColor(30, 30, 30));
        palette.setColor(QPalette::Text, QColor(230, 230, 230));
    }
    QApplication::setPalette(palette);
    const QString prefix = dir + QLatin1Char('/') + theme + QLatin1Char('-');

    // Every page of the tour, both permissions granted.
    {
        World w;
        w.permissions.inputMonitoring = w.permissions.accessibility = true;
        auto state = w.launched();
        auto view = tourView(w, *state);
        view->show();
        for (int raw = 0; raw < OnboardingJourney::pageCount; ++raw) {
            state->onboardingJourney.go(*OnboardingJourney::pageFromRaw(raw));
            for (int i = 0; i < 12; ++i)
                view->frame().tick();
            ok &= save(*view, prefix + QStringLiteral("tour-page-%1.png").arg(raw, 2, 10, QLatin1Char('0')));
            if (firstPageOnly)
                return ok;
        }
        // An unanswered question after a click on the forward button.
        state->onboardingJourney.go(Page::gaze);
        view->frame().advance();
        ok &= save(*view, prefix + QStringLiteral("tour-gaze-insisting.png"));
    }

    // The welcome page.
    {
        World w;
        auto state = w.launched();
        auto view = tourView(w, *state);
        view->show();
        auto *welcome = qobject_cast<QWidget *>(view->pageBody());
        auto *page = dynamic_cast<TourWelcomePage *>(welcome);
        for (int style = 0; style < 3; ++style) {
            page->selectStyle(style);
            for (int i = 0; i < 30; ++i)
                view->frame().tick();
            ok &= save(*view, prefix + QStringLiteral("welcome-style-%1.png").arg(style));
        }
        page->togglePlaying();
        ok &= save(*view, prefix + QStringLiteral("welcome-paused.png"));
        view->frame().context().reduceMotion = true;
        view->frame().changed()();
        ok &= save(*view, prefix + QStringLiteral("welcome-still.png"));
    }

    // The permissions page.
    {
        World w;
        auto state = w.launched();
        auto view = tourView(w, *state);
        view->show();
        state->onboardingJourney.go(Page::permissions);
        settle();
        TourDemoState &d = view->frame().demo();
        for (int frame = 0; frame < 3; ++frame) {
            d.permissionPlaying = false;
            d.permissionFrame = frame;
            view->frame().changed()();
            ok &= save(*view, prefix + QStringLiteral("permissions-input-frame-%1.png").arg(frame));
        }
        for (QAbstractButton *b : view->pageBody()->findChildren<QAbstractButton *>()) {
            if (b->objectName() == QLatin1String("permissionMissingApp"))
                b->click();
        }
        for (int frame = 0; frame < 4; ++frame) {
            d.permissionFrame = frame;
            view->frame().changed()();
            ok &= save(*view, prefix + QStringLiteral("permissions-missing-frame-%1.png").arg(frame));
        }
        for (QAbstractButton *b : view->pageBody()->findChildren<QAbstractButton *>()) {
            if (b->objectName() == QLatin1String("permissionHelp"))
                b->click();
        }
        ok &= save(*view, prefix + QStringLiteral("permissions-help.png"));
        w.permissions.inputMonitoring = true;
        state->refreshPermissions();
        ok &= save(*view, prefix + QStringLiteral("permissions-accessibility.png"));
        w.permissions.accessibility = true;
        state->refreshPermissions();
        ok &= save(*view, prefix + QStringLiteral("permissions-done.png"));
    }

    // The primer.
    {
        World w;
        auto state = w.launched();
        PermissionPrimerView primer({*state, &w.requests, w.clock, {}});
        primer.show();
        primer.setKnob(0.5);
        ok &= save(primer, prefix + QStringLiteral("primer-input.png"));
        primer.primaryAction();
        primer.setKnob(1);
        ok &= save(primer, prefix + QStringLiteral("primer-input-requested.png"));
        w.permissions.inputMonitoring = true;
        state->refreshPermissions();
        primer.setKnob(0);
        ok &= save(primer, prefix + QStringLiteral("primer-accessibility.png"));
        w.permissions.accessibility = true;
        state->refreshPermissions();
        ok &= save(primer, prefix + QStringLiteral("primer-done.png"));
    }

    // The resume card in the settings column.
    {
        World w;
        w.permissions.inputMonitoring = w.permissions.accessibility = true;
        auto state = w.launched();
        state->onboardingJourney.go(Page::style);
        state->onboardingJourney.dismiss(false);
        NotificationCenter center;
        RefreshHub hub;
        AnchorRegistry anchors;
        SettingsNav nav {w.clock};
        SettingsContext context {*state, w.clock, center, hub, anchors, &nav.tracking, nullptr,
            nullptr, nullptr};
        QWidget panel;
        panel.setAutoFillBackground(true);
        QPalette p = panel.palette();
        p.setColor(QPalette::Window, QColor::fromRgbF(0.12f, 0.12f, 0.12f));
        panel.setPalette(p);
        auto *card = new OnboardingResumeCard(context, state->onboardingJourney, &panel);
        const int cardHeight = std::max(card->sizeHint().height(), card->heightForWidth(456));
        panel.resize(480, cardHeight + 24);
        card->setGeometry(12, 12, 456, cardHeight);
        panel.show();
        ok &= save(panel, prefix + QStringLiteral("resume-card.png"));
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"out", "Folder for the PNG files.", "dir", "tour-gallery"});
    parser.addOption({"theme", "Desktop palettes: light, dark.", "list", "light,dark"});
    parser.addOption({"language", "Interface language (nb, en, ja, ...).", "code", "nb"});
    parser.addOption({"first-page-only", "Only the tour's first page."});
    parser.process(app);
    g_language = parser.value("language");
    if (!AppLanguage::fromRaw(g_language) || g_language == QLatin1String("system")) {
        QTextStream(stderr) << "unknown language: " << g_language << "\n";
        return 2;
    }
    const QString dir = parser.value("out");
    QDir().mkpath(dir);
    bool ok = true;
    for (const QString &theme : parser.value("theme").split(',', Qt::SkipEmptyParts))
        ok &= renderTheme(dir, theme, parser.isSet("first-page-only"));
    return ok ? 0 : 1;
}
