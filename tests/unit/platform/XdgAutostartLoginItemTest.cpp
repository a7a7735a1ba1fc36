#include "platform/linux/xdg/XdgAutostartLoginItem.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace fingora;

namespace {

class AutostartEntry : public ::testing::Test {
protected:
    QString entryPath() const
    {
        return m_config.filePath(QStringLiteral("autostart/com.fingora.app.desktop"));
    }
    QByteArray entry() const
    {
        QFile f(entryPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeEntry(const QByteArray &text)
    {
        QDir().mkpath(m_config.filePath(QStringLiteral("autostart")));
        QFile f(entryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir m_config;
};

} // namespace

TEST_F(AutostartEntry, SwitchesOnAndOff)
{
    XdgAutostartLoginItem item(entryPath(), QStringLiteral("/usr/bin/fingora"));
    EXPECT_FALSE(item.isEnabled());
    EXPECT_EQ(item.registerLoginItem(), std::nullopt);
    EXPECT_TRUE(item.isEnabled());
    const QByteArray text = entry();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=\"/usr/bin/fingora\"\n")) << text.toStdString();

    EXPECT_EQ(item.unregisterLoginItem(), std::nullopt);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_EQ(item.unregisterLoginItem(), std::nullopt); // already off
}

TEST_F(AutostartEntry, HiddenEntryIsNotEnabled)
{
    XdgAutostartLoginItem item(entryPath(), QStringLiteral("/usr/bin/fingora"));
    const std::pair<const char *, bool> cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=fingora\n", true},
        {"[Desktop Entry]\nType=Application\nHidden=true\nExec=fingora\n", false},
        {"[Desktop Entry]\nHidden = true\n", false},
        {"[Desktop Entry]\nHidden=false\n", true},
        {"[Desktop Entry]\n# Hidden=true\n", true},
        {"[Desktop Entry]\nName=x\n[Desktop Action quit]\nHidden=true\n", true},
    };
    for (const auto &[text, enabled] : cases) {
        writeEntry(text);
        EXPECT_EQ(item.isEnabled(), enabled) << text;
    }
    // Switching on over a hidden entry writes a fresh one.
    writeEntry("[Desktop Entry]\nHidden=true\n");
    EXPECT_EQ(item.registerLoginItem(), std::nullopt);
    EXPECT_TRUE(item.isEnabled());
}

TEST_F(AutostartEntry, ProgramPathIsQuotedForTheExecLine)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/opt/My Apps/fingora", "Exec=\"/opt/My Apps/fingora\""},
        {"/opt/100%/fingora", "Exec=\"/opt/100%%/fingora\""},
        {"/opt/a\"b/$x/fingora", "Exec=\"/opt/a\\\\\"b/\\\\$x/fingora\""},
        {"/opt/back\\slash/fingora", "Exec=\"/opt/back\\\\\\\\slash/fingora\""},
    };
    for (const auto &[path, line] : cases) {
        const auto text = XdgAutostartLoginItem::entryText(QString::fromUtf8(path));
        ASSERT_TRUE(text.has_value()) << path;
        EXPECT_TRUE(text->contains(QByteArray("\n") + line + "\n")) << text->toStdString();
    }
    EXPECT_EQ(XdgAutostartLoginItem::entryText(QStringLiteral("/opt/a\nb")), std::nullopt);
}

// A folder that cannot be created (a file stands in its place) is reported, not ignored.
TEST_F(AutostartEntry, FailureIsReported)
{
    QFile blocker(m_config.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    XdgAutostartLoginItem item(entryPath(), QStringLiteral("/usr/bin/fingora"));
    const auto error = item.registerLoginItem();
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    EXPECT_FALSE(item.isEnabled());
}

// A disk that fills up while the entry is rewritten keeps the entry that was there.
TEST_F(AutostartEntry, FailedRewriteKeepsThePreviousEntryByteForByte)
{
    const QByteArray previous = "[Desktop Entry]\nType=Application\nHidden=true\nExec=fingora\n";
    writeEntry(previous);
    XdgAutostartLoginItem item(entryPath(), QStringLiteral("/usr/bin/fingora"));
    const auto error = [&] {
        // No file may grow beyond 16 bytes: the new entry cannot be written whole.
        FileSizeLimit limit(16);
        EXPECT_TRUE(limit.isActive());
        return item.registerLoginItem();
    }();

    ASSERT_TRUE(error.has_value()) << "a cut-off entry was reported as written";
    EXPECT_EQ(entry(), previous);
    EXPECT_EQ(QDir(m_config.filePath(QStringLiteral("autostart"))).entryList(QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("com.fingora.app.desktop")})
        << "no partial copy is left behind";
}

TEST(AutostartEntryPath, UsesTheConfigurationFolder)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/fingora-config-test");
    EXPECT_EQ(XdgAutostartLoginItem::defaultEntryPath(),
        QStringLiteral("/tmp/fingora-config-test/autostart/com.fingora.app.desktop"));
    qputenv("XDG_CONFIG_HOME", saved);
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
}
