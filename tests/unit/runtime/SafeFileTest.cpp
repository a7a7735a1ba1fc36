// Replacing a file of the program's: whatever happens, the folder ends up holding the file, new
// or as it was, and nothing else; the file keeps a link that leads to it and has the mode its
// readers need.

#include "runtime/SafeFile.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace fingora;

namespace safe_file_test {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

mode_t modeOf(const QString &path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777)
                                                                    : mode_t(-1);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(SafeFile, AReplacementLeavesTheFileNewOrAsItWasAndNothingBesideIt)
{
    const QByteArray before = "previous\n";
    const QByteArray after(64 * 1024, 'n');
    struct Case {
        const char *what;
        std::function<bool(const QString &path)> prepare; // false: the test cannot be set up
        bool succeeds;
        std::function<std::optional<QString>(const QString &path)> replace = nullptr;
        bool writableByRoot = false; // root writes any file
    };
    const auto writeAfter = [&](const QString &path) {
        return SafeFile::write(path, after, SafeFile::Access::ownerOnly);
    };
    const Case cases[] = {
        {"a new file", [](const QString &) { return true; }, true},
        {"over a file", [&](const QString &path) { return put(path, before); }, true},
        {"the disk fills up", [&](const QString &path) { return put(path, before); }, false,
            [&](const QString &path) {
                FileSizeLimit limit(1024);
                EXPECT_TRUE(limit.isActive());
                return writeAfter(path);
            }},
        {"a folder in the file's place", [](const QString &path) { return QDir().mkdir(path); },
            false},
        {"a file made read-only",
            [&](const QString &path) {
                return put(path, before) && ::chmod(QFile::encodeName(path).constData(), 0400) == 0;
            },
            false, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.writableByRoot && ::geteuid() == 0)
            continue;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        ASSERT_TRUE(c.prepare(path));
        const QFileInfo was(path);
        const QByteArray previous = bytesOf(path);
        const std::optional<QString> failure = c.replace ? c.replace(path) : writeAfter(path);
        EXPECT_EQ(entries(dir.path()), QStringList {QStringLiteral("file")});
        if (c.succeeds) {
            EXPECT_EQ(failure, std::nullopt);
            EXPECT_EQ(bytesOf(path), after);
        } else {
            ASSERT_TRUE(failure.has_value());
            EXPECT_FALSE(failure->isEmpty()) << "a failure gives its reason";
            EXPECT_EQ(QFileInfo(path).isDir(), was.isDir());
            EXPECT_EQ(bytesOf(path), previous) << "byte for byte";
        }
    }
}

// Dotfile managers link a program's files in from a folder of their own: a replacement goes to
// the file the link leads to, through a chain of links or a relative one, and the links stay.
TEST(SafeFile, AFileReachedThroughALinkIsReplacedWhereItLiesAndTheLinkStays)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("config"));
    const QString dotfiles = dir.filePath(QStringLiteral("dotfiles"));
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QDir().mkpath(dotfiles));
    const QString target = dotfiles + QStringLiteral("/settings.json");
    ASSERT_TRUE(put(target, "old\n"));
    // config/settings.json -> config/via -> ../dotfiles/settings.json
    ASSERT_EQ(
        ::symlink("../dotfiles/settings.json", QFile::encodeName(home + "/via").constData()), 0);
    ASSERT_TRUE(
        QFile::link(home + QStringLiteral("/via"), home + QStringLiteral("/settings.json")));
    // A link to a file not made yet: the file is made where it leads.
    ASSERT_TRUE(QFile::link(dotfiles + QStringLiteral("/new.json"), home + QStringLiteral("/new")));

    for (const char *name : {"settings.json", "new"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SafeFile::write(
                      home + u'/' + QLatin1String(name), "written\n", SafeFile::Access::ownerOnly),
            std::nullopt);
    }
    EXPECT_EQ(bytesOf(target), "written\n");
    EXPECT_EQ(bytesOf(dotfiles + QStringLiteral("/new.json")), "written\n");
    EXPECT_EQ(modeOf(target), mode_t(0600));
    for (const char *link : {"settings.json", "via", "new"})
        EXPECT_TRUE(QFileInfo(home + u'/' + QLatin1String(link)).isSymLink()) << link;
    EXPECT_EQ(entries(home),
        (QStringList {
            QStringLiteral("new"), QStringLiteral("settings.json"), QStringLiteral("via")}));
    EXPECT_EQ(entries(dotfiles),
        (QStringList {QStringLiteral("new.json"), QStringLiteral("settings.json")}));
}

TEST(SafeFile, APrivateFileIsTheUsersAloneAndASharedOneKeepsItsModeOrFollowsTheMask)
{
    struct Case {
        const char *what;
        SafeFile::Access access;
        mode_t existing; // 0: none
        mode_t expected;
    };
    const Case cases[] = {
        {"private, new", SafeFile::Access::ownerOnly, 0, 0600},
        {"private, over one open to all", SafeFile::Access::ownerOnly, 0644, 0600},
        {"shared, new", SafeFile::Access::shared, 0, 0640},
        {"shared, over one of its own mode", SafeFile::Access::shared, 0604, 0604},
    };
    const mode_t previousMask = ::umask(027);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("folder"));
        const QString path = folder + QStringLiteral("/file");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        if (c.existing) {
            ASSERT_TRUE(put(path, "old"));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.existing), 0);
        }
        EXPECT_EQ(SafeFile::write(path, "new", c.access), std::nullopt);
        EXPECT_EQ(modeOf(path), c.expected);
        EXPECT_EQ(
            modeOf(folder), c.access == SafeFile::Access::ownerOnly ? mode_t(0700) : mode_t(0755));
    }
    ::umask(previousMask);
}

} // namespace safe_file_test
