// The one translation unit that includes Beast: it is heavy to compile.
#include "platform/socketio/WebSocketTransport.h"

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tw::socketio {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Beast ends a WebSocket (after the close frames, or after it failed the connection on a
// protocol error) by shutting the socket down and reading until the peer closes, with no time
// limit: a peer that breaks the protocol and then stays silent would hang us. This stream
// type brings its own teardown, found by argument-dependent lookup, that just closes.
class ClientStream : public beast::tcp_stream {
public:
    using beast::tcp_stream::tcp_stream;
};

void CloseNow(ClientStream& stream) {
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream.socket().close(ignored);
}

[[maybe_unused]] void teardown(beast::role_type, ClientStream& stream, beast::error_code& error) {
    CloseNow(stream);
    error = {};
}

template <class Handler>
void async_teardown(beast::role_type, ClientStream& stream, Handler&& handler) {
    CloseNow(stream);
    asio::post(stream.get_executor(),
               [handler = std::forward<Handler>(handler)]() mutable { handler(beast::error_code{}); });
}

// A TLS stream ends the same way: no close_notify exchange with a peer that may not answer.
[[maybe_unused]] void teardown(beast::role_type, beast::ssl_stream<ClientStream>& stream,
                               beast::error_code& error) {
    CloseNow(stream.next_layer());
    error = {};
}

template <class Handler>
void async_teardown(beast::role_type, beast::ssl_stream<ClientStream>& stream, Handler&& handler) {
    CloseNow(stream.next_layer());
    asio::post(stream.get_executor(),
               [handler = std::forward<Handler>(handler)]() mutable { handler(beast::error_code{}); });
}

using PlainStream = websocket::stream<ClientStream>;
using SecureStream = websocket::stream<beast::ssl_stream<ClientStream>>;

}  // namespace

// State shared between the main thread (queue, condition) and the I/O thread (everything
// else, touched only from handlers running on `io`). Handlers hold it by plain pointer: the
// transport joins the thread before the session dies, and `io` is declared first so that it
// is destroyed last, after the streams that use it.
struct WebSocketTransport::Session {
    // I/O thread.
    void Start(Address address, std::chrono::milliseconds timeout);
    void Write(std::vector<std::string> frames);
    void RequestClose();
    void Abort();

    // Any thread.
    void Report(TransportEvent event);

    asio::io_context io;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<TransportEvent> events;  // under mutex
    std::atomic<bool> waiting{false};   // events is not empty; read without the lock
    bool finished = false;              // under mutex: the I/O thread has nothing left to run

private:
    template <class Stream>
    void Handshake(Stream& ws);
    template <class Stream>
    void ReadLoop(Stream& ws);
    template <class Stream>
    void WriteNext(Stream& ws);
    template <class Stream>
    void CloseWhenWritten(Stream& ws);
    template <class F>
    void WithStream(F&& f);
    void Fail(std::string_view step, const beast::error_code& error);

    Address address;
    std::chrono::milliseconds timeout{0};
    tcp::resolver resolver{io};
    asio::ssl::context tls{asio::ssl::context::tls_client};
    std::unique_ptr<PlainStream> plain;
    std::unique_ptr<SecureStream> secure;
    beast::flat_buffer buffer;
    std::deque<std::string> writes;  // the front one is being written while `writing`
    bool writing = false;
    bool open = false;     // the WebSocket handshake completed
    bool closing = false;  // a close was asked for; failures are quiet from then on
    bool ended = false;    // Failed or Closed was reported
};

void WebSocketTransport::Session::Report(TransportEvent event) {
    {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        waiting.store(true, std::memory_order_release);
    }
    arrived.notify_all();
}

void WebSocketTransport::Session::Fail(std::string_view step, const beast::error_code& error) {
    if (ended) return;
    ended = true;
    if (closing) return;
    const bool normal = error == websocket::error::closed;
    if (normal) {
        Report({TransportEvent::Kind::Closed, "transport close"});
    } else {
        Report({TransportEvent::Kind::Failed, std::string(step) + ": " + error.message()});
    }
}

template <class F>
void WebSocketTransport::Session::WithStream(F&& f) {
    if (plain) {
        f(*plain);
    } else if (secure) {
        f(*secure);
    }
}

void WebSocketTransport::Session::Start(Address where, std::chrono::milliseconds limit) {
    address = std::move(where);
    timeout = limit;
    if (address.secure) {
        tls.set_default_verify_paths();
        tls.set_verify_mode(asio::ssl::verify_peer);
        secure = std::make_unique<SecureStream>(io, tls);
        secure->next_layer().set_verify_callback(asio::ssl::host_name_verification(address.host));
    } else {
        plain = std::make_unique<PlainStream>(io);
    }
    resolver.async_resolve(
        address.host, address.port,
        [self = this](beast::error_code error, tcp::resolver::results_type results) {
            if (error) return self->Fail("resolve", error);
            if (self->closing) return;
            self->WithStream([&](auto& ws) {
                beast::get_lowest_layer(ws).expires_after(self->timeout);
                beast::get_lowest_layer(ws).async_connect(
                    results, [self, &ws](beast::error_code connectError, const tcp::endpoint&) {
                        if (connectError) return self->Fail("connect", connectError);
                        // Engine.IO frames are small and each waits for an answer.
                        beast::error_code ignored;
                        beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
                        self->Handshake(ws);
                    });
            });
        });
}

template <class Stream>
void WebSocketTransport::Session::Handshake(Stream& ws) {
    auto upgrade = [self = this, &ws]() {
        // From here the WebSocket's own timers govern: the TCP stream's must be off.
        beast::get_lowest_layer(ws).expires_never();
        websocket::stream_base::timeout limits =
            websocket::stream_base::timeout::suggested(beast::role_type::client);
        limits.handshake_timeout = self->timeout;
        limits.idle_timeout = websocket::stream_base::none();  // Engine.IO's pings watch the line
        ws.set_option(limits);
        const bool defaultPort = self->address.port == (self->address.secure ? "443" : "80");
        const std::string host = self->address.host.find(':') != std::string::npos
                                     ? "[" + self->address.host + "]"
                                     : self->address.host;
        ws.async_handshake(defaultPort ? host : host + ":" + self->address.port, self->address.target,
                           [self, &ws](beast::error_code error) {
                               if (error) return self->Fail("WebSocket handshake", error);
                               // Beast waits this long for the peer's answer to a close frame,
                               // ours or the one it sends on a protocol error.
                               websocket::stream_base::timeout open =
                                   websocket::stream_base::timeout::suggested(beast::role_type::client);
                               open.handshake_timeout = std::min<std::chrono::milliseconds>(
                                   self->timeout, std::chrono::seconds(1));
                               open.idle_timeout = websocket::stream_base::none();
                               ws.set_option(open);
                               self->open = true;
                               self->Report({TransportEvent::Kind::Opened, ""});
                               self->ReadLoop(ws);
                               self->WriteNext(ws);
                           });
    };
    if constexpr (std::is_same_v<Stream, SecureStream>) {
        // Server name indication; addresses are not names and are not sent.
        beast::error_code parsed;
        asio::ip::make_address(address.host, parsed);
        if (parsed && !SSL_set_tlsext_host_name(ws.next_layer().native_handle(), address.host.c_str())) {
            return Fail("TLS", beast::error_code(static_cast<int>(::ERR_get_error()),
                                                 asio::error::get_ssl_category()));
        }
        ws.next_layer().async_handshake(asio::ssl::stream_base::client,
                                        [self = this, upgrade](beast::error_code error) {
                                            if (error) return self->Fail("TLS handshake", error);
                                            upgrade();
                                        });
    } else {
        upgrade();
    }
}

template <class Stream>
void WebSocketTransport::Session::ReadLoop(Stream& ws) {
    ws.async_read(buffer, [self = this, &ws](beast::error_code error, std::size_t) {
        if (error) return self->Fail("read", error);
        TransportEvent event{TransportEvent::Kind::Frame, beast::buffers_to_string(self->buffer.data())};
        event.binary = ws.got_binary();
        self->buffer.consume(self->buffer.size());
        if (!self->closing) self->Report(std::move(event));
        self->ReadLoop(ws);
    });
}

void WebSocketTransport::Session::Write(std::vector<std::string> frames) {
    if (ended) return;
    for (std::string& frame : frames) writes.push_back(std::move(frame));
    if (open) WithStream([this](auto& ws) { WriteNext(ws); });
}

template <class Stream>
void WebSocketTransport::Session::WriteNext(Stream& ws) {
    if (writing || ended) return;
    if (writes.empty()) {
        if (closing) CloseWhenWritten(ws);
        return;
    }
    writing = true;
    ws.text(true);
    ws.async_write(asio::buffer(writes.front()), [self = this, &ws](beast::error_code error, std::size_t) {
        self->writing = false;
        if (error) return self->Fail("write", error);
        self->writes.pop_front();
        self->WriteNext(ws);
    });
}

template <class Stream>
void WebSocketTransport::Session::CloseWhenWritten(Stream& ws) {
    ended = true;
    ws.async_close(websocket::close_code::normal, [&ws](beast::error_code) {
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    });
}

void WebSocketTransport::Session::RequestClose() {
    if (closing) return;
    closing = true;
    if (open && !ended) {
        WithStream([this](auto& ws) { WriteNext(ws); });
    } else {
        Abort();
    }
}

void WebSocketTransport::Session::Abort() {
    closing = true;
    ended = true;
    resolver.cancel();
    WithStream([](auto& ws) {
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    });
}

WebSocketTransport::WebSocketTransport() : session(std::make_unique<Session>()) {}

WebSocketTransport::~WebSocketTransport() {
    if (!session->thread.joinable()) return;
    asio::post(session->io, [s = session.get()] { s->RequestClose(); });
    {
        std::unique_lock lock(session->mutex);
        session->arrived.wait_for(lock, std::chrono::milliseconds(500), [this] { return session->finished; });
    }
    // A close that did not finish in time is cut off; pending handlers die with the context.
    session->io.stop();
    session->thread.join();
}

void WebSocketTransport::Open(Address address, std::chrono::milliseconds timeout) {
    if (session->thread.joinable()) return;
    asio::post(session->io, [s = session.get(), address = std::move(address), timeout]() mutable {
        s->Start(std::move(address), timeout);
    });
    session->thread = std::thread([s = session.get()] {
        s->io.run();
        {
            std::lock_guard lock(s->mutex);
            s->finished = true;
        }
        s->arrived.notify_all();
    });
}

void WebSocketTransport::Send(std::vector<std::string> frames) {
    asio::post(session->io,
               [s = session.get(), frames = std::move(frames)]() mutable { s->Write(std::move(frames)); });
}

void WebSocketTransport::Close() {
    asio::post(session->io, [s = session.get()] { s->RequestClose(); });
    std::lock_guard lock(session->mutex);
    session->events.clear();
    closedByOwner = true;
}

void WebSocketTransport::Abandon() {
    asio::post(session->io, [s = session.get()] { s->Abort(); });
    std::lock_guard lock(session->mutex);
    session->events.clear();
    closedByOwner = true;
}

void WebSocketTransport::TakeEvents(std::vector<TransportEvent>& out) {
    std::lock_guard lock(session->mutex);
    if (closedByOwner) {
        session->events.clear();
        return;
    }
    for (TransportEvent& event : session->events) out.push_back(std::move(event));
    session->events.clear();
    session->waiting.store(false, std::memory_order_relaxed);
}

bool WebSocketTransport::WaitForEvents(std::chrono::milliseconds wait) {
    // An answer on loopback comes within some tens of microseconds: looking for it a little
    // while before sleeping saves the wake-up of a sleeping thread on each round trip.
    const auto spinUntil = std::chrono::steady_clock::now() +
                           std::min<std::chrono::microseconds>(wait, std::chrono::microseconds(200));
    while (!session->waiting.load(std::memory_order_acquire) &&
           std::chrono::steady_clock::now() < spinUntil) {
        std::this_thread::yield();
    }
    std::unique_lock lock(session->mutex);
    return session->arrived.wait_for(lock, wait, [this] {
        return !session->events.empty() || session->finished;
    }) && !session->events.empty();
}

}  // namespace tw::socketio
