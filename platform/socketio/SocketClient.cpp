/*
 * Runs a Socket.IO client over polling or WebSocket, driven by calls to Poll. Each Poll moves
 * finished HTTP work into the transport, handles the transport's events, looks at the upgrade
 * probe and then checks the deadlines. A frame passes from HandleTransportEvent through
 * HandleFrame and HandleSocketPacket to Dispatch, which calls the user's handler; outgoing text
 * passes through SendFrames, which holds it back during an upgrade. Handlers may call Open or
 * Close from inside these steps, so code that continues after a handler compares `generation`,
 * which Teardown raises, before touching the connection again.
 */
#include "platform/socketio/SocketClient.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "platform/engine/Console.h"
#include "platform/http/HttpClient.h"
#include "platform/socketio/PollingTransport.h"
#include "platform/socketio/SocketPacket.h"
#include "platform/socketio/WebSocketTransport.h"

namespace tw::socketio {
namespace {

using engine::Console;

// Binary frames still to skip after refused binary packets; a bound keeps a server that announces
// attachments without end from overflowing the count.
constexpr int kMaxSkippedFrames = 1 << 20;

// Wraps a Socket.IO packet in an Engine.IO message, whose type digit is 4: an event encoded as
// 2["hi"] leaves as 42["hi"].
std::string MessageFrame(const SocketPacket& packet) { return "4" + packet.Encode(); }

uint64_t SeedFrom(const std::optional<uint64_t>& seed) {
    if (seed) return *seed;
    std::random_device device;
    // The device gives 32 bits a call, so two draws fill the 64-bit seed.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// The reason inside a refused namespace connection: {"message": "..."} or a bare text.
std::string ConnectErrorReason(const SocketPacket& packet) {
    const nlohmann::json& data = packet.Data();
    if (data.is_object() && data.contains("message") && data["message"].is_string()) {
        return data["message"].get<std::string>();
    }
    if (data.is_string()) return data.get<std::string>();
    return "the server refused the connection";
}

}  // namespace

SocketClient::SocketClient(std::string url, Options options)
    : url(std::move(url)),
      options(std::move(options)),
      endpoint(SocketEndpoint::Parse(this->url, this->options.query)),
      http(std::make_unique<http::HttpClient>()),
      backoff(this->options.reconnectionDelay, this->options.reconnectionDelayMax,
              this->options.randomizationFactor, SeedFrom(this->options.randomSeed)) {
    activeType = this->options.transport;
}

SocketClient::~SocketClient() {
    if (transport && engineOpen) {
        // "41" leaves the namespace and "1" closes the Engine.IO session; SendFrames drops the
        // empty string used when the namespace was never joined. No handler is told, unlike in
        // Close.
        SendFrames({state == State::Open ? "41" : "", "1"});
    }
    Teardown(Farewell::Polite);
}

void SocketClient::On(std::string name, Handler handler) { handlers[std::move(name)] = std::move(handler); }

void SocketClient::Off(std::string_view name) {
    if (const auto found = handlers.find(std::string(name)); found != handlers.end()) handlers.erase(found);
}

void SocketClient::Open() {
    if (state != State::Closed) {
        Console::Log("Socket: Open ignored; the client is already connecting or connected.");
        return;
    }
    if (!endpoint) {
        Console::Error("Socket: cannot connect: " + endpoint.Message() + ".");
        // The state stays Closed and no retry is planned, since the same URL would fail again.
        Notify("connect_error", nlohmann::json::array({endpoint.Message()}));
        return;
    }
    reconnecting = false;
    // A fresh Open starts from the shortest delay, whatever an earlier connection had counted.
    backoff.Reset();
    StartAttempt();
}

void SocketClient::Close() {
    if (state == State::Closed) return;
    // Read before the state changes: it decides both which farewell is sent and whether
    // "disconnect" is reported. Closing during a connection attempt or between retries notifies
    // nobody.
    const bool wasOpen = state == State::Open;
    if (transport && engineOpen) {
        SendFrames(wasOpen ? std::vector<std::string>{"41", "1"} : std::vector<std::string>{"1"});
    }
    Teardown(Farewell::Polite);
    state = State::Closed;
    // Teardown leaves the retry time alone, so a pending reconnection has to be cancelled here.
    reconnectAt.reset();
    backoff.Reset();
    if (wasOpen) {
        Console::Log("Socket: disconnected from " + endpoint->Authority() + " (io client disconnect).");
        // Comes last, with the state already Closed, so the handler may call Open at once.
        Notify("disconnect", nlohmann::json::array({"io client disconnect"}));
    }
}

bool SocketClient::Emit(std::string_view name, const nlohmann::json& args, AckHandler ack) {
    if (name.empty()) {
        Console::Error("Socket: Emit needs an event name.");
        return false;
    }
    if (SocketPacket::IsReservedName(name)) {
        Console::Error("Socket: Emit('" + std::string(name) +
                       "'): the name is reserved for the client's notices.");
        return false;
    }
    if (!args.is_array()) {
        Console::Error("Socket: Emit('" + std::string(name) + "'): the arguments must be a JSON array.");
        return false;
    }
    std::optional<int64_t> ackId;
    if (ack) {
        ackId = nextAckId++;
        // Stored before the frame is sent; an Ack packet with the same id later finds the handler
        // here. Ids go on counting across connections, so an old handler is not overwritten by a
        // new one.
        acks[*ackId] = std::move(ack);
    }
    // Encoded now even if it has to wait, so a queued event keeps the arguments as they were at
    // the call.
    std::string frame = MessageFrame(SocketPacket::MakeEvent("/", name, args, ackId));
    if (state == State::Open) {
        SendFrames({std::move(frame)});
    } else {
        // Teardown does not clear this queue: events emitted while connecting or between retries
        // go out in HandleConnected.
        waitingEvents.push_back(std::move(frame));
    }
    return true;
}

void SocketClient::Ack(int64_t ackId, const nlohmann::json& args) {
    if (!args.is_array()) {
        Console::Error("Socket: Ack: the arguments must be a JSON array.");
        return;
    }
    // Unlike an event, an acknowledgement is not queued, because its id means something only on
    // the connection that asked.
    if (state != State::Open) {
        Console::Warning("Socket: Ack " + std::to_string(ackId) +
                         " dropped; the connection it answers is gone.");
        return;
    }
    SendFrames({MessageFrame(SocketPacket(SocketPacket::Type::Ack, "/", args, ackId))});
}

// The order matters: HTTP completions fill the polling transport's inbox before it is read, and
// the timers come last so that a frame already received can extend the ping deadline before it is
// judged.
void SocketClient::Poll() {
    delivered = 0;
    http->Poll();
    ProcessTransport();
    ProcessProbe();
    CheckTimers();
}

void SocketClient::PollFor(std::chrono::milliseconds wait) {
    const Clock::time_point start = Clock::now();
    Poll();
    // A handler has run, so control goes back to the caller without waiting.
    if (delivered > 0) return;
    Clock::time_point until = start + wait;
    // The wait ends at the nearest deadline, so a 50 ms wait with a retry due in 20 ms lasts about
    // 20 ms.
    if (const auto next = NextDeadline(); next && *next < until) until = *next;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() > 0) {
        // A WebSocket in sole use can be waited on directly, which wakes the client when something
        // arrives.
        if (webSocket && !probe && !polling) {
            webSocket->WaitForEvents(left);
        } else if (polling) {
            // While a probe is out, its WebSocket needs a look now and then too.
            http->PollFor(probe ? std::min(left, std::chrono::milliseconds(2)) : left);
        } else {
            // With no transport, as between retries, there is nothing to wait on, so it naps for
            // at most 10 ms.
            std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
        }
    }
    Poll();
}

bool SocketClient::PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    // The condition is tested before the time, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        // Waits in slices of at most 50 ms, so that a condition changed by something other than a
        // socket event is noticed too.
        PollFor(std::min(left, std::chrono::milliseconds(50)));
    }
    return true;
}

