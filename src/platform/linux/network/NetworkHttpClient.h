#pragma once
// HTTP GET through Qt's network access manager, on the main thread's event loop.

#include "platform/ports/HttpClient.h"

#include <QObject>

class QNetworkAccessManager;

namespace fingora {

class NetworkHttpClient : public QObject, public HttpClient {
    Q_OBJECT
public:
    explicit NetworkHttpClient(QObject *parent = nullptr);
    ~NetworkHttpClient() override;

    Subscription get(const HttpRequest &request, Completion done) override;

private:
    QNetworkAccessManager *m_manager;
};

} // namespace fingora
