#include "platform/linux/proc/ProcTerminalPrompts.h"

#include "support/Spin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

TEST(ProcTerminalPrompts, ATerminalOfTheApplicationReadingALineWithoutEcho)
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
        {"an unlisted program asking", {{150, "python3", 101, 150, pts3, 150}}, prompt, 100,
            {true, true}},
        {"a listed program asking", {{150, "sudo", 101, 150, pts3, 150}}, prompt, 100,
            {true, true}},
        // Star feedback reads key by key; what it runs reads as it likes.
        {"a listed program asking key by key", {{150, "sudo", 101, 150, pts3, 150}}, raw, 100,
            {true, true}},
        {"a listed program reading key by key with echo", {{150, "sudo", 101, 150, pts3, 150}},
            Mode {false, true}, 100, {true, false}},
        {"a database shell editing its line", {{150, "psql", 101, 150, pts3, 150}}, raw, 100,
            {true, false}},
        {"a database shell asking", {{150, "psql", 101, 150, pts3, 150}}, prompt, 100,
            {true, true}},
        {"a line read with echo", {{150, "ssh", 101, 150, pts3, 150}}, echoing, 100, {true, false}},
        {"a full-screen program", {{150, "vim", 101, 150, pts3, 150}}, raw, 100, {true, false}},
        {"mode unreadable, a listed program in front", {{150, "su", 101, 150, pts3, 150}},
            std::nullopt, 100, {true, true}},
        {"mode unreadable, an unlisted program in front", {{150, "python3", 101, 150, pts3, 150}},
            std::nullopt, 100, {true, false}},
        {"mode unreadable, a listed program in the background",
            {{150, "sudo", 101, 150, pts3, 101}}, std::nullopt, 100, {true, false}},
        {"curses prompt", {{150, "pinentry-curses", 101, 150, pts3, 150}}, raw, 100, {true, true}},
        {"deeper descendant",
            {{150, "bash", 101, 150, pts3, 150}, {160, "git", 150, 150, pts3, 150}}, prompt, 100,
            {true, true}},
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

