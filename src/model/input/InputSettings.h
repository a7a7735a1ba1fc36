#pragma once
// What the typed keys do beyond lighting the keyboard: the typing bar that echoes them, and how
// it shows.

#include "model/app/AppEnums.h"
#include "model/app/SettingsGroup.h"

namespace fingora {

extern template class Published<TypingBarMode>;

class InputSettings : protected SettingsGroup {
    // The state walks the tables.
    friend class AppState;

public:
    explicit InputSettings(SettingsGroups &owner);
    ~InputSettings();

protected:
    SettingsTable typingBarRows {*this};

public:
    Setting<TypingBarMode> typingBarMode {typingBarRows, "typingBarMode", TypingBarMode::off,
        storedAs::byKnownCode(&rawValue<TypingBarMode>, &enumFromRaw<TypingBarMode>)};
    // The typing bar's own picker goes lower (0.15) than the settings window's slider (0.2).
    Setting<double> typingBarOpacity {
        typingBarRows, "typingBarOpacity", 0.7, storedAs::clamped(0.15, 1.0)};
};

} // namespace fingora
