#include "model/app/UpdateStatus.h"
#include "model/keymodel/L10n.h"
#include "platform/fake/FakeHttpClient.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

using namespace fingora;

namespace update_status_test {

using State = UpdateStatus::State;

namespace {

QByteArray appcast(std::initializer_list<std::pair<const char *, const char *>> items)
{
    QByteArray body = "<rss xmlns:sparkle='s'><channel>";
    for (const auto &[version, minimum] : items) {
        body += "<item><sparkle:version>" + QByteArray(version) + "</sparkle:version>";
        if (minimum)
            body += "<sparkle:minimumSystemVersion>" + QByteArray(minimum)
                + "</sparkle:minimumSystemVersion>";
        body += "</item>";
    }
    return body + "</channel></rss>";
}

class UpdateStatusCheck : public ::testing::Test {
protected:
    std::unique_ptr<UpdateStatus> make(BuildSettings settings = released())
    {
        UpdateStatusEnvironment env;
        env.http = &http;
        env.scheduler = &scheduler;
        env.requestTimeout = 2.5;
        return std::make_unique<UpdateStatus>(settings, env);
    }
    static BuildSettings released()
    {
        BuildSettings s;
        s.version = QStringLiteral("1.4.0");
        s.build = QStringLiteral("100");
        s.feedURL = QStringLiteral("https://updates.example.org/appcast.xml");
        return s;
    }

