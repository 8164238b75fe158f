// HTTP client over libcurl's multi interface. Nothing runs in the background: the owner calls
// Poll() once a frame on the main thread, which moves every transfer along and calls the
// completions of those that finished, so completions always run on the thread calling Poll.
// TLS is verified, redirects are never followed (status and headers go to the caller), only
// http and https are spoken. Owned by its user; single-threaded; destroying it drops every
// request in flight without calling their completions. Logs no URL, header, field or body.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace tw::http {

class HttpClient {
public:
    using RequestId = int64_t;
    using Completion = std::function<void(const HttpResponse&)>;

    struct Progress {
        int64_t received = 0;  // body bytes so far
        int64_t total = -1;    // from Content-Length; -1 while unknown
    };

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // Starts the request and returns its id (ids rise from 1). The completion, when given, is
    // called exactly once from a later Poll, unless the request is cancelled first. A request
    // that cannot be built (e.g. a line break in a header) fails through its completion too.
    RequestId Send(HttpRequest request, Completion completion);
    // Stops a request in flight; its completion is never called and a part file is removed.
    // False when the id is not in flight (finished, cancelled or unknown).
    bool Cancel(RequestId id);
    void CancelAll();

    // Non-blocking: transfers what is ready and calls the completions of finished requests.
    // A completion may Send or Cancel; a request it cancels gets no completion even if it
    // finished in the same Poll.
    void Poll();
    // Waits up to `wait` for network activity, then polls. For loops that own no frame clock
    // (tests, benchmarks, a headless run between frames).
    void PollFor(std::chrono::milliseconds wait);
    // Polls until `done` holds or `limit` passes; returns whether `done` held.
    bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

    bool IsInFlight(RequestId id) const;
    int InFlightCount() const;
    // Bytes received so far for a request in flight; none once it has finished.
    std::optional<Progress> GetProgress(RequestId id) const;

private:
    struct Transfer;
    struct Multi;
    struct Refused {
        RequestId id;
        HttpResponse response;
        Completion completion;
    };

    void Refuse(RequestId id, std::string error, Completion completion);
    int PollOnce();  // returns how many completions it delivered
    // Both return how many completions they delivered.
    int DeliverRefused();
    int DeliverFinished();

    std::unique_ptr<Multi> multi;                                        // never null
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers;  // in flight in curl
    std::vector<Refused> refused;  // requests that could not be built, failed at the next Poll
    RequestId lastId = 0;
};

}  // namespace tw::http
