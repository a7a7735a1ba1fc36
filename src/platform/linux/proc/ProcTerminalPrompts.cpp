#include "platform/linux/proc/ProcTerminalPrompts.h"

#include "platform/linux/proc/ProcProcessList.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace fingora {

namespace terminal_prompts {

struct Process {
    std::int64_t pid = 0;
    QString name;
    std::int64_t ppid = 0;
    std::int64_t pgrp = 0;
    std::uint64_t ttyNr = 0;
    std::int64_t tpgid = -1;
};

// "pid (name) state ppid pgrp session tty_nr tpgid ..."; the name may hold spaces and parens.
std::optional<Process> parseProcStat(const QByteArray &stat)
{
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    Process p;
    bool ok = false;
    p.pid = stat.left(open).trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    p.name = QString::fromUtf8(stat.mid(open + 1, close - open - 1));
    const QList<QByteArray> fields = stat.mid(close + 1).trimmed().split(' ');
    if (fields.size() < 6)
        return std::nullopt;
    p.ppid = fields[1].toLongLong();
    p.pgrp = fields[2].toLongLong();
    p.ttyNr = fields[4].toULongLong();
    p.tpgid = fields[5].toLongLong();
    return p;
}

std::optional<ProcTerminalPrompts::TerminalMode> modeOfDevice(
    const QByteArray &path, std::uint64_t ttyNr)
{
    // Opened without becoming our controlling terminal and without waiting; only the terminal
    // itself is asked.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info = {};
    struct termios mode = {};
    const bool read = ::fstat(fd, &info) == 0 && S_ISCHR(info.st_mode)
        && std::uint64_t(info.st_rdev) == ttyNr && ::tcgetattr(fd, &mode) == 0;
    ::close(fd);
    if (!read)
        return std::nullopt;
    return ProcTerminalPrompts::TerminalMode {
        (mode.c_lflag & ICANON) != 0, (mode.c_lflag & ECHO) != 0};
}

bool asksWhileItRuns(const QString &name)
{
    return name.startsWith(QLatin1String("pinentry"));
}

// Listed programs whose own sessions read key by key without echo (line editors), as editors
// do; their password prompts read a line.
bool editsLinesOfItsOwn(const QString &name)
{
    static const QSet<QString> shells {
        QStringLiteral("mysql"), QStringLiteral("mariadb"), QStringLiteral("psql")};
    return shells.contains(name);
}

} // namespace terminal_prompts

bool ProcTerminalPrompts::isPasswordProgram(const QString &name)
{
    static const QSet<QString> programs {
        QStringLiteral("sudo"),
        QStringLiteral("sudoedit"),
        QStringLiteral("su"),
        QStringLiteral("ksu"),
        QStringLiteral("doas"),
        QStringLiteral("pkexec"),
        QStringLiteral("pkttyagent"),
        QStringLiteral("login"),
        QStringLiteral("passwd"),
        QStringLiteral("gpasswd"),
        QStringLiteral("chsh"),
        QStringLiteral("chfn"),
        QStringLiteral("kinit"),
        QStringLiteral("ssh"),
        QStringLiteral("ssh-add"),
        QStringLiteral("ssh-keygen"),
        QStringLiteral("scp"),
        QStringLiteral("sftp"),
        QStringLiteral("gpg"),
        QStringLiteral("gpg2"),
        QStringLiteral("cryptsetup"),
        QStringLiteral("openssl"),
        QStringLiteral("mysql"),
        QStringLiteral("mariadb"),
        QStringLiteral("psql"),
    };
    return programs.contains(name) || terminal_prompts::asksWhileItRuns(name);
}

std::optional<ProcTerminalPrompts::TerminalMode> ProcTerminalPrompts::readDeviceMode(
    std::uint64_t ttyNr)
{
    const unsigned major = ::major(dev_t(ttyNr));
    const unsigned minor = ::minor(dev_t(ttyNr));
    constexpr unsigned firstPtyMajor = 136, lastPtyMajor = 143;
    if (major >= firstPtyMajor && major <= lastPtyMajor)
        return terminal_prompts::modeOfDevice(
            QByteArray("/dev/pts/") + QByteArray::number((major - firstPtyMajor) * 256 + minor),
            ttyNr);
    return std::nullopt;
}