void SocketClient::StartAttempt() {
    // Clears what is left of an earlier attempt and raises the generation, so loops still running
    // over the old transport's events stop.
    Teardown(Farewell::Abrupt);
    state = State::Connecting;
    // Covers the whole way to the namespace connection, not just the handshake; HandleConnected
    // clears it.
    connectDeadline = Clock::now() + options.timeout;
    // An earlier upgrade may have left this at WebSocket, but each attempt starts with the
    // configured transport.
    activeType = options.transport;
    if (options.transport == TransportType::WebSocket) {
        auto ws = std::make_unique<WebSocketTransport>();
        ws->Open({endpoint->Host(), endpoint->Port(),
                  endpoint->Target(SocketEndpoint::Transport::WebSocket, SocketEndpoint::Request::Handshake),
                  endpoint->Secure()},
                 options.timeout);
        // A typed view of the object that `transport` owns. `webSocket` or `polling` is set, not
        // both, and the other code tells the carriers apart by which one it is.
        webSocket = ws.get();
        transport = std::move(ws);
    } else {
        auto poll = std::make_unique<PollingTransport>(*http);
        // The client's own time-out speaks first; the request's is a backstop.
        poll->Open(endpoint->Url(SocketEndpoint::Transport::Polling, SocketEndpoint::Request::Handshake),
                   options.timeout + std::chrono::seconds(1));
        polling = poll.get();
        transport = std::move(poll);
    }
}

