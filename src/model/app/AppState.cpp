#include "model/app/AppState.h"

#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlayContentLayout.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/practice/PracticeSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "model/tour/TourSettings.h"

#include "model/app/DesktopApplicationIds.h"
#include "model/keymodel/DemoKeyLabels.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/LayoutHotkeys.h"
#include "model/keymodel/NativeKeyLabels.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/ScriptKey.h"
#include "model/renderer/FingerColors.h"
#include "platform/ports/Appearance.h"
#include "platform/ports/MemorySettingsStore.h"
#include "platform/ports/SettingsStore.h"
#include "platform/ports/SystemPermissions.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

// The demonstration presses: the right hand's home-row keys J, K, L and Ø.
struct DemoKey {
    std::uint16_t keyCode;
    const char *characters;
};
constexpr DemoKey demoKeys[] = {{38, "j"}, {40, "k"}, {37, "l"}, {41, "ø"}};
constexpr double demoStep = 0.12;
constexpr double demoEnd = 1.08;

// Runs `reaction` after an assignment that changed the value.
template<class T, class F> void whenChanged(Published<T> &property, F reaction)
{
    property.setDidSet([&property, reaction](const T &old) {
        if (property.get() != old)
            reaction();
    });
}

// Fills the first text placeholder ("%@" or "%1$@") of a translated format.
QString withText(QString format, const QString &argument)
{
    for (const char *p : {"%1$@", "%@"}) {
        const qsizetype at = format.indexOf(QLatin1String(p));
        if (at >= 0)
            return format.replace(at, qsizetype(qstrlen(p)), argument);
    }
    return format;
}

// Fills the first integer placeholder ("%d", "%ld", "%lld", optionally positional).
QString withNumber(QString format, qint64 argument)
{
    for (const char *p : {"%1$lld", "%1$ld", "%1$d", "%lld", "%ld", "%d"}) {
        const qsizetype at = format.indexOf(QLatin1String(p));
        if (at >= 0)
            return format.replace(at, qsizetype(qstrlen(p)), QString::number(argument));
    }
    return format;
}

QString tr(const char *key)
{
    return L10n::shared().string(QString::fromLatin1(key));
}

} // namespace

// --- Construction ---

AppState::AppState(const Services &services)
    : AppState(services, nullptr)
{ }

std::unique_ptr<AppState> AppState::makePrivate(const Services &services)
{
    QMap<QString, QVariant> copy;
    for (const QString &key : services.defaults.keys())
        copy.insert(key, services.defaults.object(key));
    return std::unique_ptr<AppState>(
        new AppState(services, std::make_unique<MemorySettingsStore>(std::move(copy))));
}

AppState::AppState(const Services &services, std::unique_ptr<SettingsStore> ownedStore)
    : m_generalSettings(std::make_unique<GeneralSettings>(static_cast<SettingsGroups &>(*this)))
    , m_practiceSettings(std::make_unique<PracticeSettings>(static_cast<SettingsGroups &>(*this)))
    , m_tourSettings(std::make_unique<TourSettings>(static_cast<SettingsGroups &>(*this)))
    , m_overlaySettings(std::make_unique<OverlaySettings>(static_cast<SettingsGroups &>(*this)))
    , m_shortcutSettings(std::make_unique<ShortcutSettings>(static_cast<SettingsGroups &>(*this)))
    , m_placementSettings(std::make_unique<PlacementSettings>(static_cast<SettingsGroups &>(*this)))
    , m_counterSettings(std::make_unique<CounterSettings>(static_cast<SettingsGroups &>(*this)))
    , m_inputSettings(std::make_unique<InputSettings>(static_cast<SettingsGroups &>(*this)))
    , m_handsAndCoachSettings(
          std::make_unique<HandsAndCoachSettings>(static_cast<SettingsGroups &>(*this)))
    , m_keyboardLookSettings(
          std::make_unique<KeyboardLookSettings>(static_cast<SettingsGroups &>(*this)))
    , m_ownedStore(std::move(ownedStore))
    , m_defaults(m_ownedStore ? *m_ownedStore : services.defaults)
    , m_scheduler(services.scheduler)
    , m_permissions(services.permissions)
    , m_clipboard(services.clipboard)
    , m_appearance(services.appearance)
    , m_layout(services.layout)
    , onboardingJourney(m_defaults)
    , keyInputGap(m_permissions.keyInputGap(), &objectWillChange)
    , inputMonitoringGranted(keyInputGap() == KeyInputGap::none, &objectWillChange)
    , accessibilityGranted(m_permissions.accessibilityTrusted(), &objectWillChange)
    , arcade(m_defaults, m_scheduler)
    , sushi(m_defaults, m_scheduler)
    , fixedText(m_defaults, m_scheduler)
    , statistics(m_defaults, m_scheduler)
    , fingerMapping(FingerMapping::norwegian())
    , hotkeyMapping(HotkeyMapping::forCurrentLayout(m_layout), &objectWillChange)
    , keyLabels(LayoutHotkeys::currentKeyLabels(m_layout), &objectWillChange)
    , cjkInputActive(LayoutHotkeys::currentSourceIsCJK(m_layout), &objectWillChange)
    , practice(std::make_shared<PracticeEngine>(m_defaults, m_scheduler))
    , practiceStats(std::make_shared<PracticeStats>(m_defaults, m_scheduler))
    , skillGrade(m_defaults, m_scheduler, *this)
    , adaptive(m_scheduler)
    , typingTest(m_defaults, m_scheduler)
    , m_typingBar(live.typedText, m_clipboard)
{
    m_fileOrder = tablesInFileOrder();
    // The interface language starts as saved, before anything watches it.
    SettingsIO io(m_defaults, m_scheduler);
    generalSettings().appLanguage.load(io);
    installReactions();
}