TEST(ProcTerminalPrompts, ATerminalServerDrawingIntoTheApplicationsTerminalAddsItsOwn)
{
    // tmux: the client runs on the terminal's device, the server (no descendant of the
    // terminal) holds that device open and runs the panes' programs on terminals of its own.
    struct stat null = {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    const std::uint64_t xtermTty = std::uint64_t(null.st_rdev); // a device every test can name
    constexpr std::uint64_t paneTty = (136u << 8) | 7u;
    const struct {
        const char *name;
        bool holdsTheTerminal;
        bool asks;
    } cases[] = {
        {"attached to the application's terminal", true, true},
        {"attached elsewhere", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir proc;
        ASSERT_TRUE(proc.isValid());
        writeProc(proc.path(),
            {{100, "xterm", 1, 100, 0, -1}, {101, "tmux: client", 100, 101, xtermTty, 101},
                {300, "tmux: server", 1, 300, 0, -1}, {301, "sh", 300, 301, paneTty, 301}});
        ASSERT_TRUE(QDir().mkpath(proc.filePath(QStringLiteral("300/fd"))));
        ASSERT_TRUE(
            QFile::link(QStringLiteral("/dev/zero"), proc.filePath(QStringLiteral("300/fd/3"))));
        if (c.holdsTheTerminal) {
            ASSERT_TRUE(QFile::link(
                QStringLiteral("/dev/null"), proc.filePath(QStringLiteral("300/fd/5"))));
        }
        ProcTerminalPrompts prompts(proc.path(), [&](std::uint64_t tty) -> std::optional<Mode> {
            if (tty == paneTty)
                return Mode {true, false}; // the pane's program reads a secret
            return Mode {false, false}; // the client reads raw keys
        });
        const TerminalState state = prompts.stateOf(100);
        EXPECT_TRUE(state.hasTerminals);
        EXPECT_EQ(state.asksForSecret, c.asks);
    }
}

namespace {

// This process plays the terminal: `argv` runs on a pseudo-terminal of its own, whose other
// end the test holds. Empty when it could not start.
struct Pty {
    int master = -1;
    pid_t child = -1;

    explicit Pty(const std::vector<QByteArray> &argv)
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        const QByteArray slave = ::ptsname(master);
        std::vector<char *> args;
        for (const QByteArray &a : argv)
            args.push_back(const_cast<char *>(a.constData()));
        args.push_back(nullptr);
        child = ::fork();
        if (child == 0) {
            ::setsid();
            const int tty = ::open(slave.constData(), O_RDWR);
            if (tty < 0)
                ::_exit(2);
            ::dup2(tty, 0);
            ::dup2(tty, 1);
            ::dup2(tty, 2);
            ::setenv("TERM", "xterm", 1);
            ::execvp(args[0], args.data());
            ::_exit(3);
        }
    }
    ~Pty()
    {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (master >= 0)
            ::close(master);
    }
    // Reads what the program wrote, so it never waits on a full terminal.
    void drain() const
    {
        char buffer[4096];
        while (::read(master, buffer, sizeof buffer) > 0) { }
    }
    void type(const char *text) const { ASSERT_GT(::write(master, text, std::strlen(text)), 0); }
    // Waits until the program has ended.
    bool ended()
    {
        if (::waitpid(child, nullptr, 0) != child)
            return false;
        child = -1;
        return true;
    }
};

// An executable script named `name` in `folder`.
QByteArray script(const QTemporaryDir &folder, const QString &name, const QByteArray &body)
{
    const QString path = folder.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    return QFile::encodeName(path);
}

} // namespace

TEST(ProcTerminalPrompts, ARealTerminalReadingWithoutEcho)
{
    // A program named like a password prompt, and one that is on no list, turn echo off and
    // read, as sudo (with a star per key, key by key) or a script's "read -s" do; a program on
    // no list reading key by key is a full-screen one.
    struct Case {
        const char *name;
        const char *mode;
        bool asks;
    };
    const Case cases[] = {
        {"sudo", "-echo", true},
        {"ask-secret", "-echo", true},
        {"sudo", "-icanon -echo", true},
        {"pager", "-icanon -echo", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.mode);
        QTemporaryDir bin;
        ASSERT_TRUE(bin.isValid());
        const QByteArray path = script(bin, QString::fromUtf8(c.name),
            QByteArray("sleep 0.3\nstty ") + c.mode + "\ntouch " + QFile::encodeName(bin.path())
                + "/reading\nread line\n");
        Pty pty({path});
        ASSERT_GT(pty.child, 0);
        ProcTerminalPrompts prompts;
        EXPECT_TRUE(spinUntil([&] { return prompts.stateOf(::getpid()).hasTerminals; }, 10000));
        EXPECT_TRUE(spinUntil([&] { return QFile::exists(bin.filePath("reading")); }, 10000));
        EXPECT_EQ(prompts.stateOf(::getpid()).asksForSecret, c.asks);
        pty.type("secret\n");
        EXPECT_TRUE(pty.ended());
        EXPECT_FALSE(prompts.stateOf(::getpid()).asksForSecret);
    }
}

TEST(ProcTerminalPrompts, APromptInsideTmuxIsSeenThroughItsServer)
{
    const QString tmux = QStandardPaths::findExecutable(QStringLiteral("tmux"));
    if (tmux.isEmpty())
        GTEST_SKIP() << "tmux is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray socket = QFile::encodeName(folder.filePath(QStringLiteral("tmux.sock")));
    const QByteArray ask = script(folder, QStringLiteral("ask"), "stty -echo\nread line\n");
    // The server is no descendant of this process: it runs the pane on a terminal of its own.
    const Pty pty({QFile::encodeName(tmux), "-S", socket, "-f", "/dev/null", "new-session", ask});
    ASSERT_GT(pty.child, 0);
    const auto killServer = qScopeGuard([&] {
        QProcess::execute(tmux,
            {QStringLiteral("-S"), QString::fromLocal8Bit(socket), QStringLiteral("kill-server")});
    });
    ProcTerminalPrompts prompts;
    EXPECT_TRUE(spinUntil(
        [&] {
            pty.drain();
            return prompts.stateOf(::getpid()).asksForSecret;
        },
        10000));
    pty.type("secret\r");
    EXPECT_TRUE(spinUntil(
        [&] {
            pty.drain();
            return !prompts.stateOf(::getpid()).asksForSecret;
        },
        10000))
        << "the answered prompt ends";
}

} // namespace proc_terminal_prompts_test
