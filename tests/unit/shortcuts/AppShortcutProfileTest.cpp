#include "model/shortcuts/AppKeyboardSkin.h"
#include "model/shortcuts/AppShortcutProfile.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

std::optional<QString> optionalText(const char *s)
{
    return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt;
}

} // namespace

TEST(AppShortcutProfile, MatchesByIdFragmentNameOrLinuxId)
{
    struct Case {
        const char *bundleId;
        const char *name;
        const char *expected; // profile id, or null for none
    };
    const Case cases[] = {
        {"COM.Adobe.Photoshop", "Whatever", "photoshop"},
        {"com.adobe.photoshop.beta", nullptr, "photoshop"},
        {nullptr, "Photoshop", "photoshop"},
        {nullptr, "Adobe Photoshop 2024", nullptr}, // names compare whole
        {"com.adobe.premierepro", "Photoshop", "photoshop"}, // earlier profile's name wins
        {"com.adobe.premierepro", "Premiere Pro", "premiere"},
        {nullptr, nullptr, nullptr},
        {"notion.id", nullptr, "notion"},
        {"com.example.notion.id.helper", nullptr, "notion"},
        {"com.seriflabs.affinityphoto2", nullptr, "affinity"},
        {nullptr, "DaVinci Resolve", "resolve"},
        // Linux: desktop-file ids, window classes, Wine executables, compared whole.
        {"resolve", "Resolve", "resolve"},
        {"com.blackmagicdesign.resolve", nullptr, "resolve"},
        {"photoshop.exe", "photoshop.exe", "photoshop"},
        {"Photo.exe", nullptr, "affinity"},
        {"adobe premiere pro.exe", nullptr, "premiere"},
        {"notion-app-enhanced", "Notion Enhanced", "notion"},
        {"resolver", nullptr, nullptr},
        {"org.gnome.texteditor", "Text Editor", nullptr},
    };
    for (const Case &c : cases) {
        const auto p = AppShortcutProfile::match(optionalText(c.bundleId), optionalText(c.name));
        EXPECT_EQ(p ? std::optional<QString>(p->id) : std::nullopt, optionalText(c.expected))
            << (c.bundleId ? c.bundleId : "-") << " / " << (c.name ? c.name : "-");
    }
}

TEST(AppShortcutProfile, CatalogHoldsTheFiveProfilesWithTheirTables)
{
    QStringList ids;
    for (const AppShortcutProfile &p : AppShortcutProfile::all())
        ids << p.id;
    EXPECT_EQ(ids, (QStringList {"affinity", "photoshop", "resolve", "premiere", "notion"}));

    struct Case {
        const AppShortcutProfile &profile;
        std::size_t modifierSets;
        ActiveModifiers set;
        const char *key;
        const char *label;
    };
    using M = ActiveModifiers;
    const Case cases[] = {
        {AppShortcutProfile::affinity(), 12, M {M::command}, "¨", "Show Grid"},
        {AppShortcutProfile::affinity(), 12, M {M::control, M::shift}, "Ø", "List Decrease Level"},
        {AppShortcutProfile::photoshop(), 5, M {M::option, M::shift, M::command}, "T",
            "Transf. Again Copy"},
        {AppShortcutProfile::davinciResolve(), 5, M {M::shift}, "F10", "Ripple Overwr."},
        {AppShortcutProfile::premierePro(), 6, M {M::option}, "BACKSPACE", "Ripple Delete"},
        {AppShortcutProfile::notion(), 3, M {M::command}, "RETURN", "Modify Block"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.profile.shortcuts.size(), c.modifierSets) << c.profile.id.toStdString();
        const auto table = c.profile.shortcuts.find(c.set);
        ASSERT_NE(table, c.profile.shortcuts.end()) << c.profile.id.toStdString();
        EXPECT_EQ(table->second.value(QString::fromUtf8(c.key)), QString::fromUtf8(c.label));
    }
    // ⌘ and ⇧⌘ are separate sets: Shift-Command-0 is not Command-0.
    const auto &affinity = AppShortcutProfile::affinity();
    EXPECT_EQ(affinity.shortcuts.at(M {M::shift, M::command}).value("0"), "Zoom To Selection");
    EXPECT_EQ(affinity.behavior, AppShortcutProfile::Behavior::popup);
    EXPECT_EQ(AppShortcutProfile::notion().behavior, AppShortcutProfile::Behavior::typing);
    for (const AppShortcutProfile &p : AppShortcutProfile::all()) {
        if (p.id == "affinity")
            continue;
        EXPECT_TRUE(p.mouseGestures.empty() && p.dragGestures.empty() && p.toolShortcuts.isEmpty()
            && p.toolIdleOverrides.isEmpty() && p.toolFocusModes.isEmpty())
            << p.id.toStdString();
    }
}