AppState::~AppState() = default;

void AppState::installReactions()
{
    generalSettings().appLanguage.setDidSet([this](const AppLanguage &old) {
        if (generalSettings().appLanguage() == old)
            return;
        // The interface language is the whole program's: a private state keeps its own.
        if (!m_ownedStore)
            L10n::shared().apply(generalSettings().appLanguage());
        rebuildHotkeyMapping();
    });
    requestSaveOnEveryChange();

    whenChanged(
        overlaySettings().autoHideWhenIdle, [this] { showHoverTip(HoverTipKind::autoHide); });
    whenChanged(inputSettings().typingBarMode, [this] { showHoverTip(HoverTipKind::typingBar); });
    whenChanged(
        handsAndCoachSettings().handPerFingerColors, [this] { showHoverTip(HoverTipKind::hands); });
    whenChanged(handsAndCoachSettings().handActiveColorMode, [this] {
        showHoverTip(HoverTipKind::handPress);
        demoPressRipple();
    });
    whenChanged(
        handsAndCoachSettings().handPerFingerStyle, [this] { showHoverTip(HoverTipKind::hands); });
    whenChanged(
        handsAndCoachSettings().showHandsOverlay, [this] { showHoverTip(HoverTipKind::hands); });

    // The three hand letter options exclude each other; all three may be off.
    const auto exclusive
        = [](Published<bool> &self, Published<bool> &first, Published<bool> &second) {
              self.setDidSet([&self, &first, &second](const bool &) {
                  if (!self())
                      return;
                  if (first())
                      first = false;
                  if (second())
                      second = false;
              });
          };
    exclusive(handsAndCoachSettings().handSeeThroughLetters,
        handsAndCoachSettings().showPressedKeyOnTop, handsAndCoachSettings().showLetterOnFingertip);
    exclusive(handsAndCoachSettings().showPressedKeyOnTop,
        handsAndCoachSettings().handSeeThroughLetters,
        handsAndCoachSettings().showLetterOnFingertip);
    exclusive(handsAndCoachSettings().showLetterOnFingertip,
        handsAndCoachSettings().handSeeThroughLetters, handsAndCoachSettings().showPressedKeyOnTop);

    whenChanged(keyboardLookSettings().keyboardColorMode,
        [this] { showHoverTip(HoverTipKind::colorMode); });
    keyboardLookSettings().keyboardThemeMode.setDidSet([this](const qint64 &old) {
        applyThemeMode();
        if (keyboardLookSettings().keyboardThemeMode() != old)
            showHoverTip(HoverTipKind::theme);
    });
    whenChanged(keyboardLookSettings().keyboardLook, [this] { showHoverTip(HoverTipKind::look); });
    whenChanged(keyboardLookSettings().keyboardFrameStyle, [this] {
        if (keyboardLookSettings().keyboardFrameStyle() != KeyboardFrameStyle::none)
            keyboardLookSettings().lastFramedStyle = keyboardLookSettings().keyboardFrameStyle();
        showHoverTip(HoverTipKind::look);
        saveSettingsDebounced();
    });
    whenChanged(
        keyboardLookSettings().keyboardBackPanel, [this] { showHoverTip(HoverTipKind::look); });
    // The save is requested before the tip shows.
    whenChanged(keyboardLookSettings().glassEngine, [this] {
        saveSettingsDebounced();
        showHoverTip(HoverTipKind::look);
    });
    whenChanged(keyboardLookSettings().keyHighlightMode, [this] {
        showHoverTip(HoverTipKind::highlight);
        demoPressRipple();
    });
}

