#pragma once
// Whether a key the listener read was typed into one of the program's own windows (a dialog,
// drop-down, menu or popover the settings panel opened), so that an Escape closes that window
// alone and not the panel behind it. The window sees the key first and may already be gone when
// the listener's copy is routed: a key read shortly after the last such window closed counts as
// that window's. Also whether a modal dialog of ours runs, whichever program shows its window
// (the desktop's picture chooser is another program's). Main thread.

#include "runtime/Date.h"
#include "runtime/Scheduler.h"

#include <optional>

namespace fingora {

class SettingsDialogKeys {
public:
    // How long after a dialog closed a key read then is still taken for the one that closed it.
    static constexpr double closingKeySeconds = 0.3;

    // `clock` must outlive the object; it stamps the closings on the keys' time line.
    explicit SettingsDialogKeys(Scheduler &clock)
        : m_clock(clock)
    { }

    void opened() { ++m_open; }
    void closed()
    {
        if (m_open > 0)
            --m_open;
        m_closedAt = m_clock.now();
    }
    bool isOpen() const { return m_open > 0; }
    // Whether a key read at `keyTime` went to a dialog.
    bool tookKey(Date keyTime) const
    {
        return m_open > 0 || (m_closedAt && keyTime <= *m_closedAt + closingKeySeconds);
    }

    void setModalRunning(bool running) { m_modal = running; }
    bool modalRunning() const { return m_modal; }

private:
    Scheduler &m_clock;
    int m_open = 0;
    std::optional<Date> m_closedAt;
    bool m_modal = false;
};

} // namespace fingora
