#include "platform/x11/ProcProcessList.h"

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