// --- Permissions and practice setters ---

void AppState::refreshPermissions()
{
    const KeyInputGap gap = m_permissions.keyInputGap();
    const bool input = gap == KeyInputGap::none;
    const bool accessibility = m_permissions.accessibilityTrusted();
    // The reason first: whoever watches the grant finds it already told.
    if (keyInputGap() != gap)
        keyInputGap = gap;
    if (inputMonitoringGranted() != input)
        inputMonitoringGranted = input;
    if (accessibilityGranted() != accessibility)
        accessibilityGranted = accessibility;
}

void AppState::setContentLanguage(const QString &language)
{
    practiceSettings().contentLanguage = language;
    PracticeContent::setLatinContentLanguage(language);
    store(practiceSettings().contentLanguage);
    const auto script = LayoutHotkeys::currentInputScript(m_layout);
    const auto flavor = LayoutHotkeys::currentCJKLatinFlavor(m_layout);
    practice->reload(script, flavor);
    adaptive.reload(script, flavor);
    fixedText.reload(script, flavor);
    arcade.reload(script, flavor);
    sushi.reload(script, flavor);
}

void AppState::setPracticeLevel(PracticeLevel level)
{
    practiceSettings().practiceLevel = level;
    store(practiceSettings().practiceLevel);
    practice->tempoGate = PracticeLevels::tuning(level).tempoGate;
    adaptive.level = level;
    fixedText.level = level;
    arcade.practiceLevel = level;
    sushi.practiceLevel = level;
    // A running game keeps its word pool; the ladder keeps its line.
    const auto script = LayoutHotkeys::currentInputScript(m_layout);
    const auto flavor = LayoutHotkeys::currentCJKLatinFlavor(m_layout);
    adaptive.reload(script, flavor);
    fixedText.reload(script, flavor);
    if (arcade.phase() != ArcadeEngine::Phase::playing)
        arcade.reload(script, flavor);
    if (sushi.phase() != SushiEngine::Phase::playing)
        sushi.reload(script, flavor);
}

void AppState::gradePromoted(PracticeLevel level)
{
    setPracticeLevel(level);
}

bool AppState::isHubVisible() const
{
    return hubOpen();
}

void AppState::setHardMode(bool enabled)
{
    practiceSettings().hardMode = enabled;
    store(practiceSettings().hardMode);
    practice->hardMode = enabled;
    adaptive.hardMode = enabled;
    fixedText.hardMode = enabled;
}

// --- Tool inference and the active application profile ---

void AppState::noteKeyForToolInference(const QString &normalizedKey, ActiveModifiers modifiers)
{
    if (!modifiers.isEmpty() || !activeAppProfile())
        return;
    const auto &shortcuts = activeAppProfile()->toolShortcuts;
    const auto it = shortcuts.constFind(normalizedKey);
    if (it == shortcuts.cend())
        return;
    if (inferredToolKey() != *it)
        inferredToolKey = *it;
}

void AppState::selectToolFocus(const std::optional<QString> &id)
{
    if (!id) {
        selectedToolFocusKey = std::nullopt;
        return;
    }
    if (!activeAppProfile() || !activeAppProfile()->toolFocusMode(id))
        return;
    selectedToolFocusKey = id;
}

void AppState::clearActiveAppProfile()
{
    if (!activeAppProfile())
        return;
    activeAppProfile = std::nullopt;
    activeAppIcon = nullptr;
    inferredToolKey = std::nullopt;
    selectedToolFocusKey = std::nullopt;
}

