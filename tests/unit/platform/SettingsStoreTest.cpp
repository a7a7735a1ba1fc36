#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "platform/ports/MemorySettingsStore.h"
#include "platform/ports/StoreCodec.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace fingora;

namespace {

void writeEveryKind(SettingsStore &s)
{
    s.setBool(QStringLiteral("bool"), true);
    s.setInteger(QStringLiteral("int"), -9007199254740993LL); // beyond a double's exact range
    s.setDouble(QStringLiteral("double"), 0.1);
    s.setDouble(QStringLiteral("wholeDouble"), 2.0);
    s.setDouble(QStringLiteral("nan"), std::numeric_limits<double>::quiet_NaN());
    s.setDouble(QStringLiteral("inf"), -std::numeric_limits<double>::infinity());
    s.setString(QStringLiteral("string"), QStringLiteral("æøå \"quoted\" 🎹"));
    s.setData(QStringLiteral("data"), QByteArray("\x00\x01\xff{json}", 10));
    s.setDate(QStringLiteral("date"), Date::fromReferenceSeconds(812345678.25));
    s.setStringArray(QStringLiteral("strings"), {QStringLiteral("a"), QStringLiteral("b")});
    s.setStringDictionary(QStringLiteral("stringDict"), {{QStringLiteral("0"), QStringLiteral("#FF0000")}});
    s.setDictionary(QStringLiteral("mixedDict"),
                    {{QStringLiteral("n"), 3LL}, {QStringLiteral("s"), QStringLiteral("x")}});
}

void expectEveryKind(const SettingsStore &s)
{
    EXPECT_EQ(s.boolValue(QStringLiteral("bool")), true);
    EXPECT_EQ(s.integerValue(QStringLiteral("int")), -9007199254740993LL);
    EXPECT_EQ(s.doubleValue(QStringLiteral("double")), 0.1);
    EXPECT_EQ(s.doubleValue(QStringLiteral("wholeDouble")), 2.0);
    EXPECT_FALSE(s.integerValue(QStringLiteral("wholeDouble"))) << "a Double stays a Double";
    EXPECT_TRUE(std::isnan(s.doubleValue(QStringLiteral("nan")).value_or(0)));
    EXPECT_EQ(s.doubleValue(QStringLiteral("inf")), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.stringValue(QStringLiteral("string")), QStringLiteral("æøå \"quoted\" 🎹"));
    EXPECT_EQ(s.dataValue(QStringLiteral("data")), QByteArray("\x00\x01\xff{json}", 10));
    EXPECT_EQ(s.dateValue(QStringLiteral("date"))->timeIntervalSinceReferenceDate(), 812345678.25);
    EXPECT_EQ(s.stringArrayValue(QStringLiteral("strings")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(s.stringDictionaryValue(QStringLiteral("stringDict"))->value(QStringLiteral("0")),
              QStringLiteral("#FF0000"));
    EXPECT_EQ(s.dictionaryValue(QStringLiteral("mixedDict"))->value(QStringLiteral("n")).toLongLong(), 3);
}

} // namespace

TEST(JsonFileSettingsStore, EveryKindSurvivesARestart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fingora/settings.json"));
    {
        JsonFileSettingsStore store(path);
        writeEveryKind(store);
        store.remove(QStringLiteral("never-there"));
    }
    JsonFileSettingsStore reopened(path);
    expectEveryKind(reopened);
    EXPECT_EQ(reopened.keys().size(), 12);
}

TEST(JsonFileSettingsStore, ChangesReachTheFileWithoutAFlush)
{
    // A program killed without its quit order still finds what was changed a moment before.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    JsonFileSettingsStore store(path);
    for (int i = 1; i <= 20; ++i)
        store.setInteger(QStringLiteral("presses"), i);
    std::optional<qint64> seen;
    for (int tries = 0; tries < 100 && seen != 20; ++tries) {
        QThread::msleep(50);
        if (QFile::exists(path))
            seen = JsonFileSettingsStore(path).integerValue(QStringLiteral("presses"));
    }
    EXPECT_EQ(seen, 20);
}

TEST(SettingsStore, ValueOfTheWrongKindReadsAsAbsent)
{
    MemorySettingsStore s;
    writeEveryKind(s);
    s.setObject(QStringLiteral("numberText"), QStringLiteral("2"));
    struct Case {
        const char *key;
        bool asBool, asInt, asDouble, asString, asStringDict;
    };
    const Case cases[] = {
        {"bool", true, false, false, false, false},
        {"int", false, true, true, false, false}, // an Integer is a valid number
        {"double", false, false, true, false, false},
        {"numberText", false, false, false, true, false},
        {"stringDict", false, false, false, false, true},
        {"mixedDict", false, false, false, false, false}, // one value is not a string
        {"absent", false, false, false, false, false},
    };
    for (const auto &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(s.boolValue(key).has_value(), c.asBool) << c.key;
        EXPECT_EQ(s.integerValue(key).has_value(), c.asInt) << c.key;
        EXPECT_EQ(s.doubleValue(key).has_value(), c.asDouble) << c.key;
        EXPECT_EQ(s.stringValue(key).has_value(), c.asString) << c.key;
        EXPECT_EQ(s.stringDictionaryValue(key).has_value(), c.asStringDict) << c.key;
    }
    EXPECT_TRUE(s.dictionaryValue(QStringLiteral("mixedDict")).has_value());
}

TEST(StoreCodec, MalformedEntriesAreSkippedAndBrokenDocumentsRejected)
{
    const QByteArray doc = R"({"format":"fingora-settings","version":1,"values":{
        "ok":{"int":4}, "fraction":{"int":1.5}, "twoTags":{"int":1,"bool":true},
        "badData":{"data":"***"}, "plain":5, "badArray":{"array":[{"int":1},{"what":2}]}}})";
    const auto values = StoreCodec::decodeDocument(doc);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->keys(), QStringList{QStringLiteral("ok")});
    EXPECT_FALSE(StoreCodec::decodeDocument("{\"values\":{}}"));
    // In a dictionary (the key counts, say) a bad member costs only itself.
    const auto counts = StoreCodec::decode(QJsonDocument::fromJson(
        R"({"dict":{"A":{"int":3},"B":{"int":"x"},"C":{"int":7}}})").object());
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->toMap(), (QVariantMap {{"A", 3LL}, {"C", 7LL}}));
    EXPECT_FALSE(StoreCodec::decodeDocument("{\"format\":\"fingora-settings\",\"values\":{"));
}

