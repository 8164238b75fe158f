// Socket.IO client of one server endpoint and its main namespace "/": Engine.IO 4 over
// long-polling (moving to WebSocket when the server offers it) or straight over WebSocket,
// events with JSON argument arrays routed through a table of handlers, acknowledgements, and
// reconnection with a randomised, growing delay. Nothing runs behind the owner's back: the
// owner calls Poll() once a frame on the main thread, and every handler runs inside it.
// Failures (refused, timed out, dropped, malformed) are logged and reported as
// "connect_error" or "disconnect", never thrown. Owned by its user; main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/socketio/EnginePacket.h"
#include "platform/socketio/ReconnectBackoff.h"
#include "platform/socketio/SocketEndpoint.h"
#include "platform/socketio/SocketEvent.h"

namespace tw::http {
class HttpClient;
}

namespace tw::socketio {

class Transport;
class PollingTransport;
class WebSocketTransport;
struct TransportEvent;

class SocketClient {
public:
    enum class TransportType { Polling, WebSocket };
    enum class State {
        Closed,        // not opened yet, closed by the owner, or sent away by the server
        Connecting,    // an attempt is under way
        Open,          // the namespace is connected: events flow
        Reconnecting,  // waiting out the delay before the next attempt
    };

    struct Options {
        // Polling starts with long-polling and moves to WebSocket when `upgrade` allows and
        // the server offers it; WebSocket connects by WebSocket alone.
        TransportType transport = TransportType::Polling;
        bool upgrade = true;
        bool reconnection = true;  // with no limit on attempts
        std::chrono::milliseconds reconnectionDelay{1000};
        std::chrono::milliseconds reconnectionDelayMax{5000};
        double randomizationFactor = 0.5;
        // For each attempt, from its start until the namespace is connected.
        std::chrono::milliseconds timeout{20000};
        // Sent with the handshake only, after the URL's own query.
        SocketEndpoint::QueryParameters query;
        // Seeds the reconnection delays; none draws a seed from the system.
        std::optional<uint64_t> randomSeed;
    };

    using Handler = std::function<void(const SocketEvent&)>;
    using AckHandler = std::function<void(const nlohmann::json& args)>;

    // `url` is the whole endpoint, path included ("http://host:port/socket.io/"). Nothing is
    // connected until Open().
    SocketClient(std::string url, Options options);
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;
    // Tells the server goodbye when connected; calls no handler.
    ~SocketClient();

    // One handler per name; a later On replaces it. The notices arrive through the same table.
    void On(std::string name, Handler handler);
    void Off(std::string_view name);

    // Starts connecting; logs and does nothing unless Closed.
    void Open();
    // Disconnects ("disconnect" with "io client disconnect" when it was open) and stops
    // reconnecting. Open() may follow.
    void Close();

    // Sends [name, args...]; `args` must be a JSON array. Events emitted before the namespace
    // is connected wait and go out, in order, once it is. The acknowledgement handler, when
    // given, runs when the server answers. False (and logged) for a refused call.
    bool Emit(std::string_view name, const nlohmann::json& args, AckHandler ack = {});
    // Answers an event that asked for an acknowledgement.
    void Ack(int64_t ackId, const nlohmann::json& args);

    // Non-blocking: moves the connection along, runs the handlers of what arrived and the
    // timers (connection time-out, ping time-out, reconnection) that fell due.
    void Poll();
    // Waits up to `wait` for network activity or a timer, then polls. For loops that own no
    // frame clock (tests, benchmarks).
    void PollFor(std::chrono::milliseconds wait);
    // Polls until `done` holds or `limit` passes; returns whether `done` held.
    bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

    State GetState() const { return state; }
    bool IsOpen() const { return state == State::Open; }
    // The transport carrying the session now (Polling until an upgrade has completed).
    TransportType ActiveTransport() const { return activeType; }

private:
    using Clock = std::chrono::steady_clock;

    void StartAttempt();
    void StartProbe();
    void FinishUpgrade();
    void ProcessTransport();
    void ProcessProbe();
    void CheckTimers();
    void HandleTransportEvent(TransportEvent& event);
    void HandleFrame(const std::string& text, bool binary);
    void HandleOpen(const std::string& data);
    void HandleSocketPacket(const std::string& text);
    void HandleConnected();
    void Drop(const std::string& reason);
    enum class Farewell { Polite, Abrupt };  // let sent frames go first, or cut the line
    void Teardown(Farewell farewell);
    void SendFrames(std::vector<std::string> frames);
    void Notify(std::string_view name, const nlohmann::json& args);
    void Dispatch(std::string_view name, const nlohmann::json& args, std::string_view packet,
                  std::optional<int64_t> ackId);
    std::optional<Clock::time_point> NextDeadline() const;

    std::string url;
    Options options;
    Result<SocketEndpoint> endpoint;            // why not when the URL could not be read
    std::unique_ptr<http::HttpClient> http;     // declared before the transports, which use it
    std::unique_ptr<Transport> transport;       // the session's carrier, or none
    PollingTransport* polling = nullptr;        // `transport` when it polls; dies with it
    WebSocketTransport* webSocket = nullptr;    // `transport` when it is a WebSocket; dies with it
    std::unique_ptr<WebSocketTransport> probe;  // the WebSocket being tried for the upgrade
    TransportType activeType = TransportType::Polling;
    ReconnectBackoff backoff;
    std::unordered_map<std::string, Handler> handlers;
    std::map<int64_t, AckHandler> acks;      // by ack id, waiting for the server's answer
    std::vector<std::string> waitingEvents;  // frames emitted before the namespace connected
    std::vector<std::string> heldFrames;     // frames sent while polling drains for the upgrade
    EngineHandshake handshake;
    State state = State::Closed;
    bool engineOpen = false;    // the open packet of this attempt arrived
    bool upgrading = false;     // the probe answered; polling is draining
    bool reconnecting = false;  // the current attempt follows a lost connection
    int skipBinaryFrames = 0;   // attachments of a refused binary packet still to come
    int64_t nextAckId = 0;
    uint64_t generation = 0;  // bumped on every teardown, so stale events are dropped
    int delivered = 0;        // events handed to handlers by the current Poll
    std::optional<Clock::time_point> connectDeadline;
    std::optional<Clock::time_point> pingDeadline;
    std::optional<Clock::time_point> probeDeadline;
    std::optional<Clock::time_point> reconnectAt;
};

}  // namespace tw::socketio