std::optional<ExcludedApp> AppState::excludedApp(const std::optional<QString> &bundleId) const
{
    if (!bundleId)
        return std::nullopt;
    for (const ExcludedApp &app : overlaySettings().excludedApps()) {
        if (DesktopApplicationIds::sameApplication(app.appId, *bundleId))
            return app;
    }
    return std::nullopt;
}

// --- Hover tips and the demonstration ripple ---

void AppState::showHoverTip(HoverTipKind kind)
{
    if (!hoverTipsArmed)
        return;
    m_hoverTipHideWork.cancel();
    hoverTipKind = kind;
    m_hoverTipHideWork = WorkItem(m_scheduler, [this] { hoverTipKind = std::nullopt; });
    m_hoverTipHideWork.schedule(hoverTipSeconds);
}

void AppState::demoPressRipple()
{
    if (!hoverTipsArmed)
        return;
    m_demoRippleWork.cancel();
    live.showFeedback = true;
    std::weak_ptr<bool> alive = m_alive;
    for (int i = 0; i < 4; ++i) {
        const DemoKey key = demoKeys[i];
        m_scheduler.startTimer(i * demoStep, [this, alive, key] {
            if (!alive.lock())
                return;
            live.lastKeyEvent = KeyEvent::make(
                key.keyCode, QString::fromUtf8(key.characters), KeyModifiers {}, m_scheduler.now());
        });
    }
    m_demoRippleWork = WorkItem(m_scheduler, [this] { live.showFeedback = false; });
    m_demoRippleWork.schedule(demoEnd);
}

std::optional<AppState::HoverTipContent> AppState::hoverTipContent() const
{
    if (!hoverTipKind())
        return std::nullopt;
    const auto L = [](const char *key) { return tr(key); };
    const auto F = [](const char *format, const char *argument) {
        return withText(tr(format), tr(argument));
    };
    switch (*hoverTipKind()) {
    case HoverTipKind::colorMode:
        return HoverTipContent {
            KeyboardColorModes::displayName(keyboardLookSettings().keyboardColorMode()),
            KeyboardColorModes::tip(keyboardLookSettings().keyboardColorMode())};
    case HoverTipKind::theme:
        if (keyboardLookSettings().keyboardThemeMode() == 0)
            return HoverTipContent {L("common.auto"), L("theme.tip.auto")};
        if (keyboardLookSettings().keyboardTheme() == KeyboardTheme::light)
            return HoverTipContent {L("theme.light"), L("theme.tip.light")};
        return HoverTipContent {L("theme.dark"), L("theme.tip.dark")};
    case HoverTipKind::highlight: {
        QString title;
        switch (keyboardLookSettings().keyHighlightMode()) {
        case KeyHighlightMode::off:
            title = QStringLiteral("Av");
            break;
        case KeyHighlightMode::glow:
            title = QStringLiteral("Lett glød");
            break;
        case KeyHighlightMode::finger:
            title = QStringLiteral("Fingerfarge");
            break;
        case KeyHighlightMode::custom:
            title = QStringLiteral("Egen farge");
            break;
        }
        return HoverTipContent {
            title, KeyHighlightModes::tip(keyboardLookSettings().keyHighlightMode())};
    }
    case HoverTipKind::hands:
        if (!handsAndCoachSettings().showHandsOverlay())
            return HoverTipContent {L("pill.noHands"), L("hands.tip.none")};
        if (!handsAndCoachSettings().handPerFingerColors())
            return HoverTipContent {F("pill.hands", "common.off"), L("hands.tip.plain")};
        if (handsAndCoachSettings().handPerFingerStyle() == PerFingerStyle::fill)
            return HoverTipContent {F("pill.hands", "perFinger.fill"), L("hands.tip.fill")};
        return HoverTipContent {F("pill.hands", "perFinger.nails"), L("hands.tip.nails")};
    case HoverTipKind::handPress:
        switch (handsAndCoachSettings().handActiveColorMode()) {
        case ActiveFingerColorMode::off:
            return HoverTipContent {F("pill.pressColor", "common.off"), L("presscolor.tip.off")};
        case ActiveFingerColorMode::finger:
            return HoverTipContent {
                F("pill.pressColor", "common.fingerColor"), L("presscolor.tip.finger")};
        case ActiveFingerColorMode::custom:
            return HoverTipContent {
                F("pill.pressColor", "common.customColor"), L("presscolor.tip.custom")};
        }
        break;
    case HoverTipKind::typingBar:
        switch (inputSettings().typingBarMode()) {
        case TypingBarMode::off:
            return HoverTipContent {F("pill.field", "common.off"), L("field.tip.off")};
        case TypingBarMode::aboveKeyboard:
            return HoverTipContent {F("pill.field", "typingbar.above"), L("field.tip.above")};
        case TypingBarMode::overlayOnKeyboard:
            return HoverTipContent {F("pill.field", "typingbar.onKeys"), L("field.tip.onKeys")};
        }
        break;
    case HoverTipKind::placement:
        switch (placementMode()) {
        case PlacementMode::follow:
            return HoverTipContent {L("placement.follow"), L("placement.tip.follow")};
        case PlacementMode::followClick:
            return HoverTipContent {L("placement.followClick"), L("placement.tip.followClick")};
        case PlacementMode::fixed:
            return HoverTipContent {L("placement.fixed"), L("placement.tip.fixed")};
        }
        break;
    case HoverTipKind::autoHide:
        return HoverTipContent {L("pill.autohide"),
            overlaySettings().autoHideWhenIdle() ? L("autohide.tip.on") : L("autohide.tip.off")};
    case HoverTipKind::look:
        switch (keyboardLookSettings().keyboardLook()) {
        case KeyboardLook::flat:
            return HoverTipContent {
                QStringLiteral("Flatt"), QStringLiteral("Flate taster uten dybde.")};
        case KeyboardLook::raised3D:
            return HoverTipContent {QStringLiteral("3D"),
                QStringLiteral("Opphøyde taster med dybde. Velg ramme og bakpanel separat.")};
        case KeyboardLook::raised3DTall:
            return HoverTipContent {QStringLiteral("3D Høy"),
                QStringLiteral("Som 3D, men med ekstra høye taster. Velg "
                               "ramme og bakpanel separat.")};
        case KeyboardLook::glass:
            return HoverTipContent {QStringLiteral("Glass"),
                QStringLiteral("Gjennomskinnelige glasstaster som bryter skrivebordet bak.")};
        }
        break;
    }
    return std::nullopt;
}

