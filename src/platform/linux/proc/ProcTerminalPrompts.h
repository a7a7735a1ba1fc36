#pragma once
// Terminal password prompts found through /proc. The application's terminals are those its
// descendants run on, and those of terminal servers that draw into one of them (tmux and screen
// run their programs under a server of their own, which holds the attached terminal open):
// their programs' terminals count as the application's too. A terminal whose foreground
// process group reads a line without echoing it (canonical mode, echo off) is asking for a
// secret, whatever the program; so is a program known to ask for passwords that reads without
// echo key by key (sudo's star per key), while editors and other full-screen programs read so
// and are not. Where a terminal's mode cannot be read, a program known to ask for passwords in
// its foreground counts as asking. Curses prompts (pinentry) count for as long as they run.

#include "platform/ports/TerminalPrompts.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace fingora {

class ProcTerminalPrompts final : public TerminalPrompts {
public:
    // How a terminal reads input now.
    struct TerminalMode {
        bool lineByLine = false; // canonical mode
        bool echoes = false;
    };
    // The mode of the terminal with device number `ttyNr`; none when it cannot be read.
    using ModeReader = std::function<std::optional<TerminalMode>(std::uint64_t ttyNr)>;

    // `procRoot` is where the process folders are (tests give a folder of their own); the
    // default reader opens the terminal's device without becoming its owner or waiting.
    explicit ProcTerminalPrompts(
        QString procRoot = QStringLiteral("/proc"), ModeReader readMode = {});

    TerminalState stateOf(std::int64_t pid) override;

    // Program names (as the kernel keeps them, at most 15 characters) that ask for passwords
    // on their terminal.
    static bool isPasswordProgram(const QString &name);
    static std::optional<TerminalMode> readDeviceMode(std::uint64_t ttyNr);

private:
    // The device numbers of the character devices process `pid` holds open (none where its
    // descriptors cannot be read: another user's process).
    std::vector<std::uint64_t> openDevices(std::int64_t pid) const;

    QString m_root;
    ModeReader m_readMode;
};

} // namespace fingora
