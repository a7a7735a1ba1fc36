#pragma once
// The quiet update status the interface shows: the running version and build, the build date,
// whether this is a development build, and how many newer releases the update feed lists. It
// reads the feed itself when asked; nothing is ever downloaded or run. A feed's oldest supported
// system is a version of another operating system: it says nothing about this one and is not
// read.

#include "runtime/Date.h"
#include "runtime/Published.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class HttpClient;
struct HttpResponse;

// What the build says about itself; an absent value takes the rule's default.
struct BuildSettings {
    std::optional<QString> version; // the release version; absent: "dev", a development build
    std::optional<QString> build; // the build number the feed's versions compare with; "0"
    std::optional<bool> devBuild; // true marks a development build
    std::optional<QString> feedURL; // the update feed; absent or invalid: no checks
    std::optional<QString> buildDate; // ISO 8601 with time zone; else the executable's date
};

struct UpdateStatusEnvironment {
    // Where feed checks go; none: checks never run.
    HttpClient *http = nullptr;
    // The main queue and its clock; none: checks never run.
    Scheduler *scheduler = nullptr;
    // A check fails when its transfer stalls this long.
    double requestTimeout = 15.0;
    // The program file whose modification date stands in for a missing build date.
    QString executablePath;
};

class UpdateStatus {
public:
    class State {
    public:
        enum class Case { unknown, checking, upToDate, behind };

        static State unknown() { return State(Case::unknown, 0); }
        static State checking() { return State(Case::checking, 0); }
        static State upToDate() { return State(Case::upToDate, 0); }
        // `count` newer releases, 1 or more.
        static State behind(int count) { return State(Case::behind, count); }

        Case kind() const { return m_case; }
        // The number of newer releases; 0 unless behind.
        int behindCount() const { return m_count; }
        bool operator==(const State &) const = default;

    private:
        State(Case c, int count)
            : m_case(c)
            , m_count(count)
        { }
        Case m_case;
        int m_count;
    };

    // The result of the last feed check; `unknown` at start and after a failed check.
    Published<State> state {State::unknown()};

    UpdateStatus(const BuildSettings &settings, UpdateStatusEnvironment environment);
    UpdateStatus(const UpdateStatus &) = delete;
    UpdateStatus &operator=(const UpdateStatus &) = delete;

    // The shared status; a development build without a feed until the program installs its
    // own. Main thread only.
    static UpdateStatus &shared();
    // Replaces the shared status; gives back the previous one, which may be null.
    static std::unique_ptr<UpdateStatus> installShared(std::unique_ptr<UpdateStatus> instance);

    const QString &version() const { return m_version; }
    const QString &build() const { return m_build; }
    const std::optional<Date> &buildDate() const { return m_buildDate; }
    bool isDevBuild() const { return m_isDevBuild; }
    const std::optional<QUrl> &feedURL() const { return m_feedURL; }
    // When the last check started; the distant past before the first.
    Date lastCheck() const { return m_lastCheck; }
    // Seconds since the last check started (very large before the first).
    double secondsSinceLastCheck() const;

    // Starts a feed check. A check started while another runs replaces it: only the newer one
    // sets the state. Without a feed address nothing happens.
    void refresh();

    // The build date in the interface language as day, short month and year; none without a
    // build date.
    std::optional<QString> buildDateText() const;

    // The number of releases in an update feed newer than `build`; none when the document is
    // not well-formed.
    static std::optional<int> newerReleases(const QByteArray &data, const QString &build);

private:
    void finish(const HttpResponse &response);

    QString m_version;
    QString m_build;
    std::optional<Date> m_buildDate;
    bool m_isDevBuild = true;
    std::optional<QUrl> m_feedURL;
    Date m_lastCheck = Date::fromSecondsSince1970(-62135596800.0); // year 1
    UpdateStatusEnvironment m_env;
    Subscription m_runningCheck;
};

} // namespace fingora