ProcTerminalPrompts::ProcTerminalPrompts(QString procRoot, ModeReader readMode)
    : m_root(std::move(procRoot))
    , m_readMode(readMode ? std::move(readMode) : ModeReader(&ProcTerminalPrompts::readDeviceMode))
{ }

std::vector<std::uint64_t> ProcTerminalPrompts::openDevices(std::int64_t pid) const
{
    std::vector<std::uint64_t> devices;
    const QString folder = m_root + u'/' + QString::number(pid) + QStringLiteral("/fd");
    for (const QString &fd : QDir(folder).entryList(QDir::Files | QDir::System)) {
        // The descriptor's link leads to the device itself; nothing is opened.
        struct stat info = {};
        if (::stat(QFile::encodeName(folder + u'/' + fd).constData(), &info) == 0
            && S_ISCHR(info.st_mode))
            devices.push_back(std::uint64_t(info.st_rdev));
    }
    return devices;
}

TerminalState ProcTerminalPrompts::stateOf(std::int64_t pid)
{
    using terminal_prompts::Process;
    TerminalState state;
    if (pid < 1)
        return state;
    std::vector<Process> all;
    QHash<std::int64_t, std::vector<size_t>> children;
    const QStringList folders = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    all.reserve(size_t(folders.size()));
    for (const QString &folder : folders) {
        if (folder.isEmpty() || !folder.at(0).isDigit())
            continue;
        const auto process = terminal_prompts::parseProcStat(
            readProcFile(m_root + u'/' + folder + QStringLiteral("/stat")));
        if (!process)
            continue;
        children[process->ppid].push_back(all.size());
        all.push_back(*process);
    }

    // The terminals the application's descendants run on, with their foreground groups.
    QHash<std::uint64_t, std::int64_t> terminals;
    QSet<std::int64_t> tree;
    const auto takeTree = [&](std::int64_t root) {
        std::vector<std::int64_t> pending {root};
        while (!pending.empty()) {
            const std::int64_t parent = pending.back();
            pending.pop_back();
            if (tree.contains(parent))
                continue;
            tree.insert(parent);
            for (size_t index : children.value(parent)) {
                const Process &child = all[index];
                if (child.ttyNr != 0 && child.tpgid > 0)
                    terminals.insert(child.ttyNr, child.tpgid);
                pending.push_back(child.pid);
            }
        }
    };
    takeTree(pid);
    // A server running programs on terminals of its own (tmux, screen) that holds one of these
    // terminals open shows its programs there: their terminals join, as far as servers nest.
    QSet<std::int64_t> asked;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Process &p : all) {
            if (tree.contains(p.pid) || asked.contains(p.pid))
                continue;
            const auto &kids = children.value(p.pid);
            const bool serves = std::any_of(kids.begin(), kids.end(),
                [&](size_t index) { return all[index].ttyNr != 0 && all[index].ttyNr != p.ttyNr; });
            if (!serves)
                continue;
            asked.insert(p.pid);
            const std::vector<std::uint64_t> open = openDevices(p.pid);
            if (std::any_of(open.begin(), open.end(),
                    [&](std::uint64_t device) { return terminals.contains(device); })) {
                takeTree(p.pid);
                grew = true;
            }
        }
    }
    state.hasTerminals = !terminals.isEmpty();

    for (auto it = terminals.cbegin(); it != terminals.cend() && !state.asksForSecret; ++it) {
        bool listedProgram = false;
        bool keyByKeyPrompt = false; // a listed program that may read its secret key by key
        for (const Process &p : all) {
            if (p.pgrp != it.value() || p.ttyNr != it.key())
                continue;
            if (terminal_prompts::asksWhileItRuns(p.name))
                state.asksForSecret = true;
            if (isPasswordProgram(p.name)) {
                listedProgram = true;
                keyByKeyPrompt = keyByKeyPrompt || !terminal_prompts::editsLinesOfItsOwn(p.name);
            }
        }
        if (state.asksForSecret)
            break;
        // A line read without echo is a password prompt, and so is a password program reading
        // key by key without echo (sudo printing a star per key); where the terminal cannot be
        // asked, a password program in front might be one.
        if (const auto mode = m_readMode(it.key()))
            state.asksForSecret = !mode->echoes && (mode->lineByLine || keyByKeyPrompt);
        else
            state.asksForSecret = listedProgram;
    }
    return state;
}

} // namespace fingora