// --- Theme ---

bool AppState::systemIsDark() const
{
    return m_appearance.systemIsDark();
}

void AppState::applyThemeMode()
{
    KeyboardTheme target = KeyboardTheme::dark;
    if (keyboardLookSettings().keyboardThemeMode() == 2)
        target = KeyboardTheme::light;
    else if (keyboardLookSettings().keyboardThemeMode() == 0)
        target = systemIsDark() ? KeyboardTheme::dark : KeyboardTheme::light;
    if (keyboardLookSettings().keyboardTheme() != target)
        keyboardLookSettings().keyboardTheme = target;
}

// --- Colours ---

Color AppState::customColor(std::optional<Finger> finger) const
{
    if (!finger)
        return Color::gray(0.4);
    const auto it = keyboardLookSettings().customFingerColors().constFind(
        QString::number(Fingers::rawValue(*finger)));
    if (it != keyboardLookSettings().customFingerColors().cend()) {
        if (auto c = Color::fromHex(*it))
            return *c;
    }
    return FingerColors::palette()[*finger];
}

Color AppState::customColor(const std::optional<QString> &key, std::optional<Finger> finger) const
{
    if (key) {
        const auto it = keyboardLookSettings().customKeyColors().constFind(*key);
        if (it != keyboardLookSettings().customKeyColors().cend()) {
            if (auto c = Color::fromHex(*it))
                return *c;
        }
    }
    return customColor(finger);
}

std::optional<Color> AppState::handPerFingerColor(Finger finger) const
{
    return FingerColors::handColor(
        keyboardLookSettings().keyboardColorMode(), finger, customColor(finger));
}

Color AppState::activeFingerColor(Finger finger) const
{
    return FingerColors::activeHandColor(
        keyboardLookSettings().keyboardColorMode(), finger, customColor(finger));
}

// --- Speeds, snoozes, counter look, placement mode ---

qint64 AppState::displayValue(qint64 cpm) const
{
    if (counterSettings().speedUnit() == 0)
        return cpm;
    return static_cast<qint64>(std::round(static_cast<double>(cpm) / 5.0));
}

qint64 AppState::displaySpeed(const KeyStatistics &stats) const
{
    return displayValue(stats.currentCPM());
}

