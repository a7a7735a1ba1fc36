#pragma once
// Whether a terminal in an application's windows is asking for a secret. A terminal shows the
// accessibility service no password field, so the programs running in it are looked at instead.

#include <cstdint>

namespace fingora {

struct TerminalState {
    // The application runs programs on terminals of its own (a terminal emulator, an editor
    // with a terminal pane).
    bool hasTerminals = false;
    // One of them (or one a terminal server such as tmux draws into them) reads a line without
    // echoing it, as a password prompt does.
    bool asksForSecret = false;
};

class TerminalPrompts {
public:
    virtual ~TerminalPrompts() = default;
    // The terminals of process `pid` and its descendants. Reads other processes' state; any
    // thread but the main one.
    virtual TerminalState stateOf(std::int64_t pid) = 0;
};

} // namespace fingora
