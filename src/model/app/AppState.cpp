#include "model/app/AppState.h"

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
    : GeneralSettings(static_cast<SettingsGroups &>(*this))
    , PracticeSettings(static_cast<SettingsGroups &>(*this))
    , TourSettings(static_cast<SettingsGroups &>(*this))
    , OverlaySettings(static_cast<SettingsGroups &>(*this))
    , ShortcutSettings(static_cast<SettingsGroups &>(*this))
    , PlacementSettings(static_cast<SettingsGroups &>(*this))
    , CounterSettings(static_cast<SettingsGroups &>(*this))
    , InputSettings(static_cast<SettingsGroups &>(*this))
    , HandsAndCoachSettings(static_cast<SettingsGroups &>(*this))
    , KeyboardLookSettings(static_cast<SettingsGroups &>(*this))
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
    , skillGrade(m_defaults, m_scheduler)
    , adaptive(m_scheduler)
    , typingTest(m_defaults, m_scheduler)
    , m_typingBar(live.typedText, m_clipboard)
{
    m_fileOrder = tablesInFileOrder();
    // The interface language starts as saved, before anything watches it.
    SettingsIO io(m_defaults, m_scheduler);
    appLanguage.load(io);
    installReactions();
}

AppState::~AppState() = default;

void AppState::installReactions()
{
    appLanguage.setDidSet([this](const AppLanguage &old) {
        if (appLanguage() == old)
            return;
        // The interface language is the whole program's: a private state keeps its own.
        if (!m_ownedStore)
            L10n::shared().apply(appLanguage());
        rebuildHotkeyMapping();
    });
    requestSaveOnEveryChange();

    whenChanged(autoHideWhenIdle, [this] { showHoverTip(HoverTipKind::autoHide); });
    whenChanged(typingBarMode, [this] { showHoverTip(HoverTipKind::typingBar); });
    whenChanged(handPerFingerColors, [this] { showHoverTip(HoverTipKind::hands); });
    whenChanged(handActiveColorMode, [this] {
        showHoverTip(HoverTipKind::handPress);
        demoPressRipple();
    });
    whenChanged(handPerFingerStyle, [this] { showHoverTip(HoverTipKind::hands); });
    whenChanged(showHandsOverlay, [this] { showHoverTip(HoverTipKind::hands); });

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
    exclusive(handSeeThroughLetters, showPressedKeyOnTop, showLetterOnFingertip);
    exclusive(showPressedKeyOnTop, handSeeThroughLetters, showLetterOnFingertip);
    exclusive(showLetterOnFingertip, handSeeThroughLetters, showPressedKeyOnTop);

    whenChanged(keyboardColorMode, [this] { showHoverTip(HoverTipKind::colorMode); });
    keyboardThemeMode.setDidSet([this](const qint64 &old) {
        applyThemeMode();
        if (keyboardThemeMode() != old)
            showHoverTip(HoverTipKind::theme);
    });
    whenChanged(keyboardLook, [this] { showHoverTip(HoverTipKind::look); });
    whenChanged(keyboardFrameStyle, [this] {
        if (keyboardFrameStyle() != KeyboardFrameStyle::none)
            lastFramedStyle = keyboardFrameStyle();
        showHoverTip(HoverTipKind::look);
        saveSettingsDebounced();
    });
    whenChanged(keyboardBackPanel, [this] { showHoverTip(HoverTipKind::look); });
    // The save is requested before the tip shows.
    whenChanged(glassEngine, [this] {
        saveSettingsDebounced();
        showHoverTip(HoverTipKind::look);
    });
    whenChanged(keyHighlightMode, [this] {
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
    contentLanguage = language;
    PracticeContent::setLatinContentLanguage(language);
    store(contentLanguage);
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
    practiceLevel = level;
    store(practiceLevel);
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

void AppState::setHardMode(bool enabled)
{
    hardMode = enabled;
    store(hardMode);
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
    for (const ExcludedApp &app : excludedApps()) {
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
        return HoverTipContent {KeyboardColorModes::displayName(keyboardColorMode()),
            KeyboardColorModes::tip(keyboardColorMode())};
    case HoverTipKind::theme:
        if (keyboardThemeMode() == 0)
            return HoverTipContent {L("common.auto"), L("theme.tip.auto")};
        if (keyboardTheme() == KeyboardTheme::light)
            return HoverTipContent {L("theme.light"), L("theme.tip.light")};
        return HoverTipContent {L("theme.dark"), L("theme.tip.dark")};
    case HoverTipKind::highlight: {
        QString title;
        switch (keyHighlightMode()) {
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
        return HoverTipContent {title, KeyHighlightModes::tip(keyHighlightMode())};
    }
    case HoverTipKind::hands:
        if (!showHandsOverlay())
            return HoverTipContent {L("pill.noHands"), L("hands.tip.none")};
        if (!handPerFingerColors())
            return HoverTipContent {F("pill.hands", "common.off"), L("hands.tip.plain")};
        if (handPerFingerStyle() == PerFingerStyle::fill)
            return HoverTipContent {F("pill.hands", "perFinger.fill"), L("hands.tip.fill")};
        return HoverTipContent {F("pill.hands", "perFinger.nails"), L("hands.tip.nails")};
    case HoverTipKind::handPress:
        switch (handActiveColorMode()) {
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
        switch (typingBarMode()) {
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
        return HoverTipContent {
            L("pill.autohide"), autoHideWhenIdle() ? L("autohide.tip.on") : L("autohide.tip.off")};
    case HoverTipKind::look:
        switch (keyboardLook()) {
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
    if (keyboardThemeMode() == 2)
        target = KeyboardTheme::light;
    else if (keyboardThemeMode() == 0)
        target = systemIsDark() ? KeyboardTheme::dark : KeyboardTheme::light;
    if (keyboardTheme() != target)
        keyboardTheme = target;
}

// --- Colours ---

Color AppState::customColor(std::optional<Finger> finger) const
{
    if (!finger)
        return Color::gray(0.4);
    const auto it = customFingerColors().constFind(QString::number(Fingers::rawValue(*finger)));
    if (it != customFingerColors().cend()) {
        if (auto c = Color::fromHex(*it))
            return *c;
    }
    return FingerColors::palette()[*finger];
}

Color AppState::customColor(const std::optional<QString> &key, std::optional<Finger> finger) const
{
    if (key) {
        const auto it = customKeyColors().constFind(*key);
        if (it != customKeyColors().cend()) {
            if (auto c = Color::fromHex(*it))
                return *c;
        }
    }
    return customColor(finger);
}

std::optional<Color> AppState::handPerFingerColor(Finger finger) const
{
    return FingerColors::handColor(keyboardColorMode(), finger, customColor(finger));
}

Color AppState::activeFingerColor(Finger finger) const
{
    return FingerColors::activeHandColor(keyboardColorMode(), finger, customColor(finger));
}

// --- Speeds, snoozes, counter look, placement mode ---

qint64 AppState::displayValue(qint64 cpm) const
{
    if (speedUnit() == 0)
        return cpm;
    return static_cast<qint64>(std::round(static_cast<double>(cpm) / 5.0));
}

qint64 AppState::displaySpeed(const KeyStatistics &stats) const
{
    return displayValue(stats.currentCPM());
}

QString AppState::speedUnitLabel() const
{
    if (speedUnit() != 0)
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
    return snoozeRuns(snoozedUntil(), m_scheduler.now());
}

bool AppState::counterIsSnoozed() const
{
    return snoozeRuns(counterSnoozedUntil(), m_scheduler.now());
}

QString AppState::snoozeRemainingText() const
{
    return remainingText(snoozedUntil(), m_scheduler.now());
}

QString AppState::counterSnoozeRemainingText() const
{
    return remainingText(counterSnoozedUntil(), m_scheduler.now());
}

CounterLook AppState::resolvedCounterLook() const
{
    if (counterThemeMode() == 2)
        return counterTheme();
    if (counterThemeMode() == 1)
        return counterFollowLook();
    return CounterLook::dark;
}

std::optional<InputScript> AppState::currentInputScript() const
{
    return LayoutHotkeys::currentInputScript(m_layout);
}

KeyboardForm AppState::effectiveKeyboardForm() const
{
    return KeyboardForms::effective(KeyboardForms::fromOverride(keyboardFormOverride()), m_layout);
}

CounterLook AppState::counterFollowLook() const
{
    const bool light = keyboardTheme() == KeyboardTheme::light;
    switch (keyboardColorMode()) {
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
    if (!followActiveTextField())
        return PlacementMode::fixed;
    return followClickFallback() ? PlacementMode::followClick : PlacementMode::follow;
}

void AppState::setPlacementMode(PlacementMode mode)
{
    const PlacementMode before = placementMode();
    switch (mode) {
    case PlacementMode::follow:
        followActiveTextField = true;
        followClickFallback = false;
        break;
    case PlacementMode::followClick:
        followActiveTextField = true;
        followClickFallback = true;
        break;
    case PlacementMode::fixed:
        followActiveTextField = false;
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
    if (!hubOpen() || !anticipateNextKey())
        return false;
    const bool assists = PracticeLevels::tuning(practiceLevel()).assistsOn;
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
    return guidancePreviewActive() ? highlightStrength() * 0.3 : highlightStrength();
}

double AppState::effectiveFeedbackDuration() const
{
    return guidancePreviewActive() ? std::min(feedbackDuration(), 0.28) : feedbackDuration();
}

bool AppState::effectiveShowFunctionRow() const
{
    const bool compactAllowed = !hubOpen() && !shortcutsOnlyMode();
    return showFunctionRow() && (!compactAllowed || compactLevel() < 1);
}

bool AppState::effectiveShowNumberRow() const
{
    const bool compactAllowed = !hubOpen() && !shortcutsOnlyMode();
    return showNumberRow() && (!compactAllowed || compactLevel() < 2);
}

bool AppState::effectiveShowSpaceRow() const
{
    return showSpaceRow() || shortcutsOnlyMode();
}

Color AppState::effectiveKeyLabelColor() const
{
    if (keyLabelColorMode() == KeyLabelColorMode::custom)
        return keyLabelColorCustom();
    return KeyboardThemes::keyTextColor(keyboardTheme());
}

bool AppState::keyboardHasFrame() const
{
    return keyboardFrameStyle() != KeyboardFrameStyle::none;
}

void AppState::setKeyboardHasFrame(bool framed)
{
    keyboardFrameStyle = framed ? lastFramedStyle : KeyboardFrameStyle::none;
}

bool AppState::supportsFramelessKeyboard() const
{
    return keyboardColorMode() != KeyboardColorMode::rgb;
}

bool AppState::showsKeyboardChassisOptions() const
{
    return KeyboardLooks::isRaised3D(keyboardLook()) && keyboardLook() != KeyboardLook::glass
        && supportsFramelessKeyboard();
}

bool AppState::usesFramelessKeyboard() const
{
    const DisplayMode mode = currentMode();
    return supportsFramelessKeyboard() && keyboardFrameStyle() == KeyboardFrameStyle::none
        && (mode == DisplayMode::colorsOnly || mode == DisplayMode::fingersAndColors
            || mode == DisplayMode::handsOverlay);
}

GlassConfig AppState::glassConfig() const
{
    return GlassConfig {glassEngine(), glassSlabTint(), glassKeyFrost(), glassRim(),
        glassLegibility(), 0.2, 0.2, glassColorTint()};
}

PointerApertureStyle AppState::pointerApertureStyle() const
{
    return PointerApertureStyle {
        pointerHoleDiameter(), pointerHoleFeather(), pointerHoleTransparency()};
}

std::optional<QString> AppState::correctShiftHighlight() const
{
    const auto &event = live.lastKeyEvent();
    if (!live.showFeedback() || !useOppositeShift() || !event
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
    return cjkInputActive() ? fieldFollowGap() + 60.0 : fieldFollowGap();
}

bool AppState::anyPinnedPeriod() const
{
    return pinnedShow1m() || pinnedShow10m() || pinnedShow1h() || pinnedShow7d() || pinnedShow30d();
}

// --- Layout and input source ---

void AppState::rebuildHotkeyMapping()
{
    const ToggleHotkey chord = toggleHotkey();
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

    practice->hardMode = hardMode();
    practice->tempoGate = PracticeLevels::tuning(practiceLevel()).tempoGate;
    adaptive.level = practiceLevel();
    adaptive.hardMode = hardMode();
    fixedText.level = practiceLevel();
    fixedText.hardMode = hardMode();
    arcade.practiceLevel = practiceLevel();
    sushi.practiceLevel = practiceLevel();
    PracticeContent::setLatinContentLanguage(contentLanguage());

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
    if (typingBarMode() == TypingBarMode::off)
        return;
    m_typingBar.apply(event);
}

} // namespace fingora