namespace {

using Problem = JsonFileSettingsStore::Problem;

// The problems a store tells, as the program hears them on its main queue.
struct ProblemLog {
    explicit ProblemLog(JsonFileSettingsStore &store)
    {
        store.setProblemHandler(clock, [this](const Problem &p) { told.push_back(p); });
    }
    const std::vector<Problem> &afterPending()
    {
        clock.runPending();
        return told;
    }
    VirtualScheduler clock;
    std::vector<Problem> told;
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(JsonFileSettingsStore, UnreadableFileIsSetAsideNotOverwrittenAndTheUserIsTold)
{
    struct Case {
        const char *name;
        std::function<bool(const QString &)> make;
        QByteArray kept;
    };
    const Case cases[] = {
        {"torn",
            [](const QString &path) {
                QFile f(path);
                return f.open(QIODevice::WriteOnly) && f.write("{ torn") == 6;
            },
            "{ torn"},
        // A FIFO would block a plain open until someone writes into it.
        {"fifo",
            [](const QString &path) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; },
            QByteArray()},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        ASSERT_TRUE(c.make(path)) << c.name;
        JsonFileSettingsStore store(path);
        EXPECT_TRUE(store.keys().isEmpty()) << c.name;
        ProblemLog problems(store);
        store.setBool(QStringLiteral("x"), true);
        store.flush();
        const QStringList aside
            = QDir(dir.path()).entryList({QStringLiteral("settings.json.unreadable-*")},
                QDir::AllEntries | QDir::System);
        ASSERT_EQ(aside.size(), 1) << c.name;
        if (!c.kept.isEmpty()) {
            EXPECT_EQ(fileBytes(dir.filePath(aside.first())), c.kept) << c.name;
        }
        EXPECT_EQ(problems.afterPending(),
            (std::vector<Problem> {{Problem::Kind::setAside, dir.filePath(aside.first())}}))
            << c.name;
        EXPECT_TRUE(QFileInfo(path).isFile()) << c.name << ": the settings are written anew";
        JsonFileSettingsStore reopened(path);
        EXPECT_EQ(reopened.boolValue(QStringLiteral("x")), true) << c.name;
    }
}

namespace {
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777)
                                                                    : mode_t(-1);
}
} // namespace

