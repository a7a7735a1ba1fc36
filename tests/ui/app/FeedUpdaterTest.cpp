#include "ui/app/FeedUpdater.h"
#include "runtime/VirtualScheduler.h"
#include "model/keymodel/L10n.h"
#include "platform/fake/FakeHttpClient.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

class Updater : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10nEnvironment env;
        env.preferredLanguages = [] { return QStringList {QStringLiteral("en")}; };
        m_previous = L10n::installShared(L10n::create(env));
        L10n::shared().apply(AppLanguage::en);
    }
    void TearDown() override { L10n::installShared(std::move(m_previous)); }

    std::unique_ptr<FeedUpdater> make(bool withFeed)
    {
        BuildSettings s;
        s.version = QStringLiteral("1.0");
        s.build = QStringLiteral("10");
        if (withFeed)
            s.feedURL = QStringLiteral("https://updates.example.org/appcast.xml");
        UpdateStatusEnvironment env;
        env.http = &http;
        env.scheduler = &scheduler;
        return std::make_unique<FeedUpdater>(s, env, [this](const QString &t) { shown << t; });
    }

    VirtualScheduler scheduler;
    FakeHttpClient http;
    QStringList shown;
    std::unique_ptr<L10n> m_previous;
};

} // namespace

TEST_F(Updater, StartsOnlyWithAFeed)
{
    auto none = make(false);
    EXPECT_TRUE(none->startUpdater().has_value());
    none->checkForUpdates();
    EXPECT_TRUE(http.requests.empty());
    EXPECT_EQ(shown, QStringList {QStringLiteral("This build does not check for updates")})
        << "the command tells the user rather than do nothing";
    shown.clear();

    auto updater = make(true);
    updater->checkForUpdates(); // not started yet
    EXPECT_TRUE(http.requests.empty());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(updater->startUpdater(), std::nullopt);
    EXPECT_TRUE(updater->isStarted());
}

TEST_F(Updater, EachCheckPresentsWhatTheFeedSaid)
{
    auto updater = make(true);
    ASSERT_EQ(updater->startUpdater(), std::nullopt);
    const std::pair<HttpResponse, const char *> cases[] = {
        {FakeHttpClient::reply(200, "<rss><channel/></rss>"), "Up to date"},
        {FakeHttpClient::reply(200,
             "<rss><channel><item><sparkle:version>11</sparkle:version></item></channel></rss>"),
            "A newer version is available"},
        {FakeHttpClient::reply(404, ""), "Could not check for updates"},
        {FakeHttpClient::failure(QStringLiteral("timed out")), "Could not check for updates"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        updater->checkForUpdates();
        EXPECT_TRUE(shown.isEmpty()) << i; // nothing until the answer comes
        ASSERT_EQ(http.requests.size(), i + 1);
        http.answer(i, cases[i].first);
        EXPECT_EQ(shown, QStringList {QString::fromUtf8(cases[i].second)}) << i;
        shown.clear();
    }
}