QString AppState::speedUnitLabel() const
{
    if (counterSettings().speedUnit() != 0)
        return tr("wpm.unitShort");
    switch (LayoutHotkeys::currentInputScript(m_layout).value_or(InputScript::zhuyin)) {
    case InputScript::hangul:
        return QStringLiteral("타수");
    case InputScript::kana:
        return QStringLiteral("打/分");
    case InputScript::zhuyin:
        break;
    }
    if (LayoutHotkeys::currentCJKLatinFlavor(m_layout) == CJKLatinFlavor::pinyin)
        return QStringLiteral("击/分");
    return tr("cpm.unitShort");
}

namespace {

bool snoozeRuns(const std::optional<Date> &until, Date now)
{
    return until && *until > now;
}

QString remainingText(const std::optional<Date> &until, Date now)
{
    if (!snoozeRuns(until, now))
        return QString();
    const double seconds = until->timeIntervalSince(now);
    if (seconds >= 18000.0) {
        const auto ms = static_cast<qint64>(std::llround(until->secondsSince1970 * 1000.0));
        const QString clock
            = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("HH:mm"));
        return withText(tr("snooze.remaining.until"), clock);
    }
    const qint64 minutes = std::max<qint64>(1, std::llround(seconds / 60.0));
    return withNumber(tr("snooze.remaining.minutes"), minutes);
}

} // namespace

bool AppState::isSnoozed() const
{
    return snoozeRuns(overlaySettings().snoozedUntil(), m_scheduler.now());
}

bool AppState::counterIsSnoozed() const
{
    return snoozeRuns(counterSettings().counterSnoozedUntil(), m_scheduler.now());
}

QString AppState::snoozeRemainingText() const
{
    return remainingText(overlaySettings().snoozedUntil(), m_scheduler.now());
}

QString AppState::counterSnoozeRemainingText() const
{
    return remainingText(counterSettings().counterSnoozedUntil(), m_scheduler.now());
}

CounterLook AppState::resolvedCounterLook() const
{
    if (counterSettings().counterThemeMode() == 2)
        return counterSettings().counterTheme();
    if (counterSettings().counterThemeMode() == 1)
        return counterFollowLook();
    return CounterLook::dark;
}

std::optional<InputScript> AppState::currentInputScript() const
{
    return LayoutHotkeys::currentInputScript(m_layout);
}

KeyboardForm AppState::effectiveKeyboardForm() const
{
    return KeyboardForms::effective(
        KeyboardForms::fromOverride(keyboardLookSettings().keyboardFormOverride()), m_layout);
}

CounterLook AppState::counterFollowLook() const
{
    const bool light = keyboardLookSettings().keyboardTheme() == KeyboardTheme::light;
    switch (keyboardLookSettings().keyboardColorMode()) {
    case KeyboardColorMode::colored:
        return light ? CounterLook::coloredLight : CounterLook::colored;
    case KeyboardColorMode::rgb:
        return CounterLook::rgb;
    case KeyboardColorMode::cutePink:
        return CounterLook::cutePink;
    case KeyboardColorMode::minimal:
    case KeyboardColorMode::monotone:
    case KeyboardColorMode::custom:
        break;
    }
    return light ? CounterLook::light : CounterLook::dark;
}

PlacementMode AppState::placementMode() const
{
    if (!placementSettings().followActiveTextField())
        return PlacementMode::fixed;
    return placementSettings().followClickFallback() ? PlacementMode::followClick
                                                     : PlacementMode::follow;
}

void AppState::setPlacementMode(PlacementMode mode)
{
    const PlacementMode before = placementMode();
    switch (mode) {
    case PlacementMode::follow:
        placementSettings().followActiveTextField = true;
        placementSettings().followClickFallback = false;
        break;
    case PlacementMode::followClick:
        placementSettings().followActiveTextField = true;
        placementSettings().followClickFallback = true;
        break;
    case PlacementMode::fixed:
        placementSettings().followActiveTextField = false;
        break;
    }
    if (before != mode)
        showHoverTip(HoverTipKind::placement);
}

// --- Derived settings ---

bool AppState::ladderGuidanceActive() const
{
    return hubOpen() && hubExercise() == HubExercise::ladder && !ladderOnMap();
}

