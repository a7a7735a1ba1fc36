// The one instantiation of every property type that AppState.h declares extern.

#include "model/app/AppState.h"

#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/practice/PracticeSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "model/tour/TourSettings.h"

namespace fingora {

template class Published<std::optional<SecureInputLock>>;
template class Published<AppLanguage>;
template class Published<DisplayMode>;
template class Published<std::optional<SettingsDeepLink>>;
template class Published<std::optional<std::set<Finger>>>;
template class Published<HubExercise>;
template class Published<PracticeLevel>;
template class Published<ToggleHotkey>;
template class Published<std::optional<AppShortcutProfile>>;
template class Published<std::shared_ptr<const QImage>>;
template class Published<QRectF>;
template class Published<QList<AppPlacementConfig>>;
template class Published<QList<ExcludedApp>>;
template class Published<std::optional<ExcludedApp>>;
template class Published<std::optional<Date>>;
template class Published<TypingBarMode>;
template class Published<Color>;
template class Published<ActiveFingerColorMode>;
template class Published<PerFingerStyle>;
template class Published<KeyboardColorMode>;
template class Published<KeyboardTheme>;
template class Published<KeyLabelColorMode>;
template class Published<KeyboardLook>;
template class Published<KeyboardFrameStyle>;
template class Published<BackPanelStyle>;
template class Published<GlassEngine>;
template class Published<KeyHighlightMode>;
template class Published<HotkeyHintStyle>;
template class Published<QMap<QString, QString>>;
template class Published<QMap<QString, KeyLegend>>;
template class Published<HotkeyMapping>;
template class Published<QHash<QString, QString>>;
template class Published<CounterLook>;
template class Published<KeyFeedbackMode>;
template class Published<std::optional<KeyEvent>>;
template class Published<ActiveModifiers>;
template class Published<QSet<QString>>;
template class Published<OnboardingJourney::Progress>;
template class Published<QList<FallingToken>>;
template class Published<WordGame::Phase>;
template class Published<std::optional<ClearBurst>>;
template class Published<ArcadeEngine::Mode>;
template class Published<std::optional<double>>;
template class Published<QList<SushiPlate>>;
template class Published<std::optional<SushiBurst>>;
template class Published<std::optional<SushiMissPuff>>;
template class Published<std::optional<PracticeDrill>>;
template class Published<FixedTextEngine::Phase>;
template class Published<FixedTextEngine::Mode>;
template class Published<TypingTest::Phase>;
template class Published<std::optional<PracticeLevel>>;
template class Published<QStringList>;
template class Published<AdaptiveEngine::Focus>;
template class Published<std::optional<PracticeEngine::GateMiss>>;
template class Published<QList<int>>;
template class Published<QHash<QString, qint64>>;
template class Published<std::vector<KeyEvent>>;
template class Published<std::optional<AppState::HoverTipKind>>;

} // namespace fingora
