// The update check against a real HTTP server on the loopback interface: the feed's items give
// the state, an error page and a stalled server leave it unknown.

#include "model/app/UpdateStatus.h"
#include "platform/linux/network/NetworkHttpClient.h"
#include "runtime/QtScheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

using namespace fingora;
using State = UpdateStatus::State;

namespace {

QByteArray appcast(const QList<QByteArray> &versions)
{
    QByteArray body = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" "
                      "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                      "<channel><title>Fingora</title>";
    for (const QByteArray &v : versions)
        body += "<item><title>Fingora " + v + "</title><enclosure url=\"https://example.org/f-" + v
            + ".tar.gz\" sparkle:version=\"" + v + "\" length=\"1\"/></item>";
    return body + "</channel></rss>";
}

// A tiny HTTP/1.1 server: each path has a canned reply; "/stall" never answers.
class FeedServer : public QObject {
public:
    FeedServer()
    {
        routes["/newer.xml"] = {200, appcast({"1.2.0", "1.3.0", "1.3.1", "1.1.0"})};
        routes["/current.xml"] = {200, appcast({"1.0.0", "1.2.0"})};
        routes["/missing.xml"] = {404, "<html><body><h1>404 Not Found</h1></body></html>"};
        // A proxy's error page that is itself a feed must not count either.
        routes["/error-feed.xml"] = {502, appcast({"9.0.0"})};
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
            }
        });
        server.listen(QHostAddress::LocalHost);
    }

    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(server.serverPort())
            .arg(QLatin1String(path));
    }

    QByteArray lastRequest;

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = pending[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        lastRequest = buffer;
        const QByteArray path = buffer.split(' ').value(1);
        if (!routes.contains(path))
            return; // stall: keep the connection open and say nothing
        const auto &[status, body] = routes[path];
        socket->write("HTTP/1.1 " + QByteArray::number(status)
            + " X\r\nContent-Type: application/xml\r\n"
              "Content-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QByteArray, std::pair<int, QByteArray>> routes;
    QHash<QTcpSocket *, QByteArray> pending;
};

State checkOnce(FeedServer &server, const char *path, double timeout = 5.0)
{
    QtScheduler scheduler;
    NetworkHttpClient http;
    UpdateStatusEnvironment env;
    env.http = &http;
    env.scheduler = &scheduler;
    env.requestTimeout = timeout;
    BuildSettings build;
    build.version = QStringLiteral("1.2.0");
    build.build = QStringLiteral("1.2.0");
    build.feedURL = server.url(path);
    UpdateStatus status(build, env);
    status.refresh();
    EXPECT_EQ(status.state(), State::checking());
    QDeadlineTimer deadline(20000);
    while (status.state() == State::checking() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return status.state();
}

} // namespace

TEST(UpdateFeedHttp, FeedRepliesGiveTheState)
{
    FeedServer server;
    EXPECT_EQ(checkOnce(server, "/newer.xml"), State::behind(2));
    EXPECT_TRUE(server.lastRequest.startsWith("GET /newer.xml HTTP/1.1\r\n"));
    EXPECT_TRUE(server.lastRequest.contains("\r\nUser-Agent: Fingora/1.2.0\r\n"))
        << server.lastRequest.toStdString();
    EXPECT_EQ(checkOnce(server, "/current.xml"), State::upToDate());
}

TEST(UpdateFeedHttp, ErrorPagesAndTimeOutsLeaveTheStateUnknown)
{
    FeedServer server;
    EXPECT_EQ(checkOnce(server, "/missing.xml"), State::unknown());
    EXPECT_EQ(checkOnce(server, "/error-feed.xml"), State::unknown());
    EXPECT_EQ(checkOnce(server, "/stall.xml", 0.3), State::unknown());
}