bool AppState::adaptiveGuidanceActive() const
{
    return hubOpen() && hubExercise() == HubExercise::adaptive;
}

bool AppState::fixedTextGuidanceActive() const
{
    return hubOpen() && hubExercise() == HubExercise::fixedText;
}

bool AppState::guidancePreviewActive() const
{
    if (!hubOpen() || !handsAndCoachSettings().anticipateNextKey())
        return false;
    const bool assists = PracticeLevels::tuning(practiceSettings().practiceLevel()).assistsOn;
    switch (hubExercise()) {
    case HubExercise::arcade:
    case HubExercise::sushi:
    case HubExercise::fixedText:
        return true;
    case HubExercise::adaptive:
        return assists;
    case HubExercise::ladder:
        return assists && !ladderOnMap();
    case HubExercise::chooser:
    case HubExercise::timed:
    case HubExercise::insights:
        break;
    }
    return false;
}

double AppState::effectiveHighlightStrength() const
{
    return guidancePreviewActive() ? overlaySettings().highlightStrength() * 0.3
                                   : overlaySettings().highlightStrength();
}

double AppState::effectiveFeedbackDuration() const
{
    return guidancePreviewActive() ? std::min(overlaySettings().feedbackDuration(), 0.28)
                                   : overlaySettings().feedbackDuration();
}

bool AppState::effectiveShowFunctionRow() const
{
    const bool compactAllowed = !hubOpen() && !shortcutSettings().shortcutsOnlyMode();
    return overlaySettings().showFunctionRow() && (!compactAllowed || compactLevel() < 1);
}

bool AppState::effectiveShowNumberRow() const
{
    const bool compactAllowed = !hubOpen() && !shortcutSettings().shortcutsOnlyMode();
    return overlaySettings().showNumberRow() && (!compactAllowed || compactLevel() < 2);
}

bool AppState::effectiveShowSpaceRow() const
{
    return overlaySettings().showSpaceRow() || shortcutSettings().shortcutsOnlyMode();
}

Color AppState::effectiveKeyLabelColor() const
{
    if (keyboardLookSettings().keyLabelColorMode() == KeyLabelColorMode::custom)
        return keyboardLookSettings().keyLabelColorCustom();
    return KeyboardThemes::keyTextColor(keyboardLookSettings().keyboardTheme());
}

bool AppState::keyboardHasFrame() const
{
    return keyboardLookSettings().keyboardFrameStyle() != KeyboardFrameStyle::none;
}

void AppState::setKeyboardHasFrame(bool framed)
{
    keyboardLookSettings().keyboardFrameStyle
        = framed ? keyboardLookSettings().lastFramedStyle : KeyboardFrameStyle::none;
}

bool AppState::supportsFramelessKeyboard() const
{
    return keyboardLookSettings().keyboardColorMode() != KeyboardColorMode::rgb;
}

bool AppState::showsKeyboardChassisOptions() const
{
    return KeyboardLooks::isRaised3D(keyboardLookSettings().keyboardLook())
        && keyboardLookSettings().keyboardLook() != KeyboardLook::glass
        && supportsFramelessKeyboard();
}

bool AppState::usesFramelessKeyboard() const
{
    const DisplayMode mode = overlaySettings().currentMode();
    return supportsFramelessKeyboard()
        && keyboardLookSettings().keyboardFrameStyle() == KeyboardFrameStyle::none
        && (mode == DisplayMode::colorsOnly || mode == DisplayMode::fingersAndColors
            || mode == DisplayMode::handsOverlay);
}

GlassConfig AppState::glassConfig() const
{
    return GlassConfig {keyboardLookSettings().glassEngine(),
        keyboardLookSettings().glassSlabTint(), keyboardLookSettings().glassKeyFrost(),
        keyboardLookSettings().glassRim(), keyboardLookSettings().glassLegibility(), 0.2, 0.2,
        keyboardLookSettings().glassColorTint()};
}

double AppState::shownOverlayScale() const
{
    return OverlayContentLayout::shownScale(overlaySettings().overlayScale(), overlayScaleLimit());
}

PointerApertureStyle AppState::pointerApertureStyle() const
{
    return PointerApertureStyle {overlaySettings().pointerHoleDiameter(),
        overlaySettings().pointerHoleFeather(), overlaySettings().pointerHoleTransparency()};
}

