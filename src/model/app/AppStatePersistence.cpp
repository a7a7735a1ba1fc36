// Saving and loading the settings: every key written together in a fixed order, read back in
// its own order with the conversions, clamps and migrations of older stored forms.

#include "model/app/AppState.h"
#include "model/app/DesktopApplicationIds.h"

#include "model/keymodel/L10n.h"
#include "model/practice/PracticeContent.h"
#include "platform/ports/SettingsStore.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>
#include <type_traits>

namespace fingora {

namespace {

const QString kAdaptiveFadeFlag = QStringLiteral("adaptiveFadeModeV2");
const QString kSeededBrowsersFlag = QStringLiteral("didRemoveSeededBrowsers");
const QString kTemplatePanelColor = QStringLiteral("#1F1F24");

// Typed reads as the store converts a value of another kind: false, 0 or 0.0 when nothing
// sensible can be read, and for a missing key.
bool convertedBool(const QVariant &v)
{
    switch (storeKindOf(v).value_or(StoreKind::Data)) {
    case StoreKind::Bool:
        return v.toBool();
    case StoreKind::Integer:
        return v.toLongLong() != 0;
    case StoreKind::Double:
        return v.toDouble() != 0.0;
    case StoreKind::String: {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("yes") || s == QLatin1String("true"))
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    default:
        return false;
    }
}

qint64 truncated(double d)
{
    if (!std::isfinite(d))
        return 0;
    constexpr double limit = 9.2e18;
    return static_cast<qint64>(std::clamp(d, -limit, limit));
}

qint64 convertedInteger(const QVariant &v)
{
    switch (storeKindOf(v).value_or(StoreKind::Data)) {
    case StoreKind::Bool:
        return v.toBool() ? 1 : 0;
    case StoreKind::Integer:
        return v.toLongLong();
    case StoreKind::Double:
        return truncated(v.toDouble());
    case StoreKind::String: {
        bool ok = false;
        const QString s = v.toString().trimmed();
        if (const qint64 i = s.toLongLong(&ok); ok)
            return i;
        const double d = s.toDouble(&ok);
        return ok ? truncated(d) : 0;
    }
    default:
        return 0;
    }
}

double convertedDouble(const QVariant &v)
{
    switch (storeKindOf(v).value_or(StoreKind::Data)) {
    case StoreKind::Bool:
        return v.toBool() ? 1.0 : 0.0;
    case StoreKind::Integer:
    case StoreKind::Double:
        return v.toDouble();
    case StoreKind::String: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default:
        return 0.0;
    }
}

// Limits a value to lo...hi.
template<class T> T clamped(T v, T lo, T hi)
{
    return std::min(std::max(v, lo), hi);
}

// A number read from a stored value of any kind; none when nothing sensible (or nothing finite)
// can be read from it.
std::optional<double> numberIn(const QVariant &v)
{
    std::optional<double> d;
    switch (storeKindOf(v).value_or(StoreKind::Data)) {
    case StoreKind::Bool:
        d = v.toBool() ? 1.0 : 0.0;
        break;
    case StoreKind::Integer:
    case StoreKind::Double:
        d = v.toDouble();
        break;
    case StoreKind::String: {
        bool ok = false;
        const double parsed = v.toString().trimmed().toDouble(&ok);
        if (ok)
            d = parsed;
        break;
    }
    default:
        break;
    }
    if (d && !std::isfinite(*d))
        return std::nullopt;
    return d;
}

// A stored number that is not finite (NaN or an infinity, also written as text).
bool isNonFiniteNumber(const QVariant &v)
{
    const auto kind = storeKindOf(v).value_or(StoreKind::Data);
    if (kind != StoreKind::Double && kind != StoreKind::String)
        return false;
    bool ok = true;
    const double d
        = kind == StoreKind::Double ? v.toDouble() : v.toString().trimmed().toDouble(&ok);
    return ok && !std::isfinite(d);
}

class Reader {
public:
    explicit Reader(const SettingsStore &store)
        : m_store(store)
    { }

    // Whether the store holds something for the key; a non-finite number counts as nothing,
    // whatever the key's kind, so it can never become a setting.
    bool present(const QString &key) const
    {
        const QVariant v = m_store.object(key);
        return v.isValid() && !isNonFiniteNumber(v);
    }
    // Whether the store holds anything at all for the key.
    bool stored(const QString &key) const { return m_store.exists(key); }
    bool boolean(const QString &key) const { return convertedBool(m_store.object(key)); }
    qint64 integer(const QString &key) const { return convertedInteger(m_store.object(key)); }
    double real(const QString &key) const { return convertedDouble(m_store.object(key)); }
    // A number only where one can be read: a value of another kind that holds none (a text
    // that is no number, data, a list) is absent rather than 0, as is a non-finite number.
    std::optional<double> realValue(const QString &key) const
    {
        return numberIn(m_store.object(key));
    }
    // Only an integer object counts.
    std::optional<qint64> integerObject(const QString &key) const
    {
        return m_store.integerValue(key);
    }
    std::optional<QString> string(const QString &key) const { return m_store.stringValue(key); }
    std::optional<Color> color(const QString &key) const
    {
        const auto s = m_store.stringValue(key);
        return s ? Color::fromHex(*s) : std::nullopt;
    }

