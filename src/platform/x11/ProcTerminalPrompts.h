#pragma once
// Terminal password prompts found through /proc: the descendants of the application whose
// controlling terminal is set are its terminals' programs; each terminal's foreground process
// group (tpgid) is searched for a program known to ask for passwords. Most such programs go on
// to run something else once answered (sudo, su, ssh), so they count only while the terminal
// reads a line without echoing it, as a password prompt does; a terminal whose mode cannot be
// read counts as asking. Curses prompts (pinentry) count for as long as they run.

#include "platform/ports/TerminalPrompts.h"

#include <QString>

#include <functional>
#include <optional>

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
    QString m_root;
    ModeReader m_readMode;
};

} // namespace fingora
