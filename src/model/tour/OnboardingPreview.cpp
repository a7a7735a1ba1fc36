#include "model/tour/OnboardingPreview.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"

namespace fingora {

OnboardingPreview::OnboardingPreview(const AppState::Services &services)
    : m_state(AppState::makePrivate(services))
    , m_scheduler(services.scheduler)
{
    AppState &s = *m_state;
    s.onboardingKeepsHomeFingers = true;
    s.keyboardLookSettings().keyboardTheme = KeyboardTheme::light;
    s.overlaySettings().showNumberRow = false;
    s.overlaySettings().showSpaceRow = false;
    s.overlaySettings().showFunctionRow = false;
    s.handsAndCoachSettings().showHandsOverlay = true;
    s.handsAndCoachSettings().handPerFingerColors = true;
    s.handsAndCoachSettings().handPerFingerStyle = PerFingerStyle::circle;
    s.keyboardLookSettings().keyboardLook = KeyboardLook::raised3D;
    s.inputSettings().typingBarMode = TypingBarMode::off;
}

const QHash<QString, std::uint16_t> &OnboardingPreview::keys()
{
    static const QHash<QString, std::uint16_t> table = {
        {QStringLiteral("A"), 0}, {QStringLiteral("S"), 1}, {QStringLiteral("D"), 2},
        {QStringLiteral("F"), 3}, {QStringLiteral("G"), 5}, {QStringLiteral("H"), 4},
        {QStringLiteral("J"), 38}, {QStringLiteral("K"), 40}, {QStringLiteral("L"), 37},
        {QStringLiteral("Ø"), 41}, {QStringLiteral("Q"), 12}, {QStringLiteral("W"), 13},
        {QStringLiteral("E"), 14}, {QStringLiteral("R"), 15}, {QStringLiteral("T"), 17},
        {QStringLiteral("Y"), 16}, {QStringLiteral("U"), 32}, {QStringLiteral("I"), 34},
        {QStringLiteral("O"), 31}, {QStringLiteral("P"), 35}, {QStringLiteral("Å"), 33},
        {QStringLiteral("Æ"), 39}, {QStringLiteral("Z"), 6}, {QStringLiteral("X"), 7},
        {QStringLiteral("C"), 8}, {QStringLiteral("V"), 9}, {QStringLiteral("B"), 11},
        {QStringLiteral("N"), 45}, {QStringLiteral("M"), 46}, {QStringLiteral(","), 43},
        {QStringLiteral("."), 47}, {QStringLiteral("-"), 44}, {QStringLiteral("<"), 50},
        {QStringLiteral(" "), 49},
    };
    return table;
}

void OnboardingPreview::copyAppearance(const AppState &source, std::optional<bool> hands)
{
    AppState &s = *m_state;
    s.keyboardLookSettings().keyboardColorMode = source.keyboardLookSettings().keyboardColorMode();
    s.keyboardLookSettings().keyboardLook = source.keyboardLookSettings().keyboardLook();
    s.keyboardLookSettings().keyboardTheme = source.keyboardLookSettings().keyboardTheme();
    s.overlaySettings().showNumberRow = source.overlaySettings().showNumberRow();
    s.overlaySettings().showSpaceRow = source.overlaySettings().showSpaceRow();
    s.handsAndCoachSettings().showHandsOverlay
        = hands.value_or(source.handsAndCoachSettings().showHandsOverlay());
    s.keyLabels = source.keyLabels();
    s.overlaySettings().feedbackDuration = source.overlaySettings().feedbackDuration();
    s.onboardingSpotlightFingers = std::nullopt;
    s.onboardingHomeRowSpotlight = false;
}

void OnboardingPreview::press(
    const std::optional<QString> &key, const std::optional<QString> &secondaryKey)
{
    m_feedbackWork.cancel();
    AppState &s = *m_state;
    // Equal values are not written again, so the keyboard does not redraw for nothing.
    if (s.onboardingSecondaryKey() != secondaryKey)
        s.onboardingSecondaryKey = secondaryKey;
    const auto code = key ? keys().constFind(key->toUpper()) : keys().constEnd();
    if (code != keys().constEnd()) {
        s.live.lastKeyEvent
            = KeyEvent::make(*code, key->toLower(), KeyModifiers {}, m_scheduler.now(), false);
        s.live.showFeedback = true;
    } else {
        s.live.showFeedback = false;
    }
}

void OnboardingPreview::type(const std::optional<QString> &key)
{
    press(key, std::nullopt);
    AppState &s = *m_state;
    if (!s.live.showFeedback() || !s.live.lastKeyEvent())
        return;
    const QUuid shown = s.live.lastKeyEvent()->id;
    // The work item dies with the preview, so a release never reaches a sandbox that is gone.
    m_feedbackWork = WorkItem(m_scheduler, [this, shown] {
        AppState &state = *m_state;
        if (state.live.lastKeyEvent() && state.live.lastKeyEvent()->id == shown)
            state.live.showFeedback = false;
    });
    m_feedbackWork.schedule(s.effectiveFeedbackDuration());
}

} // namespace fingora
