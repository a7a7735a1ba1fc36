#include "platform/linux/network/NetworkHttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace fingora {

NetworkHttpClient::NetworkHttpClient(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{ }

NetworkHttpClient::~NetworkHttpClient() = default;

Subscription NetworkHttpClient::get(const HttpRequest &request, Completion done)
{
    QNetworkRequest netRequest(request.url);
    for (const auto &[name, value] : request.headers)
        netRequest.setRawHeader(name, value);
    if (request.ignoreLocalCache) {
        netRequest.setAttribute(
            QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        netRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    netRequest.setTransferTimeout(int(request.timeoutSeconds * 1000.0));

    QNetworkReply *reply = m_manager->get(netRequest);
    // The completion is taken out before it runs, so a caller that starts or cancels a request
    // from inside it never destroys the function that is running.
    auto completion = std::make_shared<Completion>(std::move(done));
    const qint64 limit = request.maximumBodyBytes;

    auto finishWith = [completion](const HttpResponse &response) {
        if (auto fn = std::exchange(*completion, {}))
            fn(response);
    };

    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 got, qint64) {
        if (got <= limit || !reply->isRunning())
            return;
        reply->setProperty("fingoraTooLarge", true);
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, reply, [reply, limit, finishWith] {
        reply->deleteLater();
        HttpResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (reply->property("fingoraTooLarge").toBool()) {
            response.errorText = QStringLiteral("reply larger than %1 bytes").arg(limit);
        } else if (status.isValid() && reply->error() != QNetworkReply::OperationCanceledError
            && reply->error() != QNetworkReply::TimeoutError) {
            // HTTP error statuses arrive as replies too; the caller judges the status.
            response.received = true;
            response.statusCode = status.toInt();
            response.body = reply->readAll();
            if (response.body.size() > limit) {
                response = HttpResponse {};
                response.errorText = QStringLiteral("reply larger than %1 bytes").arg(limit);
            }
        } else {
            response.errorText = reply->errorString();
        }
        finishWith(response);
    });

    QPointer<QNetworkReply> guard(reply);
    return Subscription([guard, completion] {
        *completion = {};
        if (guard) {
            guard->disconnect();
            guard->abort();
            guard->deleteLater();
        }
    });
}

} // namespace fingora
