// Engine.IO long-polling over the HTTP client: one GET always waiting for the server's
// packets, and one POST at a time carrying ours (frames handed over meanwhile are batched into
// the next). Owned by the socket client, which owns the HTTP client too and polls it; main
// thread only. Requests in flight when it dies are dropped, except the final POST of Close.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/socketio/Transport.h"

namespace tw::http {
class HttpClient;
}

namespace tw::socketio {

class PollingTransport final : public Transport {
public:
    // `http` outlives this transport: both belong to the socket client.
    explicit PollingTransport(http::HttpClient& http);
    ~PollingTransport() override;

    // Sends the handshake request; its response is reported as its frames and then Opened.
    void Open(std::string handshakeUrl, std::chrono::milliseconds timeout);
    // Starts polling the session once the client has read the sid from the open packet. A
    // poll that outlasts `pollLimit` (the server's ping interval plus its time-out and some
    // slack) has failed.
    void StartSession(std::string sessionUrl, std::chrono::milliseconds connectTimeout,
                      std::chrono::milliseconds pollLimit);
    // Stops polling for the upgrade to WebSocket; reports Paused once no request is in flight.
    void Pause();

    void Send(std::vector<std::string> frames) override;
    void Close() override;
    void Abandon() override;
    void TakeEvents(std::vector<TransportEvent>& out) override;

private:
    struct Inbox;

    void StartPoll();
    void StartPost();
    void ReportPausedWhenIdle();

    http::HttpClient& http;        // owned by the socket client, outlives this
    std::shared_ptr<Inbox> inbox;  // shared with the completions, which outlive us in the client
    std::string sessionUrl;        // empty until StartSession
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds pollLimit{0};
    std::vector<std::string> outbox;  // frames waiting for the next POST
    int64_t pollId = 0;               // the GET in flight, or 0
    bool posting = false;             // a POST is in flight
    bool paused = false;              // no further GET: the upgrade waits for the last to return
    bool pauseReported = false;
    bool closed = false;
};

}  // namespace tw::socketio
