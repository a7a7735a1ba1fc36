#include "ui/tour/TourFrame.h"

#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/AppPermission.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/tour/OnboardingDemoFrame.h"
#include "model/tour/OnboardingFingers.h"
#include "model/tour/OnboardingHomeRowDemo.h"
#include "model/tour/TourRecommendation.h"
#include "model/tour/TourSettings.h"

#include <algorithm>

namespace fingora {

namespace {

using Page = OnboardingJourney::Page;

int pageNumber(Page page)
{
    return static_cast<int>(page);
}

bool isLessonStep(Page page)
{
    return pageNumber(page) >= pageNumber(Page::lessonHands) && pageNumber(page) <= pageNumber(Page::lessonBumps);
}

std::optional<QString> lastTypedKey(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text.right(1);
}

} // namespace

TourFrame::TourFrame(Services services)
    : m_services(std::move(services))
    , m_state(m_services.appState)
    , m_preview(m_services.stateServices)
    , m_context {m_state, m_state.onboardingJourney, m_preview, m_demo,
          m_services.stateServices.scheduler, m_services.stateServices.layout, m_changed,
          m_focusRequested}
    , m_clock(m_services.stateServices.scheduler)
{
    m_context.advance = [this] { advance(); };
    m_context.go = [this](Page page) { journey().go(page); };
    m_context.applyRecommendation = [this] { fingora::applyRecommendation(m_state); };
    m_context.configurePreview = [this] { configurePreview(); };
    m_context.resetDemo = [this] { resetDemo(); };
    m_context.typed = [this](const QString &text, int field) { typed(text, field); };
    m_context.focusChanged = [this](std::optional<int> field) { focusChanged(field); };
    m_context.newPreview = [this] {
        return std::make_unique<OnboardingPreview>(m_services.stateServices);
    };
    m_context.reduceMotion = m_services.reduceMotion && m_services.reduceMotion();
    m_focusWork = WorkItem(m_services.stateServices.scheduler, [this] {
        if (page() != Page::recommendation && page() != Page::practice)
            return;
        m_demo.focusedField = 0;
        m_focusRequested(0);
    });
    m_pageWatch = journey().progress.subscribeDidSet([this](const OnboardingJourney::Progress &old) {
        if (old.page != page())
            pageChanged();
    });
    // Every change of the demos (a page's play button, typing) may start or end what moves.
    m_changeWatch = m_changed.connect([this] { followClock(); });
}

TourFrame::~TourFrame() = default;

void TourFrame::shown()
{
    m_shown = true;
    journey().start();
    configurePreview();
    followClock();
    m_focusWork.schedule(0.12);
}

bool TourFrame::pageMoves() const
{
    const bool still = m_services.reduceMotion && m_services.reduceMotion();
    const bool playing = !still && m_demo.autoDemo && m_demo.demoPlaying;
    switch (page()) {
    case Page::welcome:
        return !still;
    case Page::permissions:
        return true;
    case Page::pause:
        // Its clock runs on while the user types.
        return !m_demo.autoDemo || playing;
    case Page::lessonZones:
    case Page::lessonP:
    case Page::lessonHome:
    case Page::room:
    case Page::follow:
        return playing;
    default:
        return false;
    }
}

void TourFrame::followClock()
{
    if (m_shown && pageMoves()) {
        if (!m_clock.isActive())
            m_clock.start(0.1, [this] { tick(); });
    } else {
        m_clock.stop();
    }
}

void TourFrame::hidden()
{
    m_shown = false;
    m_clock.stop();
    m_focusWork.cancel();
    m_preview.press(std::nullopt, std::nullopt);
    m_state.saveSettings();
    journey().save();
}

void TourFrame::pageChanged()
{
    resetDemo();
    configurePreview();
    m_state.tourSettings().onboardingStep = pageNumber(page());
    m_state.saveSettings();
    m_focusWork.cancel();
    if (m_shown)
        m_focusWork.schedule(0.12);
}

void TourFrame::light(const std::optional<QString> &key, const std::optional<QString> &second)
{
    m_preview.press(key, second);
}

void TourFrame::tick()
{
    followClock(); // reduced motion may have been asked for since
    const Page p = page();
    const bool still = m_services.reduceMotion && m_services.reduceMotion();
    m_context.reduceMotion = still;
    TourDemoState &d = m_demo;

    if (p == Page::welcome) {
        if (still)
            return;
        const int style = d.welcomeDemo.style();
        d.welcomeDemo.advance(TourDemoState::tickMs);
        if (d.welcomeDemo.style() != style)
            configurePreview();
        light(d.welcomeDemo.pressedKey);
        m_changed();
        return;
    }

    // The permission page follows the desktop's answer even while the demos stand still.
    if (p == Page::permissions)
        m_state.refreshPermissions();
    if (p == Page::pause && !d.autoDemo) {
        ++d.ticks;
        m_changed();
        return;
    }
    if (still || (m_services.applicationActive && !m_services.applicationActive()))
        return;
    if (p == Page::permissions) {
        if (!d.permissionPlaying)
            return;
        ++d.ticks;
        // Each frame of the sketch stands for 2 s, and the sequence loops.
        d.permissionFrame = d.elapsedMs() / 2000 % (d.missingApp ? 4 : 3);
        m_changed();
        return;
    }
    if (!d.autoDemo || !d.demoPlaying)
        return;
    ++d.ticks;
    const int ms = d.elapsedMs();
    switch (p) {
    case Page::lessonZones: {
        const QStringList &keys = onboardingFingers().at(std::clamp(d.finger, 0, 7)).keys;
        // Each key of the finger lit for 0.8 s, dark for 0.8 s, walking through its keys.
        if (ms < 650 || ms / 800 % 2 == 1)
            light(std::nullopt);
        else
            light(keys.at(ms / 1600 % keys.size()));
        break;
    }
    case Page::lessonHome: {
        // The pair's first key held, its partner lit beside it.
        const QStringList pair = OnboardingHomeRowDemo::keys(ms);
        if (pair.isEmpty())
            light(std::nullopt);
        else
            light(pair.constFirst(), pair.constLast());
        break;
    }
    case Page::lessonP:
        light(ms / 850 % 2 == 0 ? std::optional<QString>(QStringLiteral("P")) : std::nullopt);
        break;
    case Page::room:
    case Page::follow:
    case Page::pause:
    {
        const OnboardingDemoFrame frame = OnboardingDemoFrame::at(ms, p);
        light(frame.typing ? lastTypedKey(frame.text) : std::nullopt);
        break;
    }
    default:
        // Nothing on this page follows the clock.
        followClock();
        return;
    }
    m_changed();
}

void TourFrame::configurePreview()
{
    const Page p = page();
    m_preview.copyAppearance(m_state,
        OnboardingJourney::isPlacement(p) ? std::optional<bool>(false) : std::nullopt);
    AppState &s = m_preview.state();
    if (p == Page::welcome) {
        switch (m_demo.welcomeDemo.style()) {
        case 0:
            s.keyboardLookSettings().keyboardColorMode = KeyboardColorMode::colored;
            s.keyboardLookSettings().keyboardTheme = KeyboardTheme::light;
            s.keyboardLookSettings().keyboardLook = KeyboardLook::raised3D;
            break;
        case 1:
            s.keyboardLookSettings().keyboardColorMode = KeyboardColorMode::monotone;
            s.keyboardLookSettings().keyboardTheme = KeyboardTheme::dark;
            s.keyboardLookSettings().keyboardLook = KeyboardLook::raised3DTall;
            break;
        default:
            s.keyboardLookSettings().keyboardColorMode = KeyboardColorMode::cutePink;
            s.keyboardLookSettings().keyboardTheme = KeyboardTheme::light;
            s.keyboardLookSettings().keyboardLook = KeyboardLook::raised3D;
            break;
        }
        s.handsAndCoachSettings().showHandsOverlay = true;
    } else if (p == Page::hands || isLessonStep(p)) {
        s.keyboardLookSettings().keyboardColorMode = KeyboardColorMode::colored;
        s.keyboardLookSettings().keyboardTheme = KeyboardTheme::light;
        s.handsAndCoachSettings().showHandsOverlay = true;
        s.overlaySettings().showNumberRow = false;
        s.overlaySettings().showSpaceRow = false;
        s.onboardingHomeRowSpotlight = p == Page::lessonHome;
        if (p == Page::lessonZones)
            s.onboardingSpotlightFingers
                = std::set<Finger> {onboardingFingers().at(std::clamp(m_demo.finger, 0, 7)).finger};
        else if (p == Page::lessonP)
            s.onboardingSpotlightFingers = std::set<Finger> {Finger::rightPinky};
        else
            s.onboardingSpotlightFingers = std::nullopt;
    }
    m_changed();
}

void TourFrame::resetDemo()
{
    m_demo.reset();
    m_preview.press(std::nullopt, std::nullopt);
    m_changed();
}

void TourFrame::typed(const QString &text, int field)
{
    m_demo.autoDemo = false;
    m_demo.writing = true;
    m_demo.lastTyped = m_services.stateServices.scheduler.now();
    if (field == 0)
        m_demo.text = text;
    else
        m_demo.secondText = text;
    if (page() == Page::follow && m_state.placementSettings().followActiveTextField())
        m_demo.boardField = field;
    m_preview.type(lastTypedKey(text));
    m_changed();
}

void TourFrame::focusChanged(std::optional<int> field)
{
    m_demo.focusedField = field;
    if (!field) {
        m_demo.writing = false;
    } else if (!(OnboardingJourney::isPlacement(page()) && m_demo.autoDemo)) {
        // While a placement example plays, focusing its field leaves it playing.
        m_demo.autoDemo = false;
        m_demo.activeField = *field;
        if (page() == Page::follow && m_state.placementSettings().followActiveTextField()
            && m_state.placementSettings().followClickFallback())
            m_demo.boardField = *field;
    }
    m_changed();
}

QString TourFrame::title() const
{
    switch (page()) {
    case Page::welcome:
        return QStringLiteral("Se opp. Skriv videre.");
    case Page::permissions:
        return QStringLiteral("La Fingora hjelpe deg der du skriver.");
    case Page::gaze:
        return QStringLiteral("Hvor havner blikket ditt?");
    case Page::hands:
        return QStringLiteral("Hvordan finner fingrene tastene?");
    case Page::recommendation:
        return m_state.onboardingJourney.profile() == QStringLiteral("flow")
            ? QStringLiteral("En rolig guide i bakgrunnen.")
            : QStringLiteral("Tydelig hjelp, i ditt tempo.");
    case Page::style:
        return QStringLiteral("Gjør det til ditt.");
    case Page::practice:
        return QStringLiteral("Kjenn hvordan det virker.");
    case Page::room:
    case Page::follow:
    case Page::pause:
        return QStringLiteral("Slik passer Fingora inn.");
    case Page::done:
        return QStringLiteral("Dette er ditt Fingora.");
    default:
        return QStringLiteral("Hva er touchskriving?");
    }
}

QString TourFrame::nextTitle() const
{
    switch (page()) {
    case Page::welcome:
        return QStringLiteral("Kom i gang");
    case Page::permissions:
        return QStringLiteral("Tilpass hjelpen");
    case Page::lessonBumps:
        return QStringLiteral("Se mitt startoppsett");
    case Page::recommendation:
        return QStringLiteral("Finn din stil");
    case Page::style:
        return QStringLiteral("Prøv oppsettet");
    case Page::practice:
        return QStringLiteral("Finn riktig plassering");
    case Page::pause:
        return QStringLiteral("Behold oppsettet");
    case Page::done:
        return QStringLiteral("Begynn å bruke Fingora");
    default:
        return QStringLiteral("Neste");
    }
}

bool TourFrame::permissionMode() const
{
    return page() == Page::permissions
        && !(m_state.inputMonitoringGranted() && m_state.accessibilityGranted());
}

void TourFrame::advance()
{
    switch (page()) {
    case Page::done:
        m_state.tourSettings().hasCompletedOnboarding = true;
        journey().dismiss(true);
        m_state.saveSettings();
        if (m_services.onFinish)
            m_services.onFinish(true);
        return;
    case Page::permissions:
        if (!m_state.inputMonitoringGranted() || !m_state.accessibilityGranted())
            return;
        break;
    case Page::lessonBumps:
        fingora::applyRecommendation(m_state);
        break;
    default:
        break;
    }
    journey().next();
}

void TourFrame::back()
{
    if (const auto previous = OnboardingJourney::pageFromRaw(pageNumber(page()) - 1))
        journey().go(*previous);
}

void TourFrame::restart()
{
    journey().restart();
    resetDemo();
    configurePreview();
}

void TourFrame::leaveEarly()
{
    if (m_state.inputMonitoringGranted() && m_state.accessibilityGranted()) {
        journey().dismiss(false);
        m_state.saveSettings();
        if (m_services.onFinish)
            m_services.onFinish(false);
    } else {
        journey().go(Page::permissions);
    }
}

void TourFrame::requestPermission()
{
    const AppPermission permission = m_state.inputMonitoringGranted()
        ? AppPermission::accessibility
        : AppPermission::inputMonitoring;
    if (m_services.permissionRequests)
        // The tour steps back only for a settings window that did open: on a desktop that
        // switches the permission at once, nothing would come up in front of it.
        AppPermissions::requestFromSystem(permission, *m_services.permissionRequests,
            m_services.stateServices.scheduler, m_services.sendWindowBack);
}

} // namespace fingora