std::optional<QString> AppState::correctShiftHighlight() const
{
    const auto &event = live.lastKeyEvent();
    if (!live.showFeedback() || !overlaySettings().useOppositeShift() || !event
        || !event->modifiers.contains(KeyModifiers::shift))
        return std::nullopt;
    const QString name = event->physicalKey();
    if (TypingBarEditor::characterCount(name) != 1)
        return std::nullopt;
    const auto finger = fingerMapping.finger(name);
    if (!finger)
        return std::nullopt;
    if (Fingers::hand(*finger) == Hand::left)
        return QStringLiteral("SHIFT_R");
    if (*finger == Finger::rightThumb)
        return std::nullopt;
    return QStringLiteral("SHIFT_L");
}

double AppState::effectiveFieldFollowGap() const
{
    return cjkInputActive() ? placementSettings().fieldFollowGap() + 60.0
                            : placementSettings().fieldFollowGap();
}

bool AppState::anyPinnedPeriod() const
{
    return counterSettings().pinnedShow1m() || counterSettings().pinnedShow10m()
        || counterSettings().pinnedShow1h() || counterSettings().pinnedShow7d()
        || counterSettings().pinnedShow30d();
}

// --- Layout and input source ---

void AppState::rebuildHotkeyMapping()
{
    const ToggleHotkey chord = shortcutSettings().toggleHotkey();
    hotkeyMapping = HotkeyMapping::forCurrentLayout(m_layout).adding(
        L10n::shared().string(QStringLiteral("hotkey.hideKeyboard")),
        ToggleHotkeys::rawValue(chord) < 2 ? QStringLiteral("K") : QStringLiteral("O"),
        ToggleHotkeys::activeModifiers(chord));
    cjkInputActive = LayoutHotkeys::currentSourceIsCJK(m_layout);

    const std::optional<InputScript> script = LayoutHotkeys::currentInputScript(m_layout);
    const bool hangul = script == InputScript::hangul;
    statistics.hangulActive = hangul;
    practice->hangulActive = hangul;
    fixedText.hangulActive = hangul;
    adaptive.hangulActive = hangul;
    typingTest.hangulActive = hangul;

    practice->hardMode = practiceSettings().hardMode();
    practice->tempoGate = PracticeLevels::tuning(practiceSettings().practiceLevel()).tempoGate;
    adaptive.level = practiceSettings().practiceLevel();
    adaptive.hardMode = practiceSettings().hardMode();
    fixedText.level = practiceSettings().practiceLevel();
    fixedText.hardMode = practiceSettings().hardMode();
    arcade.practiceLevel = practiceSettings().practiceLevel();
    sushi.practiceLevel = practiceSettings().practiceLevel();
    PracticeContent::setLatinContentLanguage(practiceSettings().contentLanguage());

    QHash<QString, QString> labels = LayoutHotkeys::currentKeyLabels(m_layout);
    if (script) {
        // Where both have a legend, the native script's wins.
        const NativeKeyLabels::Table &native = NativeKeyLabels::labels(*script);
        for (auto it = native.cbegin(); it != native.cend(); ++it)
            labels.insert(it.key(), it.value());
    }
    const bool differ = labels != keyLabels();
    keyLabels = labels;
    DemoKeyLabels::setCurrent(labels);
    if (differ)
        keycapsPulseToken = keycapsPulseToken() + 1;

    // Every engine reloads, a running game included.
    practice->reload(script, LayoutHotkeys::currentCJKLatinFlavor(m_layout));
    arcade.reload(script, LayoutHotkeys::currentCJKLatinFlavor(m_layout));
    sushi.reload(script, LayoutHotkeys::currentCJKLatinFlavor(m_layout));
    fixedText.reload(script, LayoutHotkeys::currentCJKLatinFlavor(m_layout));
    adaptive.reload(script, LayoutHotkeys::currentCJKLatinFlavor(m_layout));

    const QString scriptKey = ScriptKey::of(script, LayoutHotkeys::currentCJKLatinFlavor(m_layout));
    practiceStats->currentScriptKey = scriptKey;
    skillGrade.reload(scriptKey);
}

// --- Typing bar ---

void AppState::appendToTypingBar(const KeyEvent &event)
{
    if (inputSettings().typingBarMode() == TypingBarMode::off)
        return;
    m_typingBar.apply(event);
}

} // namespace fingora
