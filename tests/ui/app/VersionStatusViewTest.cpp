#include "ui/app/VersionStatusView.h"
#include "model/app/CommandNotifications.h"
#include "model/app/UpdateStatus.h"
#include "runtime/VirtualScheduler.h"
#include "model/keymodel/L10n.h"
#include "platform/fake/FakeHttpClient.h"
#include "ui/app/NewVersionBadge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QPainter>

using namespace fingora;
using State = UpdateStatus::State;

namespace {

class VersionViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10nEnvironment env;
        env.preferredLanguages = [] { return QStringList {QStringLiteral("en")}; };
        m_previous = L10n::installShared(L10n::create(env));
        L10n::shared().apply(AppLanguage::en);
    }
    void TearDown() override { L10n::installShared(std::move(m_previous)); }

    std::unique_ptr<UpdateStatus> make(bool dev, bool withDate = true, bool withFeed = true)
    {
        BuildSettings s;
        s.version = QStringLiteral("1.4.0");
        s.build = QStringLiteral("140");
        s.devBuild = dev;
        if (withFeed)
            s.feedURL = QStringLiteral("https://updates.example.org/appcast.xml");
        if (withDate)
            s.buildDate = QStringLiteral("2025-03-14T12:00:00Z");
        UpdateStatusEnvironment env;
        env.http = &http;
        env.scheduler = &scheduler;
        return std::make_unique<UpdateStatus>(s, env);
    }

    static QStringList texts(const VersionStatusView &view)
    {
        QStringList t;
        for (const auto &line : view.lines())
            t << line.text;
        return t;
    }

    static void settle()
    {
        QDeadlineTimer deadline(NewVersionBadge::fadeMilliseconds * 3);
        while (!deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    static QImage render(QWidget &w)
    {
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        w.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }

    VirtualScheduler scheduler;
    FakeHttpClient http;
    std::unique_ptr<L10n> m_previous;
};

} // namespace

TEST_F(VersionViews, StackedFormShowsVersionDateAndState)
{
    struct Case {
        const char *name;
        bool dev;
        State state;
        QStringList expected;
        bool dot;
    };
    const QString version = QStringLiteral("Version 1.4.0");
    const QString date = QStringLiteral("Mar 14, 2025");
    const Case cases[] = {
        {"unknown: version and date only", false, State::unknown(), {version, date}, false},
        {"checking", false, State::checking(),
            {version, date, QStringLiteral("Checking for updates…")}, false},
        {"up to date", false, State::upToDate(), {version, date, QStringLiteral("Up to date")},
            false},
        {"one newer", false, State::behind(1),
            {version, date, QStringLiteral("A newer version is available")}, true},
        {"three newer", false, State::behind(3),
            {version, date, QStringLiteral("3 newer versions are available")}, true},
        {"development build, whatever the state", true, State::behind(2),
            {version, date, QStringLiteral("Development build")}, false},
    };
    for (const Case &c : cases) {
        auto status = make(c.dev);
        status->state = c.state;
        VersionStatusView view(*status, false);
        EXPECT_EQ(texts(view), c.expected) << c.name;
        EXPECT_EQ(view.lines().last().dot, c.dot) << c.name;
        if (c.dot) {
            EXPECT_EQ(view.lines().last().color, VersionStatusView::behindColor) << c.name;
        }
    }
}

TEST_F(VersionViews, CompactFormIsOneLine)
{
    auto status = make(false);
    VersionStatusView view(*status, true);
    EXPECT_EQ(texts(view), QStringList {QStringLiteral("Version 1.4.0 · Mar 14, 2025")});
    auto undated = make(false, false);
    VersionStatusView bare(*undated, true);
    EXPECT_EQ(texts(bare), QStringList {QStringLiteral("Version 1.4.0")}); // no separator
}