TEST(JsonFileSettingsStore, WhatIsAlreadyStoredIsNotWrittenAgainAndAChangeKeepsTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const auto inode = [&path] {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    QVariantMap counts;
    for (int i = 0; i < 5000; ++i)
        counts.insert(QStringLiteral("K%1").arg(i), QVariant(qlonglong(i)));
    const auto putAll = [&counts](SettingsStore &store) {
        store.setDictionary(QStringLiteral("counts"), counts);
        store.setInteger(QStringLiteral("n"), 1);
        store.setBool(QStringLiteral("gone"), true);
        store.setString(QStringLiteral("quote\"d"), QStringLiteral("line\nbreak"));
    };
    {
        JsonFileSettingsStore store(path);
        putAll(store);
        store.flush();
    }
    const ino_t written = inode();
    ASSERT_NE(written, ino_t(0));
    {
        // As at a quit: everything saved again, unchanged.
        JsonFileSettingsStore store(path);
        putAll(store);
        store.flush();
        EXPECT_EQ(inode(), written) << "an unchanged store is not rewritten";
        store.setDouble(QStringLiteral("n"), 1.0); // equal, but of another kind
        store.remove(QStringLiteral("gone"));
        store.flush();
        EXPECT_NE(inode(), written);
    }
    JsonFileSettingsStore reopened(path);
    EXPECT_EQ(reopened.dictionaryValue(QStringLiteral("counts")), counts);
    EXPECT_EQ(reopened.doubleValue(QStringLiteral("n")), 1.0);
    EXPECT_FALSE(reopened.integerValue(QStringLiteral("n")));
    EXPECT_FALSE(reopened.exists(QStringLiteral("gone")));
    EXPECT_EQ(reopened.stringValue(QStringLiteral("quote\"d")), QStringLiteral("line\nbreak"));
    EXPECT_TRUE(StoreCodec::decodeDocument(fileBytes(path))) << "one plain document";
}

TEST(JsonFileSettingsStore, ALargeFileIsNotRewrittenForAFewChangedEntries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QString changes = path + QStringLiteral(".changes");
    const auto inode = [&path] {
        struct stat info { };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const QString big(int(JsonFileSettingsStore::changesFromBytes), QLatin1Char('x'));
    {
        JsonFileSettingsStore store(path);
        store.setString(QStringLiteral("history"), big);
        store.setInteger(QStringLiteral("n"), 1);
        store.setBool(QStringLiteral("gone"), true);
    }
    const ino_t written = inode();
    const QByteArray file = fileBytes(path);
    ASSERT_FALSE(QFile::exists(changes));

    // A few entries change, at one start and the next: the file stays as it was, and what
    // changed is read over it.
    for (qint64 n : {2, 3}) {
        {
            JsonFileSettingsStore store(path);
            store.setInteger(QStringLiteral("n"), n);
            store.remove(QStringLiteral("gone"));
            store.setString(QStringLiteral("added"), QStringLiteral("at %1").arg(n));
        }
        EXPECT_EQ(inode(), written);
        EXPECT_EQ(fileBytes(path), file);
        ASSERT_TRUE(QFile::exists(changes));
        JsonFileSettingsStore reopened(path);
        EXPECT_EQ(reopened.integerValue(QStringLiteral("n")), n);
        EXPECT_FALSE(reopened.exists(QStringLiteral("gone")));
        EXPECT_EQ(reopened.stringValue(QStringLiteral("added")), QStringLiteral("at %1").arg(n));
        EXPECT_EQ(reopened.stringValue(QStringLiteral("history")), big);
    }
    const QByteArray staleChanges = fileBytes(changes);

    // Changes as large as a quarter of the file: it is rewritten with them.
    {
        JsonFileSettingsStore store(path);
        store.setString(QStringLiteral("history"), big + QStringLiteral("y"));
        store.setInteger(QStringLiteral("n"), 4);
    }
    EXPECT_NE(inode(), written);
    EXPECT_FALSE(QFile::exists(changes));
    // Changes left from before that (their removal failed) are not read over the new file.
    {
        QFile f(changes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(staleChanges);
    }
    JsonFileSettingsStore reopened(path);
    EXPECT_EQ(reopened.integerValue(QStringLiteral("n")), 4);
    EXPECT_EQ(reopened.stringValue(QStringLiteral("history")), big + QStringLiteral("y"));
    EXPECT_EQ(reopened.stringValue(QStringLiteral("added")), QStringLiteral("at 3"));
}

TEST(JsonFileSettingsStore, OfALargeDictionaryOnlyTheMembersChangedAreWrittenBesideIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QString changes = path + QStringLiteral(".changes");
    const QString key = QStringLiteral("counts");
    QVariantMap counts;
    for (int i = 0; counts.size() * 20 < JsonFileSettingsStore::changesFromBytes; ++i)
        counts.insert(QStringLiteral("K%1").arg(i), QVariant(qlonglong(i)));
    {
        JsonFileSettingsStore store(path);
        store.setDictionary(key, counts);
        store.setInteger(QStringLiteral("n"), 1);
    }
    const QByteArray file = fileBytes(path);
    ASSERT_GE(file.size(), JsonFileSettingsStore::changesFromBytes);

    // Each start changes a few members (one to what it holds already), one start changes
    // the dictionary whole, and one more entry: the file stays, and the changes beside it
    // stay small while only members change.
    struct Start {
        const char *what;
        QVariantMap members; // set member by member
        std::optional<QVariantMap> whole; // set whole, before the members
        qint64 largestChanges;
    };
    const QVariantMap fewer {{QStringLiteral("K1"), 1LL}, {QStringLiteral("K2"), 2LL}};
    const Start starts[] = {
        {"a few members",
            {{QStringLiteral("K1"), 100LL}, {QStringLiteral("new"), 1LL},
                {QStringLiteral("K2"), 2LL}},
            std::nullopt, 1024},
        {"more members", {{QStringLiteral("K3"), 300LL}, {QStringLiteral("K1"), 101LL}},
            std::nullopt, 1024},
        {"the whole, then a member", {{QStringLiteral("K9"), 9LL}}, fewer, 1024},
        {"members of that", {{QStringLiteral("K2"), 22LL}}, std::nullopt, 1024},
    };
    for (const Start &start : starts) {
        SCOPED_TRACE(start.what);
        {
            JsonFileSettingsStore store(path);
            if (start.whole)
                store.setDictionary(key, *start.whole);
            store.setDictionaryMembers(key, start.members);
            store.setInteger(QStringLiteral("n"), 2);
            if (start.whole)
                counts = *start.whole;
            for (auto it = start.members.cbegin(); it != start.members.cend(); ++it)
                counts.insert(it.key(), it.value());
            EXPECT_EQ(store.dictionaryValue(key), counts);
        }
        EXPECT_EQ(fileBytes(path), file);
        EXPECT_LE(QFileInfo(changes).size(), start.largestChanges);
        JsonFileSettingsStore reopened(path);
        EXPECT_EQ(reopened.dictionaryValue(key), counts);
        EXPECT_EQ(reopened.integerValue(QStringLiteral("n")), 2);
    }

    // Members of a key that holds no dictionary make one.
    {
        JsonFileSettingsStore store(path);
        store.setDictionaryMembers(QStringLiteral("n"), {{QStringLiteral("a"), 1LL}});
    }
    JsonFileSettingsStore reopened(path);
    EXPECT_EQ(
        reopened.dictionaryValue(QStringLiteral("n")), (QVariantMap {{QStringLiteral("a"), 1LL}}));
    EXPECT_EQ(reopened.dictionaryValue(key), counts);
}

TEST(JsonFileSettingsStore, MembersChangedUpToAQuarterOfTheFileRewriteItWithThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QString key = QStringLiteral("counts");
    QVariantMap counts;
    for (int i = 0; counts.size() * 20 < JsonFileSettingsStore::changesFromBytes; ++i)
        counts.insert(QStringLiteral("K%1").arg(i), QVariant(qlonglong(i)));
    {
        JsonFileSettingsStore store(path);
        store.setDictionary(key, counts);
    }
    const QByteArray file = fileBytes(path);
    QVariantMap changed;
    for (auto it = counts.cbegin(); changed.size() * 60 < file.size(); ++it) // about a third
        changed.insert(it.key(), it.value().toLongLong() + 1);
    {
        JsonFileSettingsStore store(path);
        store.setDictionaryMembers(key, changed);
        counts.insert(changed);
    }
    EXPECT_NE(fileBytes(path), file);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".changes")));
    EXPECT_TRUE(StoreCodec::decodeDocument(fileBytes(path))) << "one plain document";
    JsonFileSettingsStore reopened(path);
    EXPECT_EQ(reopened.dictionaryValue(key), counts);
}

