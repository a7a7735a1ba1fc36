#pragma once
// The records an input device gives for key presses, releases and repeats, as the Wayland key
// source reads them from the stream socket that stands in for the devices in tests.

#include <QByteArray>

#include <linux/input.h>

#include <utility>
#include <vector>

namespace fingora {

// A key event and its report for each (evdev key code, value: 1 down, 0 up, 2 repeat).
inline QByteArray keyRecords(const std::vector<std::pair<int, int>> &keys)
{
    QByteArray bytes;
    const auto record = [&](int type, int code, int value) {
        input_event e {};
        e.type = static_cast<__u16>(type);
        e.code = static_cast<__u16>(code);
        e.value = value;
        bytes.append(reinterpret_cast<const char *>(&e), sizeof e);
    };
    for (const auto &[code, value] : keys) {
        record(EV_KEY, code, value);
        record(EV_SYN, SYN_REPORT, 0);
    }
    return bytes;
}

} // namespace fingora
