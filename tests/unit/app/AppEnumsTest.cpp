#include "model/app/AppEnums.h"
#include "model/app/ExcludedApp.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/linux/xdg/XdgWorkspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fingora;

TEST(AppEnums, StoredCodes)
{
    for (long long raw = -2; raw <= 9; ++raw) {
        const bool displayValid = raw == 0 || raw == 1 || raw == 2 || raw == 4 || raw == 7;
        const bool smallValid = raw >= 0 && raw <= 2;
        EXPECT_EQ(enumFromRaw<DisplayMode>(raw).has_value(), displayValid) << raw;
        EXPECT_EQ(enumFromRaw<KeyFeedbackMode>(raw).has_value(), smallValid) << raw;
        EXPECT_EQ(enumFromRaw<TypingBarMode>(raw).has_value(), smallValid) << raw;
        EXPECT_EQ(enumFromRaw<PlacementMode>(raw).has_value(), smallValid) << raw;
    }
    EXPECT_EQ(enumFromRaw<DisplayMode>(4), DisplayMode::statisticsHeatmap);
    EXPECT_EQ(enumFromRaw<DisplayMode>(7), DisplayMode::handsOverlay);
    EXPECT_EQ(EnumCases<DisplayMode>::all.back(), DisplayMode::handsOverlay);
}

TEST(ExcludedApp, IdentityEqualityAndJson)
{
    const ExcludedApp a{QStringLiteral("org.gimp.GIMP"), QStringLiteral("GIMP")};
    const ExcludedApp b{QStringLiteral("org.gimp.GIMP"), QStringLiteral("Gimp 2")};
    EXPECT_NE(a, b);
    EXPECT_EQ(a.id(), b.id());

    // Ids are read back lower-cased, since they compare without regard to case.
    const auto list = ExcludedApp::listFromJson(ExcludedApp::listToJson({a, b}));
    ASSERT_TRUE(list);
    EXPECT_EQ(*list,
        (QList<ExcludedApp>{{QStringLiteral("org.gimp.gimp"), QStringLiteral("GIMP")},
            {QStringLiteral("org.gimp.gimp"), QStringLiteral("Gimp 2")}}));

    // A bad element costs only itself; a text that is no list gives nothing.
    int skipped = 0;
    const auto partial = ExcludedApp::listFromJson(
        R"([{"appId":"x","appName":"X"},{"appId":"y"},{"appId":"z","appName":3}])", &skipped);
    ASSERT_TRUE(partial);
    EXPECT_EQ(*partial, (QList<ExcludedApp> {{QStringLiteral("x"), QStringLiteral("X")}}));
    EXPECT_EQ(skipped, 2);
    for (const char *json : {R"({"appId":"x","appName":"X"})", "not json"})
        EXPECT_FALSE(ExcludedApp::listFromJson(json)) << json;
    EXPECT_EQ(ExcludedApp::listFromJson("[]")->size(), 0);
}

TEST(ExcludedApp, DisplayName)
{
    FakeWorkspace ws;
    ws.installed.insert(QStringLiteral("org.kde.krita"), QStringLiteral("Krita.app"));
    struct Case {
        const char *id, *stored, *expected;
    };
    const Case cases[] = {
        {"org.kde.krita", "old", "Krita"},       // the installed name wins, ".app" dropped
        {"missing", "Preview.app", "Preview"},
        {"missing", "Notes", "Notes"},
        {"missing", "app", "app"},
    };
    for (const auto &c : cases)
        EXPECT_EQ((ExcludedApp{QString::fromUtf8(c.id), QString::fromUtf8(c.stored)}.displayName(ws)),
                  QString::fromUtf8(c.expected)) << c.id;
}

TEST(XdgWorkspace, DesktopEntryName)
{
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=Text Editor\n"
                             "Name[nb]=Tekstredigering\nName[de_AT]=Editor AT\n"
                             "[Desktop Action new]\nName=New Window\n";
    EXPECT_EQ(XdgWorkspace::desktopEntryName(entry, QStringLiteral("nb_NO")), QStringLiteral("Tekstredigering"));
    EXPECT_EQ(XdgWorkspace::desktopEntryName(entry, QStringLiteral("de_AT")), QStringLiteral("Editor AT"));
    EXPECT_EQ(XdgWorkspace::desktopEntryName(entry, QStringLiteral("fr_FR")), QStringLiteral("Text Editor"));
    EXPECT_FALSE(XdgWorkspace::desktopEntryName("[Desktop Action x]\nName=Y\n", QStringLiteral("C")));
    EXPECT_FALSE(XdgWorkspace().applicationDisplayName(QStringLiteral("../../etc/passwd")));
}

TEST(XdgWorkspace, IconNamesComeOnlyFromInstalledEntriesAndNeverAsRelativePaths)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("applications")));
    const auto entry = [&](const char *id, const QByteArray &icon) {
        QFile f(home.filePath(QStringLiteral("applications/%1.desktop").arg(QString::fromLatin1(id))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Desktop Entry]\nType=Application\nName=X\n" + icon + "\n[Desktop Action a]\nIcon=wrong\n");
    };
    entry("themed", "Icon=accessories-text-editor");
    entry("absolute", "Icon=/usr/share/pixmaps/editor.png");
    entry("relative", "Icon=../../../etc/icon.png");
    entry("none", "");
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    XdgWorkspace ws;
    EXPECT_EQ(ws.applicationIconName(QStringLiteral("themed")), QStringLiteral("accessories-text-editor"));
    EXPECT_EQ(ws.applicationIconName(QStringLiteral("absolute")), QStringLiteral("/usr/share/pixmaps/editor.png"));
    EXPECT_FALSE(ws.applicationIconName(QStringLiteral("relative")));
    EXPECT_FALSE(ws.applicationIconName(QStringLiteral("none")));
    EXPECT_FALSE(ws.applicationIconName(QStringLiteral("missing")));
    EXPECT_FALSE(ws.applicationIconName(QStringLiteral("../applications/themed")));
    if (old.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", old);
}
