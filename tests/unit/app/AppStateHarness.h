#pragma once
// Builds settings states for tests: a recording store, a virtual clock, fake system services
// and the shipped string tables with English as the desktop language.

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/ports/MemorySettingsStore.h"
#include "platform/ports/StoreCodec.h"
#include "runtime/VirtualScheduler.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <mutex>
#include <ostream>
#include <utility>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace fingora::testing {

// A store that logs every write and removal in order, so tests see what a save wrote and in
// which order (the store itself is a map).
class RecordingSettingsStore : public MemorySettingsStore {
public:
    using MemorySettingsStore::MemorySettingsStore;
    struct Entry {
        enum Kind { write, removal };
        Kind kind;
        QString key;
        bool operator==(const Entry &) const = default;
    };

    // Records may also save from their own queues, so the log takes a lock.
    void setObject(const QString &key, const QVariant &value) override
    {
        {
            std::lock_guard lock(m_logMutex);
            log.push_back({Entry::write, key});
        }
        MemorySettingsStore::setObject(key, value);
    }
    void remove(const QString &key) override
    {
        {
            std::lock_guard lock(m_logMutex);
            log.push_back({Entry::removal, key});
        }
        MemorySettingsStore::remove(key);
    }

    QStringList writtenKeys() const { return keysOf(Entry::write); }
    QStringList removedKeys() const { return keysOf(Entry::removal); }
    // The written keys that belong to the settings save (not the records kept beside it).
    QStringList writtenKeysAmong(const QStringList &known) const
    {
        QStringList keys;
        for (const QString &k : writtenKeys()) {
            if (known.contains(k))
                keys << k;
        }
        return keys;
    }
    void clearLog()
    {
        std::lock_guard lock(m_logMutex);
        log.clear();
    }

    std::vector<Entry> log;

private:
    QStringList keysOf(Entry::Kind kind) const
    {
        std::lock_guard lock(m_logMutex);
        QStringList keys;
        for (const Entry &e : log) {
            if (e.kind == kind)
                keys << e.key;
        }
        return keys;
    }
    mutable std::mutex m_logMutex;
};

// Every key the save writes, in its order.
inline const QStringList kSaveOrder = {"appLanguage", "hasCompletedOnboarding", "onboardingStep",
    "displayMode", "overlayVisible", "feedbackDuration", "overlayOpacity", "highlightStrength",
    "overlayScale", "overlayPositionX", "overlayPositionY", "useOppositeShift", "keyFeedbackMode",
    "showFunctionRow", "showNumberRow", "showSpaceRow", "useColoredKeyboard", "showHotkeyHints",
    "shortcutPocketEnabled", "toggleHotkey", "popupOnModifierHold",
    "reserveRightCommandForDictation", "shortcutsOnlyMode", "shortcutsOnlyPopup",
    "showHiddenShortcutHint", "appShortcutsEnabled", "dimHandsOnShortcuts", "followActiveTextField",
    "fieldFollowGap", "cpmPinned", "pinnedShowAccuracy", "pinnedShowCount", "pinnedShow1m",
    "pinnedShow10m", "pinnedShow1h", "pinnedShow7d", "pinnedShow30d", "counterWindowEnabled",
    "counterCollapsed", "counterFollowField", "counterTab", "counterThemeMode", "counterTheme",
    "testDurationSec", "speedUnit", "followClickFallback", "keyboardFormOverride",
    "touchIDOverride", "hideKeyboardOnHover", "pointerHoleDiameter", "pointerHoleFeather",
    "pointerHoleTransparency", "pointerControlsOpacity", "autoHideWhenIdle", "autoHideIdleDelay",
    "autoHideOnClickOutside", "showOnFieldClick", "adaptiveVisibility", "adaptiveMinOpacity",
    "adaptiveFadeMode", "adaptiveFadeDelay", "parkSide", "compactMinScale", "dodgeMargin",
    "useDockArea", "parkBesideWindow", "compactUnderPressure", "dodgeCaret", "makeRoomInApp",
    "makeRoomRestoreOnEnter", "makeRoomRestoreOnClick", "appPlacements", "excludedApps",
    "launchAtLogin", "showInDock", "showInMenuBar", "snoozedUntil", "counterSnoozedUntil",
    "typingBarMode", "typingBarOpacity", "handPerFingerColors", "handActiveMatchFinger",
    "handActiveColorMode", "handFloatFade", "handFillOpacity", "handStrokeOpacity", "handFillColor",
    "handStrokeColor", "handActiveColor", "handPerFingerStyle", "showHandsOverlay",
    "handExtendBelow", "handSeeThroughLetters", "showPressedKeyOnTop", "showLetterOnFingertip",
    "anticipateNextKey", "homeRowCoachEnabled", "keyboardColorMode", "keyboardTheme",
    "keyboardThemeMode", "keyLabelColorMode", "keyLabelColorCustom", "keyboardLook",
    "keyboardFrameStyle", "keyboardMetalFrame", "keyboardFramedStyle", "keyboardBackPanel",
    "glassEngine", "glassSlabTint", "glassKeyFrost", "glassRim", "glassLegibility",
    "glassColorTint", "keyHighlightMode", "keyHighlightColor", "customFingerColors",
    "customKeyColors", "customKeyLegends", "customBorderColor", "customBorderEnabled",
    "hotkeyHintStyle", "hotkeyHintColor", "customBackPanelColor", "customFrameColor", "rgbSpeed"};