    // Applies a Boolean, Integer or Double key only when the store holds something for it.
    void ifPresent(const QString &key, Published<bool> &p) const
    {
        if (present(key))
            p = boolean(key);
    }
    void ifPresent(const QString &key, Published<qint64> &p) const
    {
        if (present(key))
            p = integer(key);
    }
    void ifPresent(const QString &key, Published<double> &p) const
    {
        if (const auto v = realValue(key))
            p = *v;
    }
    // Applies a colour only when a string is stored and parses.
    void ifParses(const QString &key, Published<Color> &p) const
    {
        if (auto c = color(key))
            p = *c;
    }

private:
    const SettingsStore &m_store;
};

// The stored legends without those that cannot be read (counted in `skipped`); none when the
// text is no JSON object.
std::optional<QMap<QString, KeyLegend>> legendsFromJson(const QByteArray &json, int *skipped)
{
    *skipped = 0;
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QMap<QString, KeyLegend> legends;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (auto legend = KeyLegend::fromJson(it.value()))
            legends.insert(it.key(), *legend);
        else
            ++*skipped;
    }
    return legends;
}

// A legend JSON cannot carry (a non-finite size) is left out; the others are saved.
QByteArray legendsToJson(const QMap<QString, KeyLegend> &legends)
{
    QJsonObject o;
    for (auto it = legends.cbegin(); it != legends.cend(); ++it) {
        if (const auto json = it.value().toJson())
            o.insert(it.key(), *json);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A stored dictionary of colour texts without its entries of another kind.
std::optional<QMap<QString, QString>> storedColors(const SettingsStore &store, const QString &key)
{
    const auto dictionary = store.dictionaryValue(key);
    if (!dictionary)
        return std::nullopt;
    QMap<QString, QString> colors;
    for (auto it = dictionary->cbegin(); it != dictionary->cend(); ++it) {
        if (storeKindOf(it.value()) == StoreKind::String)
            colors.insert(it.key(), it.value().toString());
    }
    return colors;
}

// JSON cannot carry a non-finite offset; such a list is not encoded.
std::optional<QByteArray> placementsToJson(const QList<AppPlacementConfig> &placements)
{
    for (const AppPlacementConfig &p : placements) {
        if (!std::isfinite(p.offsetX) || !std::isfinite(p.offsetY))
            return std::nullopt;
    }
    return AppPlacementConfig::listToJson(placements);
}

QList<AppPlacementConfig> defaultPlacements()
{
    return {AppPlacementConfig {
        QStringLiteral("claude"), QStringLiteral("Claude"), PlacementAnchor::bottomCenter, 0, 96}};
}

QList<ExcludedApp> defaultExcludedApps()
{
    return DesktopApplicationIds::fileManagersAndViewers();
}

} // namespace

QList<ExcludedApp> AppState::defaultExcludedAppList()
{
    return defaultExcludedApps();
}

// --- Saving ---

void AppState::requestSaveOnEveryChange()
{
    // After the value is stored and the property's own reactions have run, so their order
    // stays as it is.
    const auto watch = [this](auto &property) {
        using T = std::decay_t<decltype(property.get())>;
        m_saveOnChange += property.subscribeDidSet([this, &property](const T &old) {
            if (!(old == property.get()))
                saveSettingsDebounced();
        });
    };
    // What saveSettings() writes, in its order.
    watch(appLanguage);
    watch(hasCompletedOnboarding);
    watch(onboardingStep);
    watch(currentMode);
    watch(overlayVisible);
    watch(feedbackDuration);
    watch(overlayOpacity);
    watch(highlightStrength);
    watch(overlayScale);
    watch(useOppositeShift);
    watch(keyFeedbackMode);
    watch(showFunctionRow);
    watch(showNumberRow);
    watch(showSpaceRow);
    watch(useColoredKeyboard);
    watch(showHotkeyHints);
    watch(shortcutPocketEnabled);
    watch(toggleHotkey);
    watch(popupOnModifierHold);
    watch(reserveRightCommandForDictation);
    watch(shortcutsOnlyMode);
    watch(shortcutsOnlyPopup);
    watch(showHiddenShortcutHint);
    watch(appShortcutsEnabled);
    watch(dimHandsOnShortcuts);
    watch(followActiveTextField);
    watch(fieldFollowGap);
    watch(cpmPinned);
    watch(pinnedShowAccuracy);
    watch(pinnedShowCount);
    watch(pinnedShow1m);
    watch(pinnedShow10m);
    watch(pinnedShow1h);
    watch(pinnedShow7d);
    watch(pinnedShow30d);
    watch(counterWindowEnabled);
    watch(counterCollapsed);
    watch(counterFollowField);
    watch(counterTab);
    watch(counterThemeMode);
    watch(counterTheme);
    watch(typingTest.durationSec);
    watch(speedUnit);
    watch(followClickFallback);
    watch(keyboardFormOverride);
    watch(touchIDOverride);
    watch(hideKeyboardOnHover);
    watch(pointerHoleDiameter);
    watch(pointerHoleFeather);
    watch(pointerHoleTransparency);
    watch(pointerControlsOpacity);
    watch(autoHideWhenIdle);
    watch(autoHideIdleDelay);
    watch(autoHideOnClickOutside);
    watch(showOnFieldClick);
    watch(adaptiveVisibility);
    watch(adaptiveMinOpacity);
    watch(adaptiveFadeMode);
    watch(adaptiveFadeDelay);
    watch(parkSide);
    watch(compactMinScale);
    watch(dodgeMargin);
    watch(useDockArea);
    watch(parkBesideWindow);
    watch(compactUnderPressure);
    watch(dodgeCaret);
    watch(makeRoomInApp);
    watch(makeRoomRestoreOnEnter);
    watch(makeRoomRestoreOnClick);
    watch(appPlacements);
    watch(excludedApps);
    watch(launchAtLogin);
    watch(showInDock);
    watch(showInMenuBar);
    watch(snoozedUntil);
    watch(counterSnoozedUntil);
    watch(typingBarMode);
    watch(typingBarOpacity);
    watch(handPerFingerColors);
    watch(handActiveMatchFinger);
    watch(handActiveColorMode);
    watch(handFloatFade);
    watch(handFillOpacity);
    watch(handStrokeOpacity);
    watch(handFillColor);
    watch(handStrokeColor);
    watch(handActiveColor);
    watch(handPerFingerStyle);
    watch(showHandsOverlay);
    watch(handExtendBelow);
    watch(handSeeThroughLetters);
    watch(showPressedKeyOnTop);
    watch(showLetterOnFingertip);
    watch(anticipateNextKey);
    watch(homeRowCoachEnabled);
    watch(keyboardColorMode);
    watch(keyboardTheme);
    watch(keyboardThemeMode);
    watch(keyLabelColorMode);
    watch(keyLabelColorCustom);
    watch(keyboardLook);
    watch(keyboardFrameStyle);
    watch(keyboardBackPanel);
    watch(glassEngine);
    watch(glassSlabTint);
    watch(glassKeyFrost);
    watch(glassRim);
    watch(glassLegibility);
    watch(glassColorTint);
    watch(keyHighlightMode);
    watch(keyHighlightColor);
    watch(customFingerColors);
    watch(customKeyColors);
    watch(customKeyLegends);
    watch(customBorderColor);
    watch(customBorderEnabled);
    watch(hotkeyHintStyle);
    watch(hotkeyHintColor);
    watch(customBackPanelColor);
    watch(customFrameColor);
    watch(rgbSpeed);
}

void AppState::saveSettingsDebounced()
{
    m_saveWorkItem.cancel();
    m_saveWorkItem = WorkItem(m_scheduler, [this] { saveSettings(); });
    m_saveWorkItem.schedule(saveDebounceSeconds);
}

void AppState::saveSettings()
{
    SettingsStore &d = m_defaults;
    const auto setBool = [&d](const char *key, bool v) { d.setBool(QLatin1String(key), v); };
    const auto setInt = [&d](const char *key, qint64 v) { d.setInteger(QLatin1String(key), v); };
    const auto setReal = [&d](const char *key, double v) { d.setDouble(QLatin1String(key), v); };
    const auto setColor
        = [&d](const char *key, const Color &c) { d.setString(QLatin1String(key), c.toHex()); };
    const Date now = m_scheduler.now();
    const auto setSnooze = [&d, now](const char *key, const std::optional<Date> &until) {
        if (until && *until > now)
            d.setDouble(QLatin1String(key), until->timeIntervalSinceReferenceDate());
        else
            d.remove(QLatin1String(key));
    };

    d.setString(QStringLiteral("appLanguage"), appLanguage().rawValue());
    setBool("hasCompletedOnboarding", hasCompletedOnboarding());
    setInt("onboardingStep", onboardingStep());
    setInt("displayMode", rawValue(currentMode()));
    setBool("overlayVisible", overlayVisible());
    setReal("feedbackDuration", feedbackDuration());
    // While the start-up fade waits, the overlay shows fully opaque; the user's opacity is the
    // one the fade is heading for.
    setReal("overlayOpacity", m_startupFadeWork.isPending() ? targetOpacity : overlayOpacity());
    setReal("highlightStrength", highlightStrength());
    setReal("overlayScale", overlayScale());
    setReal("overlayPositionX", overlayPosition.x());
    setReal("overlayPositionY", overlayPosition.y());
    setBool("useOppositeShift", useOppositeShift());
    setInt("keyFeedbackMode", rawValue(keyFeedbackMode()));
    setBool("showFunctionRow", showFunctionRow());
    setBool("showNumberRow", showNumberRow());
    setBool("showSpaceRow", showSpaceRow());
    setBool("useColoredKeyboard", useColoredKeyboard());
    setBool("showHotkeyHints", showHotkeyHints());
    setBool("shortcutPocketEnabled", shortcutPocketEnabled());
    setInt("toggleHotkey", ToggleHotkeys::rawValue(toggleHotkey()));
    setBool("popupOnModifierHold", popupOnModifierHold());
    setBool("reserveRightCommandForDictation", reserveRightCommandForDictation());
    setBool("shortcutsOnlyMode", shortcutsOnlyMode());
    setBool("shortcutsOnlyPopup", shortcutsOnlyPopup());
    setBool("showHiddenShortcutHint", showHiddenShortcutHint());
    setBool("appShortcutsEnabled", appShortcutsEnabled());
    setBool("dimHandsOnShortcuts", dimHandsOnShortcuts());
    setBool("followActiveTextField", followActiveTextField());
    setReal("fieldFollowGap", fieldFollowGap());
    setBool("cpmPinned", cpmPinned());
    setBool("pinnedShowAccuracy", pinnedShowAccuracy());
    setBool("pinnedShowCount", pinnedShowCount());
    setBool("pinnedShow1m", pinnedShow1m());
    setBool("pinnedShow10m", pinnedShow10m());
    setBool("pinnedShow1h", pinnedShow1h());
    setBool("pinnedShow7d", pinnedShow7d());
    setBool("pinnedShow30d", pinnedShow30d());
    setBool("counterWindowEnabled", counterWindowEnabled());
    setBool("counterCollapsed", counterCollapsed());
    setBool("counterFollowField", counterFollowField());
    setInt("counterTab", counterTab());
    setInt("counterThemeMode", counterThemeMode());
    setInt("counterTheme", CounterLooks::rawValue(counterTheme()));
    setInt("testDurationSec", typingTest.durationSec());
    setInt("speedUnit", speedUnit());
    setBool("followClickFallback", followClickFallback());
    setInt("keyboardFormOverride", keyboardFormOverride());
    setInt("touchIDOverride", touchIDOverride());
    setBool("hideKeyboardOnHover", hideKeyboardOnHover());
    setReal("pointerHoleDiameter", pointerHoleDiameter());
    setReal("pointerHoleFeather", pointerHoleFeather());
    setReal("pointerHoleTransparency", pointerHoleTransparency());
    setReal("pointerControlsOpacity", pointerControlsOpacity());
    setBool("autoHideWhenIdle", autoHideWhenIdle());
    setReal("autoHideIdleDelay", autoHideIdleDelay());
    setBool("autoHideOnClickOutside", autoHideOnClickOutside());
    setBool("showOnFieldClick", showOnFieldClick());
    setBool("adaptiveVisibility", adaptiveVisibility());
    setReal("adaptiveMinOpacity", adaptiveMinOpacity());
    setInt("adaptiveFadeMode", adaptiveFadeMode());
    setReal("adaptiveFadeDelay", adaptiveFadeDelay());
    setInt("parkSide", parkSide());
    setReal("compactMinScale", compactMinScale());
    setReal("dodgeMargin", dodgeMargin());
    setBool("useDockArea", useDockArea());
    setBool("parkBesideWindow", parkBesideWindow());
    setBool("compactUnderPressure", compactUnderPressure());
    setBool("dodgeCaret", dodgeCaret());
    setBool("makeRoomInApp", makeRoomInApp());
    setBool("makeRoomRestoreOnEnter", makeRoomRestoreOnEnter());
    setBool("makeRoomRestoreOnClick", makeRoomRestoreOnClick());
    // A stored list that could not be read whole stays as it is until the list is changed.
    if (!m_placementsKeptAsStored || *m_placementsKeptAsStored != appPlacements()) {
        if (const auto json = placementsToJson(appPlacements()))
            d.setData(QStringLiteral("appPlacements"), *json);
        m_placementsKeptAsStored.reset();
    }
    if (!m_excludedKeptAsStored || *m_excludedKeptAsStored != excludedApps()) {
        d.setData(QStringLiteral("excludedApps"), ExcludedApp::listToJson(excludedApps()));
        m_excludedKeptAsStored.reset();
    }
    setBool("launchAtLogin", launchAtLogin());
    setBool("showInDock", showInDock());
    setBool("showInMenuBar", showInMenuBar());
    setSnooze("snoozedUntil", snoozedUntil());
    setSnooze("counterSnoozedUntil", counterSnoozedUntil());
    setInt("typingBarMode", rawValue(typingBarMode()));
    setReal("typingBarOpacity", typingBarOpacity());
    setBool("handPerFingerColors", handPerFingerColors());
    setBool("handActiveMatchFinger", handActiveMatchFinger());
    setInt("handActiveColorMode", ActiveFingerColorModes::rawValue(handActiveColorMode()));
    setBool("handFloatFade", handFloatFade());
    setReal("handFillOpacity", handFillOpacity());
    setReal("handStrokeOpacity", handStrokeOpacity());
    setColor("handFillColor", handFillColor());
    setColor("handStrokeColor", handStrokeColor());
    setColor("handActiveColor", handActiveColor());
    setInt("handPerFingerStyle", PerFingerStyles::rawValue(handPerFingerStyle()));
    setBool("showHandsOverlay", showHandsOverlay());
    setBool("handExtendBelow", handExtendBelow());
    setBool("handSeeThroughLetters", handSeeThroughLetters());
    setBool("showPressedKeyOnTop", showPressedKeyOnTop());
    setBool("showLetterOnFingertip", showLetterOnFingertip());
    setBool("anticipateNextKey", anticipateNextKey());
    setBool("homeRowCoachEnabled", homeRowCoachEnabled());
    setInt("keyboardColorMode", KeyboardColorModes::rawValue(keyboardColorMode()));
    setInt("keyboardTheme", KeyboardThemes::rawValue(keyboardTheme()));
    setInt("keyboardThemeMode", keyboardThemeMode());
    setInt("keyLabelColorMode", KeyLabelColorModes::rawValue(keyLabelColorMode()));
    setColor("keyLabelColorCustom", keyLabelColorCustom());
    setInt("keyboardLook", KeyboardLooks::rawValue(keyboardLook()));
    d.setString(
        QStringLiteral("keyboardFrameStyle"), KeyboardFrameStyles::rawValue(keyboardFrameStyle()));
    setBool("keyboardMetalFrame", keyboardFrameStyle() == KeyboardFrameStyle::metal);
    d.setString(
        QStringLiteral("keyboardFramedStyle"), KeyboardFrameStyles::rawValue(lastFramedStyle));
    setInt("keyboardBackPanel", BackPanelStyles::rawValue(keyboardBackPanel()));
    setInt("glassEngine", GlassEngines::rawValue(glassEngine()));
    setReal("glassSlabTint", glassSlabTint());
    setReal("glassKeyFrost", glassKeyFrost());
    setReal("glassRim", glassRim());
    setReal("glassLegibility", glassLegibility());
    setReal("glassColorTint", glassColorTint());
    setInt("keyHighlightMode", KeyHighlightModes::rawValue(keyHighlightMode()));
    setColor("keyHighlightColor", keyHighlightColor());
    d.setStringDictionary(QStringLiteral("customFingerColors"), customFingerColors());
    d.setStringDictionary(QStringLiteral("customKeyColors"), customKeyColors());
    if (!m_legendsKeptAsStored || *m_legendsKeptAsStored != customKeyLegends()) {
        d.setData(QStringLiteral("customKeyLegends"), legendsToJson(customKeyLegends()));
        m_legendsKeptAsStored.reset();
    }
    setColor("customBorderColor", customBorderColor());
    setBool("customBorderEnabled", customBorderEnabled());
    setInt("hotkeyHintStyle", HotkeyHintStyles::rawValue(hotkeyHintStyle()));
    setColor("hotkeyHintColor", hotkeyHintColor());
    setColor("customBackPanelColor", customBackPanelColor());
    setColor("customFrameColor", customFrameColor());
    setReal("rgbSpeed", rgbSpeed());
}

// --- Loading ---

void AppState::loadSettings()
{
    linkPracticeObjects();
    applySavedKeys();
}

void AppState::linkPracticeObjects()
{
    practice->stats = practiceStats;
    adaptive.stats = practiceStats;
    fixedText.stats = practiceStats;
    arcade.stats = practiceStats;
    sushi.stats = practiceStats;
    typingTest.stats = practiceStats;
    skillGrade.stats = practiceStats;
    skillGrade.practice = practice;
    // The callbacks live in objects this state owns, but each checks that the state is still
    // there, since the shared record may be held a little longer by a pending save.
    const std::weak_ptr<bool> alive = m_alive;
    skillGrade.onPromote = [this, alive](PracticeLevel level) {
        if (alive.lock())
            setPracticeLevel(level);
    };
    skillGrade.isHubVisible = [this, alive] { return alive.lock() ? hubOpen() : false; };
    practiceStats->onMajorEvent = [this, alive] {
        if (alive.lock())
            skillGrade.reevaluate(true);
    };
}

void AppState::applySavedKeys()
{
    const Reader r(m_defaults);
    const auto key = [](const char *k) { return QString::fromLatin1(k); };

    // Practice choices, written by their own setters.
    if (const auto level = r.integerObject(key("practiceLevel"))) {
        if (const auto l = PracticeLevels::fromRaw(*level))
            practiceLevel = *l;
    }
    hardMode = r.boolean(key("practiceHardMode"));
    if (const auto language = r.string(key("contentLanguage")))
        contentLanguage = *language;
    else
        contentLanguage = L10n::shared().effectiveCode().startsWith(QLatin1String("nb"))
            ? QStringLiteral("nb")
            : QStringLiteral("en");
    PracticeContent::setLatinContentLanguage(contentLanguage());

    if (const auto raw = r.string(key("appLanguage"))) {
        if (const auto language = AppLanguage::fromRaw(*raw);
            language && *language != appLanguage())
            appLanguage = *language;
    }
    r.ifPresent(key("hasCompletedOnboarding"), hasCompletedOnboarding);
    r.ifPresent(key("onboardingStep"), onboardingStep);

    if (r.present(key("handPerFingerStyle")))
        handPerFingerStyle = r.integer(key("handPerFingerStyle")) == 1 ? PerFingerStyle::circle
                                                                       : PerFingerStyle::fill;
    r.ifPresent(key("showHandsOverlay"), showHandsOverlay);
    r.ifPresent(key("handExtendBelow"), handExtendBelow);
    r.ifPresent(key("showLetterOnFingertip"), showLetterOnFingertip);
    r.ifPresent(key("handSeeThroughLetters"), handSeeThroughLetters);
    r.ifPresent(key("showPressedKeyOnTop"), showPressedKeyOnTop);
    r.ifPresent(key("anticipateNextKey"), anticipateNextKey);
    r.ifPresent(key("homeRowCoachEnabled"), homeRowCoachEnabled);
    if (r.present(key("keyHighlightMode")))
        keyHighlightMode = KeyHighlightModes::restored(r.integer(key("keyHighlightMode")));
    r.ifParses(key("keyHighlightColor"), keyHighlightColor);

    if (const auto colors = storedColors(m_defaults, key("customFingerColors")))
        customFingerColors = *colors;
    if (const auto colors = storedColors(m_defaults, key("customKeyColors")))
        customKeyColors = *colors;
    r.ifParses(key("customBorderColor"), customBorderColor);
    r.ifPresent(key("customBorderEnabled"), customBorderEnabled);
    if (r.present(key("hotkeyHintStyle")))
        hotkeyHintStyle = HotkeyHintStyles::restored(r.integer(key("hotkeyHintStyle")));
    r.ifParses(key("hotkeyHintColor"), hotkeyHintColor);
    r.ifParses(key("customBackPanelColor"), customBackPanelColor);
    r.ifParses(key("customFrameColor"), customFrameColor);

    // An untouched custom design (no colours, the template's panel, no legends: what a reset
    // leaves) starts from the first ready-made template. Stored legends make it touched, even
    // unreadable ones: a design on the finger-colour template stores neither colours nor another
    // panel, and the legends put on it are the user's.
    const auto rawPanel = r.string(key("customBackPanelColor"));
    const auto legendData = m_defaults.dataValue(key("customKeyLegends"));
    int skippedLegends = 0;
    const auto legends
        = legendData ? legendsFromJson(*legendData, &skippedLegends) : std::nullopt;
    m_legendsKeptAsStored.reset();
    if (customKeyColors().isEmpty() && customFingerColors().isEmpty()
        && (!rawPanel || *rawPanel == kTemplatePanelColor)
        && (!legendData || (legends && legends->isEmpty() && skippedLegends == 0))) {
        applyCustomTemplate(0);
    } else if (legends) {
        customKeyLegends = *legends;
        // A legend that cannot be read costs only itself, and stays stored until the legends
        // are changed.
        if (skippedLegends > 0)
            m_legendsKeptAsStored = customKeyLegends();
    } else {
        customKeyLegends = QMap<QString, KeyLegend> {
            {QStringLiteral("RETURN"), KeyLegend {KeyLegend::Kind::brand, QString(), 1.0, {}}}};
        if (m_defaults.exists(key("customKeyLegends")))
            m_legendsKeptAsStored = customKeyLegends();
        if (!customKeyColors().contains(QStringLiteral("RETURN"))) {
            auto colors = customKeyColors();
            colors.insert(QStringLiteral("RETURN"), QStringLiteral("#EE6A35"));
            customKeyColors = colors;
        }
    }

    r.ifPresent(key("rgbSpeed"), rgbSpeed);
    {
        std::optional<qint64> stored;
        if (r.present(key("keyboardColorMode")))
            stored = r.integer(key("keyboardColorMode"));
        std::optional<bool> legacy;
        if (r.present(key("useColoredKeyboard")))
            legacy = r.boolean(key("useColoredKeyboard"));
        if (const auto mode = KeyboardColorModes::restored(stored, legacy))
            keyboardColorMode = *mode;
    }
    if (r.present(key("keyboardTheme")))
        keyboardTheme = KeyboardThemes::restored(r.integer(key("keyboardTheme")));
    if (r.present(key("keyboardThemeMode")))
        keyboardThemeMode = r.integer(key("keyboardThemeMode"));
    else if (r.present(key("keyboardTheme")))
        keyboardThemeMode = r.integer(key("keyboardTheme")) == 1 ? 2 : 1;
    if (r.present(key("keyLabelColorMode")))
        keyLabelColorMode = KeyLabelColorModes::restored(r.integer(key("keyLabelColorMode")));
    r.ifParses(key("keyLabelColorCustom"), keyLabelColorCustom);
    if (r.present(key("keyboardLook")))
        keyboardLook = KeyboardLooks::restored(r.integer(key("keyboardLook")));
    keyboardFrameStyle = KeyboardFrameStyles::restored(
        r.string(key("keyboardFrameStyle")), m_defaults.boolValue(key("keyboardMetalFrame")));
    if (keyboardFrameStyle() == KeyboardFrameStyle::none) {
        if (const auto last
            = KeyboardFrameStyles::restoredLastFramed(r.string(key("keyboardFramedStyle"))))
            lastFramedStyle = *last;
    }
    if (r.present(key("keyboardBackPanel")))
        keyboardBackPanel = BackPanelStyles::restored(r.integer(key("keyboardBackPanel")));
    if (r.present(key("glassEngine")))
        glassEngine = GlassEngines::restored(r.integer(key("glassEngine")));
    r.ifPresent(key("glassSlabTint"), glassSlabTint);
    r.ifPresent(key("glassKeyFrost"), glassKeyFrost);
    r.ifPresent(key("glassRim"), glassRim);
    r.ifPresent(key("glassLegibility"), glassLegibility);
    r.ifPresent(key("glassColorTint"), glassColorTint);

    r.ifPresent(key("handPerFingerColors"), handPerFingerColors);
    r.ifPresent(key("handActiveMatchFinger"), handActiveMatchFinger);
    if (r.present(key("handActiveColorMode"))) {
        const qint64 code = r.integer(key("handActiveColorMode"));
        handActiveColorMode = code == 0 ? ActiveFingerColorMode::off
            : code == 2                 ? ActiveFingerColorMode::custom
                                        : ActiveFingerColorMode::finger;
    } else {
        handActiveColorMode = handActiveMatchFinger() ? ActiveFingerColorMode::finger
                                                      : ActiveFingerColorMode::custom;
    }
    r.ifPresent(key("handFloatFade"), handFloatFade);
    r.ifPresent(key("handFillOpacity"), handFillOpacity);
    r.ifPresent(key("handStrokeOpacity"), handStrokeOpacity);
    r.ifParses(key("handFillColor"), handFillColor);
    r.ifParses(key("handStrokeColor"), handStrokeColor);
    r.ifParses(key("handActiveColor"), handActiveColor);

    if (const auto code = r.integerObject(key("displayMode"))) {
        if (const auto mode = enumFromRaw<DisplayMode>(*code))
            currentMode = *mode;
    }
    // Only the heatmap survives a restart.
    if (currentMode() != DisplayMode::statisticsHeatmap)
        currentMode = DisplayMode::handsOverlay;
    r.ifPresent(key("overlayVisible"), overlayVisible);
    r.ifPresent(key("feedbackDuration"), feedbackDuration);
    if (const auto opacity = r.realValue(key("overlayOpacity"))) {
        targetOpacity = *opacity;
        overlayOpacity = 1.0;
        if (!hasCompletedStartupAnimation) {
            // The overlay shows fully opaque for a moment after launch, then fades (the overlay
            // animates the change) to the saved opacity.
            m_startupFadeWork = WorkItem(m_scheduler, [this] {
                overlayOpacity = targetOpacity;
                hasCompletedStartupAnimation = true;
            });
            m_startupFadeWork.schedule(startupFadeDelay);
        }
    }
    r.ifPresent(key("highlightStrength"), highlightStrength);
    r.ifPresent(key("overlayScale"), overlayScale);
    if (const auto x = r.realValue(key("overlayPositionX")))
        overlayPosition = QPointF(*x, r.realValue(key("overlayPositionY")).value_or(0.0));

    r.ifPresent(key("useOppositeShift"), useOppositeShift);
    if (r.present(key("keyFeedbackMode"))) {
        const qint64 code = r.integer(key("keyFeedbackMode"));
        keyFeedbackMode = code == 0 ? KeyFeedbackMode::off
            : code == 1             ? KeyFeedbackMode::keyOnly
                                    : KeyFeedbackMode::keyAndFinger;
    }
    r.ifPresent(key("showFunctionRow"), showFunctionRow);
    r.ifPresent(key("showNumberRow"), showNumberRow);
    r.ifPresent(key("showSpaceRow"), showSpaceRow);
    r.ifPresent(key("useColoredKeyboard"), useColoredKeyboard);
    r.ifPresent(key("showHotkeyHints"), showHotkeyHints);
    r.ifPresent(key("shortcutPocketEnabled"), shortcutPocketEnabled);
    if (const auto code = r.integerObject(key("toggleHotkey"))) {
        if (const auto chord = ToggleHotkeys::fromRaw(*code))
            toggleHotkey = *chord;
    }
    r.ifPresent(key("popupOnModifierHold"), popupOnModifierHold);
    r.ifPresent(key("reserveRightCommandForDictation"), reserveRightCommandForDictation);
    r.ifPresent(key("shortcutsOnlyMode"), shortcutsOnlyMode);
    r.ifPresent(key("shortcutsOnlyPopup"), shortcutsOnlyPopup);
    r.ifPresent(key("showHiddenShortcutHint"), showHiddenShortcutHint);
    // Application shortcuts start off after every launch.
    if (r.present(key("appShortcutsEnabled")))
        appShortcutsEnabled = false;
    r.ifPresent(key("dimHandsOnShortcuts"), dimHandsOnShortcuts);
    r.ifPresent(key("followActiveTextField"), followActiveTextField);
    r.ifPresent(key("fieldFollowGap"), fieldFollowGap);

    r.ifPresent(key("cpmPinned"), cpmPinned);
    r.ifPresent(key("pinnedShowAccuracy"), pinnedShowAccuracy);
    r.ifPresent(key("pinnedShowCount"), pinnedShowCount);
    pinnedShow1m = r.boolean(key("pinnedShow1m"));
    pinnedShow10m = r.boolean(key("pinnedShow10m"));
    pinnedShow1h = r.boolean(key("pinnedShow1h"));
    pinnedShow7d = r.boolean(key("pinnedShow7d"));
    pinnedShow30d = r.boolean(key("pinnedShow30d"));
    counterWindowEnabled = r.boolean(key("counterWindowEnabled"));
    counterCollapsed = r.boolean(key("counterCollapsed"));
    r.ifPresent(key("counterFollowField"), counterFollowField);
    counterTab = r.integer(key("counterTab"));
    counterThemeMode = r.integer(key("counterThemeMode"));
    if (r.present(key("counterTheme")))
        counterTheme
            = CounterLooks::fromRaw(r.integer(key("counterTheme"))).value_or(CounterLook::dark);
    if (r.present(key("testDurationSec"))) {
        // Only a length the test offers; anything else is the default minute.
        const qint64 seconds = r.integer(key("testDurationSec"));
        typingTest.durationSec = TypingTest::isOfferedDuration(seconds)
            ? static_cast<int>(seconds)
            : TypingTest::defaultDurationSec;
    }
    if (r.present(key("speedUnit"))) {
        speedUnit = r.integer(key("speedUnit"));
    } else {
        static const QStringList cjk {"ko", "ja", "zh-Hans", "zh-Hant"};
        speedUnit = cjk.contains(L10n::shared().effectiveCode()) ? 0 : 1;
    }
    keyboardFormOverride = r.integer(key("keyboardFormOverride"));
    touchIDOverride = r.integer(key("touchIDOverride"));
    r.ifPresent(key("followClickFallback"), followClickFallback);
    hideKeyboardOnHover = r.boolean(key("hideKeyboardOnHover"));

    const auto aperture
        = [&r](const QString &k, Published<double> &p, double lo, double hi, double fallback) {
              if (!r.stored(k))
                  return;
              const double v = r.real(k);
              p = std::isfinite(v) ? clamped(v, lo, hi) : fallback;
          };
    aperture(key("pointerHoleDiameter"), pointerHoleDiameter, 40, 240, 88);
    aperture(key("pointerHoleFeather"), pointerHoleFeather, 0, 100, 52);
    aperture(key("pointerHoleTransparency"), pointerHoleTransparency, 0, 1, 1);
    aperture(key("pointerControlsOpacity"), pointerControlsOpacity, 0.1, 1, 0.5);

    r.ifPresent(key("autoHideWhenIdle"), autoHideWhenIdle);
    r.ifPresent(key("autoHideIdleDelay"), autoHideIdleDelay);
    r.ifPresent(key("autoHideOnClickOutside"), autoHideOnClickOutside);
    r.ifPresent(key("showOnFieldClick"), showOnFieldClick);
    r.ifPresent(key("adaptiveVisibility"), adaptiveVisibility);
    if (const auto v = r.realValue(key("adaptiveMinOpacity")))
        adaptiveMinOpacity = clamped(*v, 0.05, 0.6);
    if (r.present(key("adaptiveFadeMode"))) {
        qint64 mode = clamped<qint64>(r.integer(key("adaptiveFadeMode")), 0, 1);
        if (!r.present(kAdaptiveFadeFlag)) {
            // The two variants swapped codes once. The migrated value and its flag are written
            // together, so a store can never hold the flag without the value it guards.
            mode = 1 - mode;
            m_defaults.setInteger(key("adaptiveFadeMode"), mode);
            m_defaults.setBool(kAdaptiveFadeFlag, true);
        }
        adaptiveFadeMode = mode;
    }
    if (const auto v = r.realValue(key("adaptiveFadeDelay")))
        adaptiveFadeDelay = clamped(*v, 0.2, 3.0);
    if (r.present(key("parkSide")))
        parkSide = clamped<qint64>(r.integer(key("parkSide")), 0, 2);
    if (const auto v = r.realValue(key("compactMinScale")))
        compactMinScale = clamped(*v, 0.5, 1.0);
    if (const auto v = r.realValue(key("dodgeMargin")))
        dodgeMargin = clamped(*v, 8.0, 90.0);
    r.ifPresent(key("useDockArea"), useDockArea);
    r.ifPresent(key("parkBesideWindow"), parkBesideWindow);
    r.ifPresent(key("compactUnderPressure"), compactUnderPressure);
    r.ifPresent(key("dodgeCaret"), dodgeCaret);
    r.ifPresent(key("makeRoomInApp"), makeRoomInApp);
    r.ifPresent(key("makeRoomRestoreOnEnter"), makeRoomRestoreOnEnter);
    r.ifPresent(key("makeRoomRestoreOnClick"), makeRoomRestoreOnClick);

    const QString placementsKey = key("appPlacements");
    const auto placements = m_defaults.dataValue(placementsKey);
    int skippedPlacements = 0;
    const auto decodedPlacements = placements
        ? AppPlacementConfig::listFromJson(*placements, &skippedPlacements)
        : std::nullopt;
    appPlacements = decodedPlacements.value_or(defaultPlacements());
    m_placementsKeptAsStored.reset();
    if (m_defaults.exists(placementsKey) && (!decodedPlacements || skippedPlacements > 0))
        m_placementsKeptAsStored = appPlacements();
    if (!r.boolean(kSeededBrowsersFlag)) {
        // Browsers were once seeded with fixed placements; they are removed once per store,
        // and the cleaned list is written together with the flag that guards it.
        QList<AppPlacementConfig> cleaned = appPlacements();
        const QStringList browsers = DesktopApplicationIds::seededBrowsers();
        cleaned.removeIf([&browsers](const AppPlacementConfig &p) {
            return browsers.contains(p.appId.toLower());
        });
        if (!m_placementsKeptAsStored || cleaned != appPlacements()) {
            appPlacements = cleaned;
            if (const auto json = placementsToJson(cleaned))
                m_defaults.setData(key("appPlacements"), *json);
            m_placementsKeptAsStored.reset();
        }
        m_defaults.setBool(kSeededBrowsersFlag, true);
    }
    const auto excluded = m_defaults.dataValue(key("excludedApps"));
    int skippedExcluded = 0;
    const auto decodedExcluded
        = excluded ? ExcludedApp::listFromJson(*excluded, &skippedExcluded) : std::nullopt;
    excludedApps = decodedExcluded.value_or(defaultExcludedApps());
    // As the placements: a list read in part (or not at all) stays stored until it changes.
    m_excludedKeptAsStored.reset();
    if (m_defaults.exists(key("excludedApps")) && (!decodedExcluded || skippedExcluded > 0))
        m_excludedKeptAsStored = excludedApps();

    r.ifPresent(key("launchAtLogin"), launchAtLogin);
    r.ifPresent(key("showInDock"), showInDock);
    r.ifPresent(key("showInMenuBar"), showInMenuBar);
    const Date now = m_scheduler.now();
    for (auto [k, p] : {std::pair {key("snoozedUntil"), &snoozedUntil},
             std::pair {key("counterSnoozedUntil"), &counterSnoozedUntil}}) {
        const auto seconds = r.realValue(k);
        if (!seconds)
            continue;
        const Date until = Date::fromReferenceSeconds(*seconds);
        *p = until > now ? std::optional<Date>(until) : std::nullopt;
    }
    if (const auto code = r.integerObject(key("typingBarMode"))) {
        if (const auto mode = enumFromRaw<TypingBarMode>(*code))
            typingBarMode = *mode;
    }
    r.ifPresent(key("typingBarOpacity"), typingBarOpacity);
}

} // namespace fingora