// Opens a second connection for the existing session, named by its sid, while polling goes on. The
// probe sends "2probe", and only the answer "3probe" in ProcessProbe begins the switch.
void SocketClient::StartProbe() {
    probe = std::make_unique<WebSocketTransport>();
    probe->Open({endpoint->Host(), endpoint->Port(),
                 endpoint->Target(SocketEndpoint::Transport::WebSocket, SocketEndpoint::Request::Session,
                                  handshake.sid),
                 endpoint->Secure()},
                options.timeout);
    probe->Send({EnginePacket{EnginePacket::Type::Ping, "probe"}.Encode()});
    probeDeadline = Clock::now() + options.timeout;
}

void SocketClient::FinishUpgrade() {
    // Sent through the probe directly, since SendFrames would still hold it back, and ahead of the
    // held frames so that the server switches carriers before it reads them.
    probe->Send({EnginePacket{EnginePacket::Type::Upgrade, ""}.Encode()});
    webSocket = probe.get();
    transport = std::move(probe);  // the drained polling transport dies here
    polling = nullptr;
    activeType = TransportType::WebSocket;
    upgrading = false;
    probeDeadline.reset();
    if (!heldFrames.empty()) transport->Send(std::exchange(heldFrames, {}));
    Console::Log("Socket: upgraded to WebSocket.");
}

void SocketClient::ProcessTransport() {
    if (!transport) return;
    std::vector<TransportEvent> events;
    // Taken into a local list, so the events stay valid when handling one of them destroys the
    // transport.
    transport->TakeEvents(events);
    const uint64_t current = generation;
    // FinishUpgrade replaces the transport without raising the generation, so the pointer has to
    // be compared as well.
    Transport* carrier = transport.get();
    for (TransportEvent& event : events) {
        // A handler may have closed or reopened the connection, or the upgrade switched carriers.
        if (generation != current || transport.get() != carrier) return;
        HandleTransportEvent(event);
    }
}

void SocketClient::ProcessProbe() {
    if (!probe) return;
    std::vector<TransportEvent> events;
    probe->TakeEvents(events);
    for (const TransportEvent& event : events) {
        if (!probe) return;
        if (event.kind == TransportEvent::Kind::Frame && !upgrading && event.text == "3probe") {
            // From here SendFrames holds new frames back, which lets the polling outbox run dry.
            // The Paused event that follows is read by ProcessTransport in a later Poll and leads
            // to FinishUpgrade.
            upgrading = true;
            polling->Pause();
        } else if (event.kind == TransportEvent::Kind::Failed || event.kind == TransportEvent::Kind::Closed) {
            if (upgrading) {
                // Polling is already drained; the session cannot go on over it.
                return Drop("WebSocket upgrade failed: " + event.text);
            }
            Console::Warning("Socket: WebSocket upgrade failed (" + event.text + "); staying on polling.");
            // The loop's check for a missing probe ends the pass over any remaining events.
            probe.reset();
            probeDeadline.reset();
        }
    }
}

