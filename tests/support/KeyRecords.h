#pragma once
// The records an input device gives for key presses, releases and repeats, as the Wayland key
// source reads them from a device, and framed as it reads them from the stream socket that
// stands in for the devices in tests.

#include "platform/linux/evdev/EvdevInputEventSource.h"

#include <QByteArray>

#include <linux/input.h>

#include <utility>
#include <vector>

namespace fingora {

// A key event and its report for each (evdev key code, value: 1 down, 0 up, 2 repeat), as a
// device gives them.
inline QByteArray deviceRecords(const std::vector<std::pair<int, int>> &keys)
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

// The same records, each framed for the key stream.
inline QByteArray keyRecords(const std::vector<std::pair<int, int>> &keys)
{
    const QByteArray plain = deviceRecords(keys);
    QByteArray framed;
    for (qsizetype at = 0; at < plain.size(); at += qsizetype(sizeof(input_event))) {
        framed.append(EvdevInputEventSource::streamMark, sizeof EvdevInputEventSource::streamMark);
        framed.append(plain.mid(at, sizeof(input_event)));
    }
    return framed;
}

} // namespace fingora