TEST(JsonFileSettingsStore, TheFolderAndEveryFileInItAreTheUsersAlone)
{
    const mode_t previousMask = ::umask(022);
    QTemporaryDir dir;
    // Made by the first write...
    const QString fresh = dir.filePath(QStringLiteral("new/fingora/settings.json"));
    {
        JsonFileSettingsStore store(fresh);
        store.setInteger(QStringLiteral("n"), 1);
        store.flush();
    }
    EXPECT_EQ(modeOf(QFileInfo(fresh).absolutePath()), mode_t(0700));
    EXPECT_EQ(modeOf(fresh), mode_t(0600));
    // ...or there before, open to everyone, and tightened by the next write; an unreadable file
    // set aside too.
    const QString folder = dir.filePath(QStringLiteral("old"));
    const QString path = folder + QStringLiteral("/settings.json");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ torn");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    {
        JsonFileSettingsStore store(path);
        store.setInteger(QStringLiteral("n"), 2);
        store.flush();
    }
    ::umask(previousMask);
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    const QStringList aside = QDir(folder).entryList({QStringLiteral("settings.json.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(modeOf(folder + u'/' + aside.first()), mode_t(0600));
}

// A write killed before its copy was renamed over the file leaves the copy (the file's name,
// ".saving-" and six letters or digits); the next start removes those of its own and nothing
// else: no file the user keeps beside the settings, whatever its name.
TEST(JsonFileSettingsStore, CopiesLeftByWritesCutShortAreRemovedAndNothingElse)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("fingora"));
    const QString path = folder + QStringLiteral("/settings.json");
    {
        JsonFileSettingsStore store(path);
        store.setInteger(QStringLiteral("n"), 1);
    }
    const auto make = [&](const QString &name) {
        QFile f(folder + u'/' + name);
        return f.open(QIODevice::WriteOnly) && f.write("{\"n\": 2}\n") > 0;
    };
    const QStringList leftovers {QStringLiteral("settings.json.saving-eDK4tr"),
        QStringLiteral("settings.json.changes.saving-WISqLO")};
    const QStringList kept {QStringLiteral("settings.json"),
        QStringLiteral("settings.json.changes"),
        QStringLiteral("settings.json.unreadable-1700000000"),
        QStringLiteral("settings.json.backup"), QStringLiteral("settings.json.before"),
        QStringLiteral("settings.json.eDKHtr"), QStringLiteral("settings.json.changes.WISqLO"),
        QStringLiteral("settings.json.saving-eDKHt"),
        QStringLiteral("settings.json.saving-eDKHtr1"),
        QStringLiteral("settings.json.saving-eDK-tr"),
        QStringLiteral("settings.jsonXsaving-eDKHtr"), QStringLiteral("other.json.saving-eDKHtr"),
        QStringLiteral(".saving-eDKHtr"),
        QStringLiteral("settings.json.unreadable-1700000000.saving-eDKHtr")};
    for (const QString &name : leftovers + kept)
        ASSERT_TRUE(name == QStringLiteral("settings.json") || make(name)) << name.toStdString();
    // Named as a copy, but no regular file of ours: a link (to a file elsewhere), a folder, and
    // a file of another user where the test may make one.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("precious"));
    QFile(target).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("/settings.json.saving-LnKtoX")));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("settings.json.saving-DiRabc")));
    QStringList notOurs {QStringLiteral("settings.json.saving-LnKtoX"),
        QStringLiteral("settings.json.saving-DiRabc")};
    if (::geteuid() == 0) {
        const QString foreign = QStringLiteral("settings.json.saving-FoReIg");
        ASSERT_TRUE(make(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(folder + u'/' + foreign).constData(), 65534, 65534), 0);
        notOurs << foreign;
    }

    EXPECT_EQ(JsonFileSettingsStore::removeLeftovers(path), leftovers.size());
    QStringList left = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList expected = kept + notOurs;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFile::exists(target)) << "a link's target is never touched";
    EXPECT_EQ(JsonFileSettingsStore(path).integerValue(QStringLiteral("n")), 1);
}

