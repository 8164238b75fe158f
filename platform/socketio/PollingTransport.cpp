/*
 * Carries Engine.IO frames over HTTP requests and turns their results into events that wait in an
 * inbox until TakeEvents collects them. Open fetches the handshake, StartSession then starts a GET
 * that renews itself after each good answer, and a POST sends whatever has gathered in the outbox.
 * Completions reach the transport only through a weak pointer to the inbox and its owner field, so
 * they do nothing once the transport is gone. A failed request adds a Failed event and starts no
 * successor, leaving the next move to whoever reads the events.
 */
#include "platform/socketio/PollingTransport.h"

#include <utility>

#include "platform/http/HttpClient.h"
#include "platform/socketio/EnginePacket.h"

namespace tw::socketio {
namespace {

// Why a response is not a usable answer, or empty when it is. The body of a refusal is the
// server's short JSON reason ("Session ID unknown"), safe to show.
std::string Problem(const http::HttpResponse& response) {
    if (response.outcome == http::HttpResponse::Outcome::TimedOut) {
        return "polling request timed out";
    }
    if (!response.Completed()) {
        return "polling request failed: " + response.error;
    }
    if (response.statusCode != 200) {
        // The body is cut to 200 bytes so that a whole error page does not end up in the message.
        return "polling request answered HTTP " + std::to_string(response.statusCode) + " " +
               response.body.substr(0, 200);
    }
    return "";
}

http::HttpRequest MakePost(const std::string& url, std::string body, std::chrono::milliseconds timeout) {
    http::HttpRequest request;
    request.method = http::HttpRequest::Method::Post;
    request.url = url;
    request.bodyKind = http::HttpRequest::BodyKind::Raw;
    request.body = std::move(body);
    request.bodyContentType = "text/plain;charset=UTF-8";
    request.WithTimeouts(timeout, timeout);
    return request;
}

}  // namespace

// Completions hold this weakly and check `owner` as well, which covers one that runs while the
// destructor is still at work and the inbox still exists.
struct PollingTransport::Inbox {
    PollingTransport* owner = nullptr;  // null once the transport is gone
    std::vector<TransportEvent> events;
};

PollingTransport::PollingTransport(http::HttpClient& http) : http(http), inbox(std::make_shared<Inbox>()) {
    inbox->owner = this;
}

PollingTransport::~PollingTransport() {
    // Cleared before the cancel, so a completion run by it would find no owner and leave the
    // half-destroyed transport alone.
    inbox->owner = nullptr;
    // A waiting GET would hold its connection until the server's next ping; a POST may finish.
    if (pollId != 0) http.Cancel(pollId);
}

void PollingTransport::Open(std::string handshakeUrl, std::chrono::milliseconds timeout) {
    http::HttpRequest request = http::HttpRequest::Get(std::move(handshakeUrl));
    request.WithTimeouts(timeout, timeout);
    std::weak_ptr<Inbox> weak = inbox;
    pollId = http.Send(std::move(request), [weak](const http::HttpResponse& response) {
        const std::shared_ptr<Inbox> box = weak.lock();
        if (!box || !box->owner) return;
        box->owner->pollId = 0;
        if (std::string problem = Problem(response); !problem.empty()) {
            box->events.push_back({TransportEvent::Kind::Failed, std::move(problem)});
            return;
        }
        // Frames go in ahead of Opened, so the reader has already handled the open packet when
        // Opened arrives and can tell that it was missing.
        for (std::string_view frame : SplitPayload(response.body)) {
            box->events.push_back({TransportEvent::Kind::Frame, std::string(frame)});
        }
        box->events.push_back({TransportEvent::Kind::Opened, ""});
    });
}

void PollingTransport::StartSession(std::string url, std::chrono::milliseconds connect,
                                    std::chrono::milliseconds limit) {
    sessionUrl = std::move(url);
    connectTimeout = connect;
    pollLimit = limit;
    StartPoll();
    // Frames sent before the session had a URL have stayed in the outbox, since StartPost refuses
    // to run without one; this sends them.
    StartPost();
}

void PollingTransport::Pause() {
    paused = true;
    // If nothing is in flight no completion will come to report the pause, so it is checked here
    // too.
    ReportPausedWhenIdle();
}

void PollingTransport::Send(std::vector<std::string> frames) {
    if (closed) return;
    for (std::string& frame : frames) outbox.push_back(std::move(frame));
    StartPost();
}

void PollingTransport::Close() {
    if (closed) return;
    // Set before the cancel, so that neither a new GET nor a new POST can be started from here on.
    closed = true;
    if (pollId != 0) {
        http.Cancel(pollId);
        pollId = 0;
    }
    // The last frames (the close packet among them) go out unwatched: nobody waits for them.
    if (!sessionUrl.empty() && !outbox.empty()) {
        // Does not wait for a POST already in flight. With no completion attached, the request
        // needs nothing from this object and may finish after it is destroyed.
        http.Send(MakePost(sessionUrl, JoinPayload(outbox), connectTimeout), nullptr);
    }
    outbox.clear();
    inbox->events.clear();
}

void PollingTransport::Abandon() {
    // Emptying the outbox first is what makes this differ from Close: with nothing left to send,
    // Close skips the final POST.
    outbox.clear();
    Close();
}

void PollingTransport::TakeEvents(std::vector<TransportEvent>& out) {
    if (closed) return;
    for (TransportEvent& event : inbox->events) out.push_back(std::move(event));
    inbox->events.clear();
}

void PollingTransport::StartPoll() {
    // Keeps to one GET at a time; a paused transport lets the current one return and starts no
    // other.
    if (closed || paused || pollId != 0) return;
    http::HttpRequest request = http::HttpRequest::Get(sessionUrl);
    request.WithTimeouts(connectTimeout, pollLimit);
    std::weak_ptr<Inbox> weak = inbox;
    pollId = http.Send(std::move(request), [weak](const http::HttpResponse& response) {
        const std::shared_ptr<Inbox> box = weak.lock();
        if (!box || !box->owner) return;
        PollingTransport& self = *box->owner;
        self.pollId = 0;
        if (std::string problem = Problem(response); !problem.empty()) {
            box->events.push_back({TransportEvent::Kind::Failed, std::move(problem)});
            return;
        }
        for (std::string_view frame : SplitPayload(response.body)) {
            box->events.push_back({TransportEvent::Kind::Frame, std::string(frame)});
        }
        // Does nothing when paused, which leaves pollId at 0 for the check below. The frames of
        // this last answer were queued above, so they come out ahead of Paused.
        self.StartPoll();
        self.ReportPausedWhenIdle();
    });
}

void PollingTransport::StartPost() {
    if (closed || posting || sessionUrl.empty() || outbox.empty()) return;
    std::string body = JoinPayload(outbox);
    // Emptied as the POST leaves, so frames handed over during it form the next batch: with "3" in
    // flight, two more frames travel together in one later body.
    outbox.clear();
    posting = true;
    std::weak_ptr<Inbox> weak = inbox;
    http.Send(MakePost(sessionUrl, std::move(body), connectTimeout),
              [weak](const http::HttpResponse& response) {
                  const std::shared_ptr<Inbox> box = weak.lock();
                  if (!box || !box->owner) return;
                  PollingTransport& self = *box->owner;
                  self.posting = false;
                  if (std::string problem = Problem(response); !problem.empty()) {
                      box->events.push_back({TransportEvent::Kind::Failed, std::move(problem)});
                      return;
                  }
                  // Sends what gathered meanwhile, even when paused, because a pause is complete
                  // only once the outbox is drained.
                  self.StartPost();
                  self.ReportPausedWhenIdle();
              });
}

void PollingTransport::ReportPausedWhenIdle() {
    // Called after each request that succeeds and from Pause; pauseReported keeps the event from
    // being queued twice.
    if (paused && !pauseReported && pollId == 0 && !posting && outbox.empty()) {
        inbox->events.push_back({TransportEvent::Kind::Paused, ""});
        pauseReported = true;
    }
}

}  // namespace tw::socketio