TEST_F(VersionViews, ShowingChecksAtMostHourlyAndClickingAlwaysAsks)
{
    auto status = make(false);
    int requested = 0;
    Subscription s = NotificationCenter::defaultCenter().observe(
        CommandNotifications::checkForUpdatesRequested, [&](const Notification &) { ++requested; });
    {
        VersionStatusView view(*status, false);
        view.show(); // the first showing after launch checks
        EXPECT_EQ(http.requests.size(), 1u);
        view.hide();
        scheduler.advance(3599);
        view.show();
        EXPECT_EQ(http.requests.size(), 1u); // within the hour
        view.hide();
        scheduler.advance(2);
        view.show();
        EXPECT_EQ(http.requests.size(), 2u);

        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), view.mapToGlobal(QPointF(5, 5)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
            view.mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        QApplication::sendEvent(&view, &release);
        EXPECT_EQ(requested, 1);
    }
    auto dev = make(true);
    VersionStatusView devView(*dev, false);
    devView.show();
    EXPECT_EQ(http.requests.size(), 2u); // a development build never checks on its own
}

TEST_F(VersionViews, HoverLightsTheStackedBackground)
{
    auto status = make(false);
    status->state = State::behind(1);
    VersionStatusView view(*status, false);
    view.resize(view.sizeHint().expandedTo(QSize(240, 0)));
    const QImage plain = render(view);
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(&view, &enter);
    EXPECT_TRUE(view.isHovering());
    const QImage hovered = render(view);
    // A corner pixel inside the rounded background, away from every text.
    const QPoint probe(view.width() - 3, view.height() / 2);
    EXPECT_EQ(qGray(plain.pixel(probe)), 0);
    EXPECT_GT(qGray(hovered.pixel(probe)), 8);
    EXPECT_LT(qGray(hovered.pixel(probe)), 30);

    // The behind dot is drawn in the behind colour.
    bool orange = false;
    for (int y = 0; y < hovered.height() && !orange; ++y) {
        for (int x = 0; x < 30 && !orange; ++x) {
            const QColor c = hovered.pixelColor(x, y);
            orange = c.red() > 240 && c.green() > 145 && c.green() < 175 && c.blue() < 90;
        }
    }
    EXPECT_TRUE(orange);
}

TEST_F(VersionViews, BadgeIsPresentOnlyWhenBehind)
{
    auto status = make(false);
    QWidget host;
    NewVersionBadge badge(*status, &host);
    host.show();
    EXPECT_FALSE(badge.isPresent());
    EXPECT_FALSE(badge.isVisible());

    status->state = State::behind(3);
    settle();
    EXPECT_TRUE(badge.isVisible());
    EXPECT_DOUBLE_EQ(badge.opacity(), 1.0);
    EXPECT_EQ(badge.labelText(), QStringLiteral("New version"));
    EXPECT_EQ(
        badge.toolTipText(), QStringLiteral("3 newer versions are available. Check for Updates"));
    EXPECT_EQ(badge.sizeHint().height(), 24);

    status->state = State::upToDate();
    settle();
    EXPECT_FALSE(badge.isVisible());
    EXPECT_DOUBLE_EQ(badge.opacity(), 0.0);

    auto dev = make(true);
    dev->state = State::behind(1);
    NewVersionBadge devBadge(*dev, &host);
    EXPECT_FALSE(devBadge.isPresent());
    EXPECT_FALSE(devBadge.isVisible());
}

TEST_F(VersionViews, BadgeClickAsksForACheckAndDrawsOrange)
{
    auto status = make(false);
    status->state = State::behind(1);
    QWidget host;
    NewVersionBadge badge(*status, &host);
    badge.resize(badge.sizeHint());
    host.show();
    int requested = 0;
    Subscription s = NotificationCenter::defaultCenter().observe(
        CommandNotifications::checkForUpdatesRequested, [&](const Notification &) { ++requested; });
    const QPointF inside(badge.width() / 2.0, 12);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, badge.mapToGlobal(inside),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&badge, &release);
    EXPECT_EQ(requested, 1);

    QImage image(badge.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    badge.render(&image);
    // The symbol's ring left of the text is solid orange.
    const QColor ring = image.pixelColor(10 + 6, 12 - 5);
    EXPECT_GT(ring.red(), 240);
    EXPECT_NEAR(ring.green(), 158, 12);
}
