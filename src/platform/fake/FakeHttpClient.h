#pragma once
// An HTTP client whose requests wait until the test answers them.

#include "platform/ports/HttpClient.h"

#include <memory>
#include <vector>

namespace fingora {

class FakeHttpClient : public HttpClient {
public:
    struct Pending {
        HttpRequest request;
        Completion done;
        bool cancelled = false;
    };

    Subscription get(const HttpRequest &request, Completion done) override
    {
        auto pending = std::make_shared<Pending>(Pending {request, std::move(done), false});
        requests.push_back(pending);
        std::weak_ptr<Pending> weak = pending;
        return Subscription([weak] {
            if (auto p = weak.lock())
                p->cancelled = true;
        });
    }

    // Answers request `index` (in the order they were made) unless it was cancelled; returns
    // whether its completion ran.
    bool answer(std::size_t index, const HttpResponse &response)
    {
        auto &p = requests.at(index);
        if (p->cancelled || !p->done)
            return false;
        auto done = std::exchange(p->done, {});
        done(response);
        return true;
    }
    static HttpResponse reply(int status, QByteArray body)
    {
        return HttpResponse {true, status, std::move(body), {}};
    }
    static HttpResponse failure(QString error)
    {
        return HttpResponse {false, 0, {}, std::move(error)};
    }

    std::vector<std::shared_ptr<Pending>> requests;
};

} // namespace fingora