void SocketClient::CheckTimers() {
    const Clock::time_point now = Clock::now();
    if (state == State::Reconnecting && reconnectAt && now >= *reconnectAt) {
        reconnectAt.reset();
        const uint64_t current = generation;
        // Drop has already counted this attempt, so the first retry reports 1.
        Notify("reconnect_attempt", nlohmann::json::array({backoff.Attempts()}));
        // The handler may have called Close, or Close and Open, and a second attempt here would
        // tear down the new one.
        if (generation == current && state == State::Reconnecting) StartAttempt();
        return;
    }
    if (state == State::Connecting && connectDeadline && now >= *connectDeadline) {
        return Drop("timeout");
    }
    if (engineOpen && pingDeadline && now >= *pingDeadline) {
        return Drop("ping timeout");
    }
    // Applies only until "3probe" arrives. After that polling is being drained and the client
    // cannot fall back to it, while the ping deadline still runs.
    if (probe && !upgrading && probeDeadline && now >= *probeDeadline) {
        Console::Warning("Socket: WebSocket upgrade timed out; staying on polling.");
        probe.reset();
        probeDeadline.reset();
    }
}

void SocketClient::HandleTransportEvent(TransportEvent& event) {
    switch (event.kind) {
        case TransportEvent::Kind::Opened:
            // A polling handshake answers with the open packet first; without it nothing follows.
            if (polling && !engineOpen) Drop("the handshake response held no open packet");
            break;
        case TransportEvent::Kind::Frame:
            HandleFrame(event.text, event.binary);
            break;
        case TransportEvent::Kind::Paused:
            // The last polling answer has been handled and nothing is left in flight, so the
            // carriers can be swapped without losing or reordering frames.
            if (upgrading && probe) FinishUpgrade();
            break;
        case TransportEvent::Kind::Closed:
            Drop("transport close");
            break;
        case TransportEvent::Kind::Failed:
            Drop("transport error: " + event.text);
            break;
    }
}

void SocketClient::HandleFrame(const std::string& text, bool binary) {
    // Any frame shows that the server is alive, even one dropped below. With the defaults, 25000 +
    // 20000 ms gives it 45 seconds to send the next.
    if (engineOpen) pingDeadline = Clock::now() + handshake.pingInterval + handshake.pingTimeout;
    if (binary || (!text.empty() && text[0] == 'b')) {
        // These belong to a binary packet whose refusal was already logged, so they pass without
        // another message.
        if (skipBinaryFrames > 0) {
            --skipBinaryFrames;
            return;
        }
        Console::Error("Socket: dropped a binary frame from " + endpoint->Authority() +
                       "; this client speaks text packets only.");
        return;
    }
    const std::optional<EnginePacket> packet = EnginePacket::Decode(text);
    if (!packet) {
        Console::Error("Socket: dropped a malformed Engine.IO frame (" + std::to_string(text.size()) +
                       " bytes) from " + endpoint->Authority() + ".");
        return;
    }
    switch (packet->type) {
        case EnginePacket::Type::Open:
            HandleOpen(packet->data);
            break;
        case EnginePacket::Type::Close:
            Drop("transport close");
            break;
        case EnginePacket::Type::Ping:
            // The pong returns the ping's own data.
            SendFrames({EnginePacket{EnginePacket::Type::Pong, packet->data}.Encode()});
            break;
        case EnginePacket::Type::Message:
            // Messages before the open packet are ignored, as there is no session for them yet.
            if (engineOpen) HandleSocketPacket(packet->data);
            break;
        case EnginePacket::Type::Pong:
        case EnginePacket::Type::Upgrade:
        case EnginePacket::Type::Noop:
            break;
    }
}

void SocketClient::HandleOpen(const std::string& data) {
    if (engineOpen) {
        // Taking it would replace the sid that the running requests use.
        Console::Warning("Socket: ignored a second open packet from " + endpoint->Authority() + ".");
        return;
    }
    std::optional<EngineHandshake> parsed = EngineHandshake::Parse(data);
    if (!parsed) {
        return Drop("malformed handshake");
    }
    handshake = std::move(*parsed);
    engineOpen = true;
    pingDeadline = Clock::now() + handshake.pingInterval + handshake.pingTimeout;
    if (polling) {
        // A poll may wait for the server's next ping; give it the ping's time-out and a margin.
        polling->StartSession(endpoint->Url(SocketEndpoint::Transport::Polling,
                                            SocketEndpoint::Request::Session, handshake.sid),
                              options.timeout,
                              handshake.pingInterval + handshake.pingTimeout + std::chrono::seconds(5));
    }
    // An open Engine.IO session is not yet a Socket.IO connection: the state stays Connecting
    // until the server answers this request to join the namespace.
    SendFrames({MessageFrame(SocketPacket(SocketPacket::Type::Connect, "/"))});
    if (polling && options.upgrade && handshake.OffersUpgrade("websocket")) {
        // Comes after the connect request, which therefore travels by polling; the upgrade and the
        // namespace connection then proceed side by side.
        StartProbe();
    }
}

