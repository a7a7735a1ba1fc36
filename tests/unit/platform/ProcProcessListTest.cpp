#include "platform/linux/proc/ProcProcessList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace fingora;

namespace {

void addProcess(
    const QString &root, const QString &pid, const QByteArray &comm, const QByteArray &cmdline)
{
    QDir().mkpath(root + u'/' + pid);
    QFile c(root + u'/' + pid + QStringLiteral("/comm"));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(comm + '\n');
    QFile a(root + u'/' + pid + QStringLiteral("/cmdline"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(cmdline);
}

} // namespace

TEST(ProcProcessList, FindsDictationToolsByNameOrScript)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    addProcess(root.path(), QStringLiteral("10"), "dsnote", QByteArray("dsnote\0", 7));
    addProcess(root.path(), QStringLiteral("11"), "python3",
        QByteArray("/usr/bin/python3\0-u\0/opt/nerd-dictation\0begin\0", 46));
    addProcess(root.path(), QStringLiteral("12"), "python3",
        QByteArray("/usr/bin/python3\0/opt/other.py\0", 31));
    addProcess(root.path(), QStringLiteral("13"), "bash", QByteArray("bash\0", 5));
    addProcess(root.path(), QStringLiteral("self"), "dsnote", QByteArray()); // not a process id
    QDir().mkpath(root.path() + QStringLiteral("/14")); // gone while scanned: nothing to read

    auto found = ProcProcessList(root.path()).runningApplications();
    std::sort(found.begin(), found.end(),
        [](const RunningApplication &a, const RunningApplication &b) { return a.pid < b.pid; });
    const QString dictation = QStringLiteral("com.apple.inputmethod.ironwood");
    EXPECT_EQ(found,
        (std::vector<RunningApplication> {
            {10, dictation, QStringLiteral("dsnote")},
            {11, dictation, QStringLiteral("nerd-dictation")},
        }));
}

// Polled every 2 s: a scan reads the names of processes it has not seen settle, so a shell
// that becomes a dictation tool by exec is found on the next scan, a process seen twice is not
// read again, and ended processes are dropped.
TEST(ProcProcessList, LaterScansReadOnlyNewProcesses)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    addProcess(root.path(), QStringLiteral("20"), "bash", QByteArray("bash\0", 5));
    addProcess(root.path(), QStringLiteral("21"), "numen", QByteArray("numen\0", 6));
    const ProcProcessList list(root.path());
    EXPECT_EQ(list.runningApplications().size(), 1u);

    // Between its fork and its exec the tool still had the shell's name.
    addProcess(root.path(), QStringLiteral("20"), "dsnote", QByteArray("dsnote\0", 7));
    auto found = list.runningApplications();
    std::sort(found.begin(), found.end(),
        [](const RunningApplication &a, const RunningApplication &b) { return a.pid < b.pid; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].localizedName, QStringLiteral("dsnote"));

    // Both have settled: their files are no longer read (an unreadable name changes nothing).
    QFile::remove(root.path() + QStringLiteral("/20/comm"));
    QFile::remove(root.path() + QStringLiteral("/21/comm"));
    EXPECT_EQ(list.runningApplications().size(), 2u);

    QDir(root.path() + QStringLiteral("/21")).removeRecursively();
    found = list.runningApplications();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].pid, 20);
}

namespace {

void writeLoadavg(const QString &root, const QByteArray &tasksAndNewest)
{
    QFile f(root + QStringLiteral("/loadavg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("0.10 0.20 0.30 1/" + tasksAndNewest + '\n');
}

} // namespace

// The folders are listed only after the kernel created a process: while none was, a tool can
// only have ended, and a name read between fork and exec is still read again.
TEST(ProcProcessList, ListsTheFoldersOnlyAfterAProcessWasCreated)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString r = root.path();
    writeLoadavg(r, "300 40");
    addProcess(r, QStringLiteral("30"), "numen", QByteArray("numen\0", 6));
    addProcess(r, QStringLiteral("40"), "bash", QByteArray("bash\0", 5));
    const ProcProcessList list(r);
    ASSERT_EQ(list.runningApplications().size(), 1u);

    // 40 was new at that scan: its exec into a tool is still seen without a new process.
    addProcess(r, QStringLiteral("40"), "dsnote", QByteArray("dsnote\0", 7));
    ASSERT_EQ(list.runningApplications().size(), 2u);

    // Nothing created since: a folder that shows up is not looked for...
    addProcess(r, QStringLiteral("41"), "numen", QByteArray("numen\0", 6));
    EXPECT_EQ(list.runningApplications().size(), 2u);
    // ...but a tool that ends is dropped.
    QDir(r + QStringLiteral("/30")).removeRecursively();
    auto found = list.runningApplications();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].pid, 40);

    // A process was created (the newest id moved): the folders are listed again.
    writeLoadavg(r, "301 41");
    EXPECT_EQ(list.runningApplications().size(), 2u);
    // One created in another process namespace leaves the newest id alone, not the task count.
    addProcess(r, QStringLiteral("35"), "numen", QByteArray("numen\0", 6));
    writeLoadavg(r, "302 41");
    EXPECT_EQ(list.runningApplications().size(), 3u);
}