// Dotfile managers link the settings file in from a folder of their own: the store writes through
// the link to that file, and the copies its writes cut short left beside it go too.
TEST(JsonFileSettingsStore, ASettingsFileLinkedFromElsewhereIsWrittenThereAndItsCopiesThereRemoved)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("fingora"));
    const QString dotfiles = dir.filePath(QStringLiteral("dotfiles"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(dotfiles));
    const QString path = folder + QStringLiteral("/settings.json");
    const QString target = dotfiles + QStringLiteral("/fingora.json");
    ASSERT_TRUE(QFile::link(target, path));
    {
        JsonFileSettingsStore store(path);
        store.setInteger(QStringLiteral("n"), 1);
    }
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(JsonFileSettingsStore(target).integerValue(QStringLiteral("n")), 1);

    const auto make = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write("{") == 1;
    };
    const QStringList mine {QStringLiteral("fingora.json"), QStringLiteral("other.json"),
        QStringLiteral("other.json.saving-eDK4tr")};
    for (const QString &name : {QStringLiteral("fingora.json.saving-eDK4tr"),
             QStringLiteral("other.json"), QStringLiteral("other.json.saving-eDK4tr")})
        ASSERT_TRUE(make(dotfiles + u'/' + name)) << name.toStdString();
    ASSERT_TRUE(make(folder + QStringLiteral("/settings.json.changes.saving-WISqLO")));

    EXPECT_EQ(JsonFileSettingsStore::removeLeftovers(path), 2);
    EXPECT_EQ(QDir(dotfiles).entryList(QDir::Files | QDir::Hidden, QDir::Name), mine);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
        QStringList {QStringLiteral("settings.json")});
    EXPECT_EQ(JsonFileSettingsStore(path).integerValue(QStringLiteral("n")), 1);
}