void SocketClient::HandleSocketPacket(const std::string& text) {
    const Result<SocketPacket> decoded = SocketPacket::Decode(text);
    if (!decoded.Ok()) {
        Console::Error("Socket: dropped a malformed Socket.IO packet from " + endpoint->Authority() + ": " +
                       decoded.Message() + ".");
        return;
    }
    const SocketPacket& packet = decoded.Value();
    if (packet.Namespace() != "/") {
        Console::Warning("Socket: ignored a packet for namespace '" + packet.Namespace() + "'.");
        return;
    }
    switch (packet.GetType()) {
        case SocketPacket::Type::Connect:
            // A repeated answer on an open connection is ignored, so "connect" is not reported
            // twice.
            if (state == State::Connecting) HandleConnected();
            break;
        case SocketPacket::Type::Disconnect: {
            const bool wasOpen = state == State::Open;
            // The server ended this on purpose, so no retry is planned, unlike in Drop, and
            // reconnecting takes a new Open.
            Teardown(Farewell::Abrupt);
            state = State::Closed;
            Console::Warning("Socket: the server at " + endpoint->Authority() + " ended the connection.");
            if (wasOpen) Notify("disconnect", nlohmann::json::array({"io server disconnect"}));
            break;
        }
        case SocketPacket::Type::Event: {
            const nlohmann::json& data = packet.Data();
            // The first element is the event's name: ["chat",1,2] is dispatched as "chat" with
            // [1,2]. This relies on Decode passing only arrays that begin with a string.
            nlohmann::json args(data.begin() + 1, data.end());
            Dispatch(data[0].get_ref<const std::string&>(), args, packet.DataText(), packet.AckId());
            break;
        }
        case SocketPacket::Type::Ack: {
            const auto found = packet.AckId() ? acks.find(*packet.AckId()) : acks.end();
            if (found == acks.end()) {
                Console::Warning("Socket: ignored an acknowledgement nobody waits for.");
                break;
            }
            AckHandler handler = std::move(found->second);
            // Removed before the call, so a second answer with this id finds nothing, and the
            // handler may itself Emit and add to the map.
            acks.erase(found);
            ++delivered;
            try {
                handler(packet.Data());
            } catch (const std::exception& error) {
                Console::Error(std::string("Socket: an acknowledgement handler failed: ") + error.what());
            }
            break;
        }
        case SocketPacket::Type::ConnectError:
            // Handled as a failed attempt, so with reconnection on the client tries again after
            // the delay.
            Drop(ConnectErrorReason(packet));
            break;
        case SocketPacket::Type::BinaryEvent:
        case SocketPacket::Type::BinaryAck:
            // Adds up over several packets: after one with 2 attachments and one with 3, the next
            // five binary frames are skipped.
            skipBinaryFrames = std::min(skipBinaryFrames + packet.Attachments(), kMaxSkippedFrames);
            Console::Error("Socket: dropped " +
                           std::string(packet.EventName() ? "event '" + *packet.EventName() + "'"
                                                          : "an acknowledgement") +
                           " with " + std::to_string(packet.Attachments()) +
                           " binary attachment(s); this client does not take binary data.");
            break;
    }
}

void SocketClient::HandleConnected() {
    state = State::Open;
    connectDeadline.reset();
    // Read before the reset below, because "reconnect" reports how many attempts it took.
    const int attempts = backoff.Attempts();
    const bool wasReconnecting = reconnecting;
    reconnecting = false;
    backoff.Reset();
    Console::Log("Socket: connected to " + endpoint->Authority() + ".");
    // Goes out before "connect" is reported, so events queued earlier precede whatever that
    // handler emits. The exchange leaves the queue empty.
    if (!waitingEvents.empty()) SendFrames(std::exchange(waitingEvents, {}));
    const uint64_t current = generation;
    Notify("connect", nlohmann::json::array());
    // Skipped when the "connect" handler closed the connection or started another.
    if (wasReconnecting && generation == current) {
        Notify("reconnect", nlohmann::json::array({attempts}));
    }
}

