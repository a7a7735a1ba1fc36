#include "platform/x11/ProcTerminalPrompts.h"

#include "support/Spin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace fingora;

namespace proc_terminal_prompts_test {

namespace {

using Mode = ProcTerminalPrompts::TerminalMode;

constexpr std::uint64_t pts3 = (136u << 8) | 3u;

struct FakeProcess {
    int pid;
    const char *name;
    int ppid;
    int pgrp;
    std::uint64_t tty;
    int tpgid;
};

// A /proc with only the stat files of `processes`.
void writeProc(const QString &root, const std::vector<FakeProcess> &processes)
{
    for (const FakeProcess &p : processes) {
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/%1").arg(p.pid)));
        QFile stat(root + QStringLiteral("/%1/stat").arg(p.pid));
        ASSERT_TRUE(stat.open(QIODevice::WriteOnly));
        stat.write(QStringLiteral("%1 (%2) S %3 %4 %3 %5 %6 4194560 0 0\n")
                       .arg(p.pid)
                       .arg(QString::fromUtf8(p.name))
                       .arg(p.ppid)
                       .arg(p.pgrp)
                       .arg(p.tty)
                       .arg(p.tpgid)
                       .toUtf8());
    }
}

} // namespace

TEST(ProcTerminalPrompts, APasswordProgramAskingInTheForegroundOfTheApplicationsTerminal)
{
    const std::optional<Mode> prompt = Mode {true, false};
    const std::optional<Mode> raw = Mode {false, false};
    const std::optional<Mode> echoing = Mode {true, true};
    struct Case {
        const char *name;
        std::vector<FakeProcess> extra; // beside the terminal (100) and its shell (101)
        std::optional<Mode> mode;
        std::int64_t askedFor;
        TerminalState expected;
    };
    const Case cases[] = {
        {"sudo asking", {{150, "sudo", 101, 150, pts3, 150}}, prompt, 100, {true, true}},
        {"sudo running its command", {{150, "sudo", 101, 150, pts3, 150}}, raw, 100, {true, false}},
        {"line read with echo", {{150, "ssh", 101, 150, pts3, 150}}, echoing, 100, {true, false}},
        {"terminal mode unreadable", {{150, "su", 101, 150, pts3, 150}}, std::nullopt, 100,
            {true, true}},
        {"curses prompt", {{150, "pinentry-curses", 101, 150, pts3, 150}}, raw, 100, {true, true}},
        {"deeper descendant",
            {{150, "bash", 101, 150, pts3, 150}, {160, "ssh-add", 150, 150, pts3, 150}}, prompt,
            100, {true, true}},
        {"background job", {{150, "sudo", 101, 150, pts3, 101}}, prompt, 100, {true, false}},
        {"an unknown program", {{150, "vim", 101, 150, pts3, 150}}, prompt, 100, {true, false}},
        {"another application's terminal", {{150, "sudo", 101, 150, pts3, 150}}, prompt, 200,
            {false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir proc;
        ASSERT_TRUE(proc.isValid());
        std::vector<FakeProcess> all {{100, "xterm", 1, 100, 0, -1},
            {101, "bash", 100, 101, pts3, c.extra.front().tpgid}, {200, "gedit", 1, 200, 0, -1}};
        all.insert(all.end(), c.extra.begin(), c.extra.end());
        writeProc(proc.path(), all);
        std::vector<std::uint64_t> asked;
        ProcTerminalPrompts prompts(proc.path(), [&](std::uint64_t tty) {
            asked.push_back(tty);
            return c.mode;
        });
        const TerminalState state = prompts.stateOf(c.askedFor);
        EXPECT_EQ(state.hasTerminals, c.expected.hasTerminals);
        EXPECT_EQ(state.asksForSecret, c.expected.asksForSecret);
        for (std::uint64_t tty : asked)
            EXPECT_EQ(tty, pts3);
    }
}

TEST(ProcTerminalPrompts, ARealTerminalReadingALineWithoutEcho)
{
    // This process plays the terminal: a program named like a password prompt runs on a
    // pseudo-terminal of its own and turns echo off, as sudo does before it asks.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString script = bin.filePath(QStringLiteral("sudo"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nsleep 0.3\nstty -echo\nread line\n");
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    }
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QByteArray slave = ::ptsname(master);
    const QByteArray path = QFile::encodeName(script);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setsid();
        const int tty = ::open(slave.constData(), O_RDWR);
        if (tty < 0)
            ::_exit(2);
        ::dup2(tty, 0);
        ::dup2(tty, 1);
        ::dup2(tty, 2);
        ::execl(path.constData(), "sudo", static_cast<char *>(nullptr));
        ::_exit(3);
    }
    ProcTerminalPrompts prompts;
    EXPECT_TRUE(spinUntil([&] { return prompts.stateOf(::getpid()).hasTerminals; }, 10000));
    EXPECT_TRUE(spinUntil([&] { return prompts.stateOf(::getpid()).asksForSecret; }, 10000));
    ASSERT_EQ(::write(master, "secret\n", 7), 7);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(prompts.stateOf(::getpid()).asksForSecret);
    ::close(master);
}

} // namespace proc_terminal_prompts_test