TEST(JsonFileSettingsStore, AFullDiskKeepsThePreviousFileByteForByteAndIsToldOnce)
{
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=32k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount {mountPoint};

    const QString path = dir.filePath(QStringLiteral("settings.json"));
    JsonFileSettingsStore store(path);
    ProblemLog problems(store);
    store.setInteger(QStringLiteral("overlayScale"), 1);
    store.flush();
    const QByteArray before = fileBytes(path);
    ASSERT_FALSE(before.isEmpty());

    // Far more than the file system holds.
    store.setString(QStringLiteral("big"), QString(100000, QLatin1Char('x')));
    store.flush();
    store.setString(QStringLiteral("big2"), QString(100000, QLatin1Char('y')));
    store.flush();
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("settings.json")})
        << "no partial copy is left behind";
    ASSERT_EQ(problems.afterPending().size(), 1u) << "told once, not at every write";
    EXPECT_EQ(problems.told[0].kind, Problem::Kind::writeFailed);

    // Room again: the next write goes through, and a later failure is news again.
    store.remove(QStringLiteral("big"));
    store.remove(QStringLiteral("big2"));
    store.flush();
    JsonFileSettingsStore reread(path);
    EXPECT_EQ(reread.keys(), QStringList {QStringLiteral("overlayScale")});
    store.setString(QStringLiteral("big"), QString(100000, QLatin1Char('x')));
    store.flush();
    EXPECT_EQ(problems.afterPending().size(), 2u);
}