inline const QStringList kSnoozeKeys = {"snoozedUntil", "counterSnoozedUntil"};

inline QStringList withoutSnoozes(QStringList keys)
{
    for (const QString &k : kSnoozeKeys)
        keys.removeAll(k);
    return keys;
}

inline QString fixturePath(const QString &name)
{
    return testsSourceDir() + QStringLiteral("/unit/app/fixtures/") + name;
}

// A fixture in the store's document format, decoded by the store's own codec.
inline QMap<QString, QVariant> fixtureValues(const QString &name)
{
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return StoreCodec::decodeDocument(file.readAll()).value_or(QMap<QString, QVariant> {});
}

class AppStateHarness {
public:
    explicit AppStateHarness(QMap<QString, QVariant> values = {},
        QStringList preferredLanguages = {QStringLiteral("en-US")})
        : store(std::move(values))
    {
        installLanguage(store, std::move(preferredLanguages));
    }
    ~AppStateHarness() { L10n::installShared(std::move(m_previousL10n)); }
    AppStateHarness(const AppStateHarness &) = delete;
    AppStateHarness &operator=(const AppStateHarness &) = delete;

    AppState::Services services(SettingsStore &defaults)
    {
        return AppState::Services {defaults, clock, permissions, clipboard, appearance, layout};
    }
    AppState::Services services() { return services(store); }

    std::unique_ptr<AppState> make() { return std::make_unique<AppState>(services()); }
    // A state over `defaults`, its settings loaded and its tips armed, as after launch.
    std::unique_ptr<AppState> launched(SettingsStore &defaults)
    {
        auto state = std::make_unique<AppState>(services(defaults));
        state->loadSettings();
        state->hoverTipsArmed = true;
        return state;
    }
    std::unique_ptr<AppState> launched() { return launched(store); }

    // Replaces the shared text lookup, reading the interface language from `languageStore`.
    void installLanguage(const SettingsStore &languageStore, QStringList preferred)
    {
        L10nEnvironment env;
        env.preferredLanguages = [preferred] { return preferred; };
        env.store = &languageStore;
        auto previous = L10n::installShared(L10n::create(env));
        if (!m_previousL10n)
            m_previousL10n = std::move(previous);
    }

    VirtualScheduler clock;
    RecordingSettingsStore store;
    FakeSystemPermissions permissions;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    FakeKeyboardLayoutSource layout;

private:
    std::unique_ptr<L10n> m_previousL10n;
};

} // namespace fingora::testing
