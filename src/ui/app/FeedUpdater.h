#pragma once
// The updater the "Check for Updates" command asks first: it reads the update feed on its own
// and tells the user what it found. It never downloads or runs anything; it starts only when
// the build names a feed.

#include "model/app/UpdateStatus.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class FeedUpdater {
public:
    // `present` shows one line of text to the user.
    FeedUpdater(const BuildSettings &settings, UpdateStatusEnvironment environment,
        std::function<void(const QString &)> present);
    ~FeedUpdater();

    // Fails, with the reason, when the build names no feed.
    std::optional<QString> startUpdater();
    bool isStarted() const { return m_started; }
    // Reads the feed and presents the outcome; nothing before the updater has started. A build
    // without a feed presents that it does not check.
    void checkForUpdates();

    // The line presented for a finished check.
    static QString outcomeText(const UpdateStatus::State &state);

private:
    std::unique_ptr<UpdateStatus> m_status;
    std::function<void(const QString &)> m_present;
    bool m_started = false;
    bool m_awaiting = false;
    Subscription m_observer;
};

} // namespace fingora
