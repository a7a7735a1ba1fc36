#pragma once
// What a new user's first ladder line asks for, and the evdev keys that type it.

#include "model/keymodel/KeyEvent.h"
#include "model/practice/PracticeEngine.h"
#include "platform/linux/evdev/EvdevKeyCodes.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"

#include <QStringList>

#include <linux/input-event-codes.h>

namespace fingora::testing {

// The first line of a new user's ladder, as the program will serve it.
inline QStringList firstLadderLine()
{
    MemorySettingsStore store;
    VirtualScheduler clock;
    PracticeEngine ladder(store, clock);
    ladder.reload(std::nullopt, std::nullopt);
    return ladder.drill() ? ladder.drill()->keys : QStringList {};
}

// The evdev key at the position of a drill's key name.
inline int evdevFor(const QString &name)
{
    if (name == QLatin1String("SPACE"))
        return KEY_SPACE;
    for (const auto &[code, position] : KeyEvent::physicalKeysInRowOrder()) {
        if (position == name)
            return EvdevKeyCodes::evdevCode(code).value_or(-1);
    }
    return -1;
}

} // namespace fingora::testing