TEST(JsonFileSettingsStore, WriterKilledAtAnyMomentNeverLeavesATornFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/store_kill_writer");
    ASSERT_TRUE(QFile::exists(writer));
    for (int attempt = 0; attempt < 8; ++attempt) {
        QProcess proc;
        proc.start(writer, {path});
        ASSERT_TRUE(proc.waitForStarted());
        // Let it commit a few rounds (the count varies), then kill it mid-write.
        int lines = 0;
        while (lines < 2 + attempt % 3 && proc.waitForReadyRead(5000))
            lines += static_cast<int>(proc.readAll().count('\n'));
        ::kill(static_cast<pid_t>(proc.processId()), SIGKILL);
        proc.waitForFinished();

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto values = StoreCodec::decodeDocument(f.readAll());
        ASSERT_TRUE(values) << "torn file after kill " << attempt;
        EXPECT_TRUE(values->contains(QStringLiteral("round")));
        EXPECT_EQ(values->size(), 51);
    }
}

namespace {

// Waits until a file whose name starts with `prefix` is made in the folder `inotify` watches;
// false when none is made within `ms`.
bool waitForAFileMade(int inotify, const QByteArray &prefix, int ms)
{
    QDeadlineTimer deadline(ms);
    alignas(inotify_event) char buffer[4096];
    while (!deadline.hasExpired()) {
        pollfd ready {inotify, POLLIN, 0};
        if (::poll(&ready, 1, int(deadline.remainingTime())) <= 0)
            continue;
        const ssize_t n = ::read(inotify, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->len > 0 && QByteArray(event->name).startsWith(prefix))
                return true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

} // namespace

// A save killed while it writes a large store leaves its copy beside the file; all it leaves is
// named so that the next start finds it, and nothing else is touched.
TEST(JsonFileSettingsStore, AWriterKilledMidWriteLeavesOnlyCopiesTheNextStartRemoves)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QString writer
        = QCoreApplication::applicationDirPath() + QStringLiteral("/store_kill_writer");
    ASSERT_TRUE(QFile::exists(writer));
    const QRegularExpression copyName(
        QStringLiteral("\\Asettings\\.json\\.saving-[A-Za-z0-9]{6}\\z"));
    const int inotify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(inotify, 0);
    ASSERT_GE(
        ::inotify_add_watch(inotify, QFile::encodeName(dir.path()).constData(), IN_CREATE), 0);
    int killsThatLeftACopy = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        QProcess proc;
        proc.start(writer, {path});
        ASSERT_TRUE(proc.waitForStarted());
        // Once the file is whole, killed as soon as the next save starts its copy.
        while (!proc.canReadLine() && proc.waitForReadyRead(5000)) { }
        ASSERT_TRUE(proc.canReadLine());
        char earlier[4096];
        while (::read(inotify, earlier, sizeof earlier) > 0) { }
        const bool copyMade = waitForAFileMade(inotify, "settings.json.", 10000);
        ::kill(static_cast<pid_t>(proc.processId()), SIGKILL);
        proc.waitForFinished();
        ASSERT_TRUE(copyMade) << "no save made a copy beside the file";

        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        left.removeOne(QStringLiteral("settings.json"));
        for (const QString &name : std::as_const(left))
            EXPECT_TRUE(copyName.match(name).hasMatch()) << name.toStdString();
        killsThatLeftACopy += left.isEmpty() ? 0 : 1;
        EXPECT_EQ(JsonFileSettingsStore::removeLeftovers(path), left.size());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList {QStringLiteral("settings.json")});
        EXPECT_TRUE(StoreCodec::decodeDocument(fileBytes(path)))
            << "torn file after kill " << attempt;
    }
    ::close(inotify);
    EXPECT_GT(killsThatLeftACopy, 0) << "every kill came after the copy was in place";
}
