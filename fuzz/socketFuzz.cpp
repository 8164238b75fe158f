// What a Socket.IO server sends: each line of the input is one WebSocket message from a peer on
// loopback that accepts the client's connection ("b:" starts a binary message), then closes.
// The client's whole receiving path runs on it (Engine.IO framing, the handshake, Socket.IO
// packets, events and acknowledgements, notices), and nothing a peer sends may pass for one of
// the client's own notices; the frame, payload, handshake and packet decoders also read every
// line directly.
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/socketio/EnginePacket.h"
#include "platform/socketio/SocketClient.h"
#include "platform/socketio/SocketPacket.h"

namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using tw::socketio::SocketClient;

struct Message {
    std::string data;
    bool binary = false;
};

std::vector<Message> Messages(std::string_view input) {
    std::vector<Message> messages;
    while (!input.empty() && messages.size() < 20000) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const bool binary = line.starts_with("b:");
        if (binary) line.remove_prefix(2);
        messages.push_back({std::string(line), binary});
    }
    return messages;
}

void Decode(std::string_view input, const std::vector<Message>& messages) {
    (void)tw::socketio::SplitPayload(input);
    for (const Message& message : messages) {
        const auto frame = tw::socketio::EnginePacket::Decode(message.data);
        if (!frame) continue;
        if (frame->type == tw::socketio::EnginePacket::Type::Open) {
            (void)tw::socketio::EngineHandshake::Parse(frame->data);
        } else if (frame->type == tw::socketio::EnginePacket::Type::Message) {
            (void)tw::socketio::SocketPacket::Decode(frame->data);
        }
    }
}

// The peer: one listening socket for the run, one connection per input.
class Peer {
public:
    Peer() : acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {}
    unsigned short Port() const { return acceptor.local_endpoint().port(); }

    // Serves one connection on its own thread: the upgrade, the messages, the close.
    void Serve(std::vector<Message> messages) {
        done = false;
        thread = std::thread([this, messages = std::move(messages)] {
            Run(messages);
            done = true;
        });
    }
    bool Done() const { return done; }
    void Join() {
        if (thread.joinable()) thread.join();
    }

private:
    void Run(const std::vector<Message>& messages) {
        pollfd waiting{acceptor.native_handle(), POLLIN, 0};
        if (::poll(&waiting, 1, 5000) != 1) return;
        boost::system::error_code error;
        tcp::socket socket(io);
        acceptor.accept(socket, error);
        if (error) return;
        // A client that stops reading must not hold the peer for ever.
        const timeval limit{2, 0};
        ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
        websocket::stream<tcp::socket> ws(std::move(socket));
        ws.accept(error);
        for (const Message& message : messages) {
            if (error) return;
            ws.binary(message.binary);
            ws.write(asio::buffer(message.data), error);
        }
        if (!error) ws.close(websocket::close_code::normal, error);
    }

    asio::io_context io;
    tcp::acceptor acceptor;
    std::thread thread;
    std::atomic<bool> done{true};
};

Peer& ThePeer() {
    static Peer peer;
    return peer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietConsole();
    ThePeer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = tw::fuzz::Text(data, size);
    std::vector<Message> messages = Messages(input);
    Decode(input, messages);

    Peer& peer = ThePeer();
    SocketClient::Options options;
    options.transport = SocketClient::TransportType::WebSocket;
    options.reconnection = false;
    options.timeout = std::chrono::milliseconds(3000);
    options.randomSeed = 1;
    SocketClient client("http://127.0.0.1:" + std::to_string(peer.Port()) + "/socket.io/", options);
    // Handlers that answer, as the game's do: acknowledgements and emits from inside a handler.
    for (const char* name : {"message", "event", "e", "join"}) {
        client.On(name, [&client](const tw::socketio::SocketEvent& event) {
            if (event.ackId) client.Ack(*event.ackId, nlohmann::json::array({"ok"}));
            client.Emit("heard", nlohmann::json::array({event.name}));
        });
    }
    // The client's own notices come from the client alone: one connection without reconnection
    // gives each at most once, and a connect error carries a reason (a text or an object).
    std::map<std::string, int> notices;
    for (const char* name : {"connect", "connect_error", "disconnect", "reconnect", "reconnect_attempt"}) {
        client.On(name, [&notices](const tw::socketio::SocketEvent& event) {
            const int heard = ++notices[std::string(event.name)];
            const bool reconnecting = event.name.starts_with("reconnect");
            const bool badReason =
                event.name == "connect_error" &&
                !(event.args.size() == 1 && (event.args[0].is_string() || event.args[0].is_object()));
            if (heard > 1 || reconnecting || badReason) std::abort();
        });
    }
    peer.Serve(std::move(messages));
    client.Open();
    client.PollUntil([&] { return peer.Done() && client.GetState() == SocketClient::State::Closed; },
                     std::chrono::milliseconds(5000));
    client.Close();
    peer.Join();
    return 0;
}