// The common end of a lost connection or failed attempt: it clears the transport, plans the retry
// if the options allow one, and reports "disconnect" if the client was open, else "connect_error".
void SocketClient::Drop(const std::string& reason) {
    const bool wasOpen = state == State::Open;
    Teardown(Farewell::Abrupt);
    if (options.reconnection) {
        // Also counts the attempt, so repeated failures lengthen the delay until a connection or a
        // new Open resets it.
        const std::chrono::milliseconds delay = backoff.Next();
        state = State::Reconnecting;
        reconnecting = true;
        reconnectAt = Clock::now() + delay;
        Console::Warning(
            "Socket: " + std::string(wasOpen ? "lost the connection to " : "could not connect to ") +
            endpoint->Authority() + " (" + reason + "); retrying in " + std::to_string(delay.count()) +
            " ms.");
    } else {
        state = State::Closed;
        Console::Warning(
            "Socket: " + std::string(wasOpen ? "lost the connection to " : "could not connect to ") +
            endpoint->Authority() + " (" + reason + ").");
    }
    // Notifies last, when the new state and retry time are in place, so a handler that calls Close
    // cancels the retry.
    Notify(wasOpen ? "disconnect" : "connect_error", nlohmann::json::array({reason}));
}

// Returns the connection's parts to their idle values, whatever stage it had reached. The state,
// the retry time, the queued events and the waiting acknowledgement handlers are left to the
// callers.
void SocketClient::Teardown(Farewell farewell) {
    // Raised even when there is no transport, so code that saved the old number stops after any
    // Close or new attempt.
    ++generation;
    if (probe) {
        probe->Abandon();
        probe.reset();
    }
    if (transport) {
        if (farewell == Farewell::Polite) {
            transport->Close();
        } else {
            transport->Abandon();
        }
        transport.reset();
    }
    // These point into the transport just destroyed and would otherwise dangle.
    polling = nullptr;
    webSocket = nullptr;
    engineOpen = false;
    upgrading = false;
    skipBinaryFrames = 0;
    heldFrames.clear();
    connectDeadline.reset();
    pingDeadline.reset();
    probeDeadline.reset();
}

void SocketClient::SendFrames(std::vector<std::string> frames) {
    // Lets a caller pass an empty string for a frame that does not apply, as the destructor does.
    std::erase_if(frames, [](const std::string& frame) { return frame.empty(); });
    if (frames.empty() || !transport) return;
    if (upgrading) {
        // Kept in order until FinishUpgrade sends them over the WebSocket; handing them to polling
        // would keep its outbox from draining.
        for (std::string& frame : frames) heldFrames.push_back(std::move(frame));
        return;
    }
    transport->Send(std::move(frames));
}

void SocketClient::Notify(std::string_view name, const nlohmann::json& args) {
    // Local notices have no packet text and no acknowledgement id, but otherwise reach handlers
    // just as server events do.
    Dispatch(name, args, {}, std::nullopt);
}

void SocketClient::Dispatch(std::string_view name, const nlohmann::json& args, std::string_view packet,
                            std::optional<int64_t> ackId) {
    if (name.empty()) return;
    const auto found = handlers.find(std::string(name));
    if (found == handlers.end()) return;
    // A copy: the handler may replace or remove itself while it runs.
    const Handler handler = found->second;
    // Counted before the call, so a handler that fails still ends the wait in PollFor.
    ++delivered;
    try {
        handler(SocketEvent{name, args, packet, ackId});
    } catch (const std::exception& error) {
        // A handler that misreads a payload abandons that event only.
        Console::Error("Socket: the handler of '" + std::string(name) + "' failed: " + error.what());
    }
}

// Gives the earliest deadline that is set, or none when all four are empty; PollFor uses it to
// avoid sleeping past one.
std::optional<SocketClient::Clock::time_point> SocketClient::NextDeadline() const {
    std::optional<Clock::time_point> next;
    for (const auto& deadline : {reconnectAt, connectDeadline, pingDeadline, probeDeadline}) {
        if (deadline && (!next || *deadline < *next)) next = deadline;
    }
    return next;
}

}  // namespace tw::socketio
