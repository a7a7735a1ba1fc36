#pragma once
// Fetches a document over HTTP(S). Only GET is needed: the update check reads its feed and
// nothing else is ever downloaded.

#include "runtime/Subscription.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

namespace fingora {

struct HttpRequest {
    QUrl url;
    // Extra request headers, such as "User-Agent".
    QList<QPair<QByteArray, QByteArray>> headers;
    // The request fails when no data moves for this long.
    double timeoutSeconds = 15.0;
    // Always asks the server; no locally cached copy answers.
    bool ignoreLocalCache = true;
    // A body larger than this fails the request instead of filling memory.
    qint64 maximumBodyBytes = 4 * 1024 * 1024;
};

struct HttpResponse {
    // True when a reply arrived; false on a network failure, a time-out or a body over the
    // limit.
    bool received = false;
    // The HTTP status code; 0 when none arrived.
    int statusCode = 0;
    QByteArray body;
    // What went wrong, for the log; empty when a reply arrived.
    QString errorText;

    bool isSuccess() const { return received && statusCode >= 200 && statusCode <= 299; }
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse &)>;

    virtual ~HttpClient() = default;
    // Starts a GET; `done` runs once, on the main thread, unless the returned subscription is
    // cancelled or destroyed first (which also aborts the transfer).
    [[nodiscard]] virtual Subscription get(const HttpRequest &request, Completion done) = 0;
};

} // namespace fingora