TEST(AppShortcutProfile, AffinityToolsAndTheirHotkeys)
{
    const auto &a = AppShortcutProfile::affinity();
    QStringList modes;
    QList<int> hotkeyCounts;
    for (const ToolFocusMode &m : a.toolFocusModes) {
        modes << m.id;
        hotkeyCounts << int(m.hotkeys.size());
    }
    EXPECT_EQ(modes, (QStringList {"select", "move", "brush", "pen", "node", "text", "crop",
                         "artboard", "view"}));
    EXPECT_EQ(hotkeyCounts, (QList<int> {4, 20, 14, 5, 4, 11, 3, 4, 7}));
    EXPECT_EQ(a.toolShortcuts.size(), 4);
    EXPECT_EQ(a.toolIdleOverrides.size(), 6);
    EXPECT_EQ(a.toolIdleOverrides.value("pen"), a.toolIdleOverrides.value("node"));

    const ToolFocusMode move = *a.toolFocusMode(QStringLiteral("move"));
    EXPECT_EQ(move.hotkeys.at(1).combo, "1");
    EXPECT_EQ(move.hotkeys.at(10).label, "Opacity 100%");
    EXPECT_EQ(move.hotkeys.at(10).normalizedKey, "0");
    // The two halves of "⌘Ø/Æ" share an identity and differ only in the key.
    EXPECT_EQ(move.hotkeys.at(14).id(), QString::fromUtf8("object|⌘Ø/Æ|Move layer order"));
    EXPECT_EQ(move.hotkeys.at(14).id(), move.hotkeys.at(15).id());
    EXPECT_NE(move.hotkeys.at(14).normalizedKey, move.hotkeys.at(15).normalizedKey);
    const ToolFocusHotkey toCurves = a.toolFocusMode(QStringLiteral("pen"))->hotkeys.at(2);
    EXPECT_EQ(toCurves.normalizedKey, "RETURN");
    EXPECT_EQ(toCurves.modifiers, ActiveModifiers {ActiveModifiers::command});
    EXPECT_EQ(a.mouseGestures.at(ActiveModifiers {ActiveModifiers::option}).at(0).id(),
        "object|left|drag|Duplicate");

    EXPECT_FALSE(a.toolFocusMode(std::nullopt));
    EXPECT_FALSE(a.toolFocusMode(QStringLiteral("Move")));
    EXPECT_FALSE(AppShortcutProfile::photoshop().toolFocusMode(QStringLiteral("move")));
}

TEST(AppShortcutProfile, ContextsAndEqualities)
{
    EXPECT_FALSE(MouseGestureContexts::fromRawValue("object"));
    EXPECT_EQ(MouseGestureContexts::fromRawValue("Object"), MouseGestureContext::object);
    for (const MouseGestureContext c : MouseGestureContexts::allCases)
        EXPECT_EQ(MouseGestureContexts::fromRawValue(MouseGestureContexts::rawValue(c)), c);

    AppHotkeys a {"affinity", AppShortcutProfile::affinity().shortcuts};
    AppHotkeys b {"affinity", {}};
    EXPECT_EQ(a, b);
    b.profileId = "notion";
    EXPECT_NE(a, b);
    AppKeyboardSkin s1 {"affinity", Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1), {}};
    AppKeyboardSkin s2 {"affinity", Color(0, 0, 0), Color(0, 0, 0), Color(0, 0, 0), Color(0, 0, 0), {}};
    EXPECT_EQ(s1, s2);
}
