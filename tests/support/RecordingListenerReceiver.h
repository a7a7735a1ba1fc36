#pragma once
// A key listener's receiver that keeps every hand-off: as one line of `log` each, in the order
// they came, and by kind for tests that read one kind back. The routing one also hands each key
// to a router. Main thread.

#include "model/input/KeyRouter.h"
#include "model/input/KeyboardListener.h"

#include <QPointF>
#include <QStringList>

#include <utility>
#include <vector>

namespace fingora::testing {

class RecordingListenerReceiver : public KeyboardListener::Receiver {
public:
    QStringList log;
    std::vector<KeyEvent> keys;
    int modifierReports = 0;
    QStringList held; // each set's names, sorted and joined by commas
    std::vector<QPointF> clicks;
    std::vector<bool> drags;
    int toggles = 0;

    QStringList takeLog() { return std::exchange(log, {}); }

    static QString names(const QSet<QString> &set)
    {
        QStringList list(set.begin(), set.end());
        list.sort();
        return list.join(QLatin1Char(','));
    }

    void keyEvent(const KeyEvent &e) override
    {
        keys.push_back(e);
        log << QStringLiteral("key %1 %2").arg(e.keyCode).arg(e.characters);
    }
    void activeModifiers(ActiveModifiers m) override
    {
        ++modifierReports;
        log << QStringLiteral("mods %1").arg(m.rawValue);
    }
    void heldKeys(const QSet<QString> &set) override
    {
        held << names(set);
        log << QStringLiteral("held %1").arg(names(set));
    }
    void mouseClick(const MouseClickSnapshot &c) override
    {
        clicks.push_back(c.locationAX);
        log << QStringLiteral("click %1,%2").arg(c.locationAX.x()).arg(c.locationAX.y())
                + (c.targetPID ? QStringLiteral(" pid %1").arg(*c.targetPID) : QString());
    }
    void dragState(bool on) override
    {
        drags.push_back(on);
        log << QStringLiteral("drag %1").arg(on);
    }
    void dictationActivity() override { log << QStringLiteral("dictation"); }
    void toggleHotkeyPressed() override
    {
        ++toggles;
        log << QStringLiteral("toggle");
    }
    void sourceRestarted() override { log << QStringLiteral("restarted"); }
};

class RoutingListenerReceiver : public RecordingListenerReceiver {
public:
    explicit RoutingListenerReceiver(KeyRouter &router)
        : m_router(router)
    { }

    void keyEvent(const KeyEvent &e) override
    {
        RecordingListenerReceiver::keyEvent(e);
        m_router.handleKeyEvent(e);
    }

private:
    KeyRouter &m_router;
};

} // namespace fingora::testing