    VirtualScheduler scheduler;
    FakeHttpClient http;
};

} // namespace

// A feed names the oldest macOS a release runs on; that says nothing about Linux, so every newer
// release counts whatever minimum it names.
TEST_F(UpdateStatusCheck, CountsEveryNewerRelease)
{
    struct Case {
        const char *name;
        QByteArray body;
        State expected;
    };
    const Case cases[] = {
        {"99, 100 and 101 against 100",
            appcast({{"99", nullptr}, {"100", nullptr}, {"101", nullptr}}), State::behind(1)},
        {"two newer", appcast({{"101", nullptr}, {"102", nullptr}}), State::behind(2)},
        {"only older and equal", appcast({{"99", nullptr}, {"100", nullptr}}), State::upToDate()},
        {"no items", appcast({}), State::upToDate()},
        {"names a macOS minimum", appcast({{"101", "15.0"}}), State::behind(1)},
        {"names minimums above and below any kernel",
            appcast({{"101", "99.0"}, {"102", "0.1"}, {"103", nullptr}}), State::behind(3)},
        {"older release with a minimum", appcast({{"99", "15.0"}}), State::upToDate()},
        {"not well-formed", "<rss><channel>", State::unknown()},
        {"empty body", "", State::unknown()},
    };
    for (const Case &c : cases) {
        auto status = make();
        status->refresh();
        ASSERT_EQ(http.requests.size(), 1u) << c.name;
        EXPECT_EQ(status->state(), State::checking()) << c.name;
        http.answer(0, FakeHttpClient::reply(200, c.body));
        EXPECT_EQ(status->state(), c.expected) << c.name;
        http.requests.clear();
    }
}

TEST_F(UpdateStatusCheck, RequestAsksTheServerWithTheProgramsName)
{
    auto status = make();
    status->refresh();
    ASSERT_EQ(http.requests.size(), 1u);
    const HttpRequest &r = http.requests[0]->request;
    EXPECT_EQ(r.url, QUrl(QStringLiteral("https://updates.example.org/appcast.xml")));
    ASSERT_EQ(r.headers.size(), 1);
    EXPECT_EQ(r.headers[0].first, QByteArray("User-Agent"));
    EXPECT_EQ(r.headers[0].second, QByteArray("Fingora/1.4.0"));
    EXPECT_TRUE(r.ignoreLocalCache);
    EXPECT_DOUBLE_EQ(r.timeoutSeconds, 2.5);
}

// An error page is not a feed: even one that happens to be a well-formed feed leaves the state
// unknown, and so does a failed transfer.
TEST_F(UpdateStatusCheck, FailedOrUnsuccessfulRepliesLeaveTheStateUnknown)
{
    const HttpResponse replies[] = {
        FakeHttpClient::reply(404, appcast({})),
        FakeHttpClient::reply(500, appcast({{"101", nullptr}})),
        FakeHttpClient::reply(304, appcast({})),
        FakeHttpClient::failure(QStringLiteral("Operation canceled")),
    };
    for (const HttpResponse &reply : replies) {
        auto status = make();
        status->state = State::upToDate();
        status->refresh();
        EXPECT_EQ(status->state(), State::upToDate()) << reply.statusCode;
        http.answer(http.requests.size() - 1, reply);
        EXPECT_EQ(status->state(), State::unknown()) << reply.statusCode;
    }
}

TEST_F(UpdateStatusCheck, EarlierResultStaysVisibleWhileACheckRuns)
{
    auto status = make();
    status->state = State::behind(2);
    status->refresh();
    EXPECT_EQ(status->state(), State::behind(2));
    http.answer(0, FakeHttpClient::reply(200, appcast({{"101", nullptr}})));
    EXPECT_EQ(status->state(), State::behind(1));
}

TEST_F(UpdateStatusCheck, NewerOfTwoOverlappingChecksWins)
{
    auto status = make();
    status->refresh();
    status->refresh();
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_TRUE(http.requests[0]->cancelled);
    http.answer(1, FakeHttpClient::reply(200, appcast({})));
    // The older reply arriving late changes nothing.
    EXPECT_FALSE(http.answer(0, FakeHttpClient::reply(200, appcast({{"105", nullptr}}))));
    EXPECT_EQ(status->state(), State::upToDate());
}

TEST_F(UpdateStatusCheck, ReplyAfterTheStatusIsGoneIsDropped)
{
    auto status = make();
    status->refresh();
    status.reset();
    EXPECT_FALSE(http.answer(0, FakeHttpClient::reply(200, appcast({}))));
}

TEST_F(UpdateStatusCheck, WithoutAFeedNothingIsAsked)
{
    for (const char *feed : {"", "not a url", "ftp://example.org/feed", "https://"}) {
        BuildSettings settings = released();
        settings.feedURL = QString::fromUtf8(feed);
        auto status = make(settings);
        EXPECT_FALSE(status->feedURL().has_value()) << feed;
        status->refresh();
        EXPECT_TRUE(http.requests.empty()) << feed;
        EXPECT_EQ(status->state(), State::unknown()) << feed;
    }
    BuildSettings noFeed = released();
    noFeed.feedURL.reset();
    auto status = make(noFeed);
    status->refresh();
    EXPECT_TRUE(http.requests.empty());
    EXPECT_GT(status->secondsSinceLastCheck(), 1e9);
}

TEST_F(UpdateStatusCheck, LastCheckIsWhenTheCheckStarted)
{
    auto status = make();
    EXPECT_GT(status->secondsSinceLastCheck(), 1e9); // the distant past
    scheduler.advance(10);
    status->refresh();
    const Date started = scheduler.now();
    scheduler.advance(30);
    http.answer(0, FakeHttpClient::reply(503, {}));
    EXPECT_EQ(status->lastCheck(), started);
    EXPECT_DOUBLE_EQ(status->secondsSinceLastCheck(), 30.0);
}

TEST(UpdateStatusBuild, VersionBuildAndDevelopmentFlagFollowTheBuildSettings)
{
    struct Case {
        const char *name;
        BuildSettings settings;
        const char *version;
        const char *build;
        bool dev;
    };
    const Case cases[] = {
        {"nothing set", {}, "dev", "0", true},
        {"release", {QStringLiteral("2.0"), QStringLiteral("210"), std::nullopt, {}, {}}, "2.0",
            "210", false},
        {"flagged", {QStringLiteral("2.0"), std::nullopt, true, {}, {}}, "2.0", "0", true},
        {"flag off without version", {std::nullopt, QStringLiteral("5"), false, {}, {}}, "dev", "5",
            true},
    };
    for (const Case &c : cases) {
        UpdateStatus status(c.settings, {});
        EXPECT_EQ(status.version(), QString::fromUtf8(c.version)) << c.name;
        EXPECT_EQ(status.build(), QString::fromUtf8(c.build)) << c.name;
        EXPECT_EQ(status.isDevBuild(), c.dev) << c.name;
    }
}

TEST(UpdateStatusBuild, BuildDateNeedsATimeZoneElseTheProgramFilesDate)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("fingora"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QDateTime fileDate(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(fileDate, QFileDevice::FileModificationTime));
    file.close();
    const double fileSeconds = double(fileDate.toSecsSinceEpoch());

    struct Case {
        std::optional<QString> buildDate;
        QString executable;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {QStringLiteral("2025-03-14T09:30:00Z"), program, 1741944600.0},
        {QStringLiteral("2025-03-14T10:30:00+01:00"), program, 1741944600.0},
        {QStringLiteral("2025-03-14T09:30:00"), program, fileSeconds}, // no time zone
        {QStringLiteral("2025-03-14"), program, fileSeconds},
        {QStringLiteral("yesterday"), program, fileSeconds},
        {std::nullopt, program, fileSeconds},
        {std::nullopt, dir.filePath(QStringLiteral("missing")), std::nullopt},
        {std::nullopt, QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        BuildSettings settings;
        settings.buildDate = c.buildDate;
        UpdateStatusEnvironment env;
        env.executablePath = c.executable;
        UpdateStatus status(settings, env);
        const std::optional<double> got = status.buildDate()
            ? std::optional(status.buildDate()->secondsSince1970)
            : std::nullopt;
        EXPECT_EQ(got, c.expected) << c.buildDate.value_or(QStringLiteral("(none)")).toStdString();
        EXPECT_EQ(status.buildDateText().has_value(), c.expected.has_value());
    }
}

TEST(UpdateStatusBuild, BuildDateTextInTheInterfaceLanguage)
{
    // Midday, so the day is the 14th in every time zone the tests run in.
    BuildSettings settings;
    settings.buildDate = QStringLiteral("2025-03-14T12:00:00Z");
    UpdateStatus status(settings, {});

    L10nEnvironment env;
    env.preferredLanguages = [] { return QStringList {}; };
    auto previous = L10n::installShared(L10n::create(env));
    struct Case {
        AppLanguage language;
        const char *expected;
    };
    for (const Case &c : {Case {AppLanguage::en, "Mar 14, 2025"},
             Case {AppLanguage::de, "14. März 2025"}, Case {AppLanguage::ja, "2025年3月14日"}}) {
        L10n::shared().apply(c.language);
        EXPECT_EQ(status.buildDateText(), QString::fromUtf8(c.expected)) << c.expected;
    }
    L10n::installShared(std::move(previous));
}

} // namespace update_status_test
