// Engine.IO over one WebSocket (Boost.Beast, TLS through OpenSSL with the peer's certificate
// and host name verified). Beast runs on an I/O thread of its own; everything it reads or
// fails with waits in a locked queue until the socket client takes it on the main thread.
// Owned by the socket client; its methods are main-thread only. Destroying it stops the I/O
// thread, giving a requested close half a second to finish.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/socketio/Transport.h"

namespace tw::socketio {

class WebSocketTransport final : public Transport {
public:
    struct Address {
        std::string host;  // name or address, without IPv6 brackets
        std::string port;
        std::string target;  // path and query of the upgrade request
        bool secure = false;
    };

    WebSocketTransport();
    ~WebSocketTransport() override;

    // Starts resolving, connecting and the handshakes; `timeout` bounds each of those steps.
    void Open(Address address, std::chrono::milliseconds timeout);

    void Send(std::vector<std::string> frames) override;
    void Close() override;
    void Abandon() override;
    void TakeEvents(std::vector<TransportEvent>& out) override;
    // Blocks until an event waits or `wait` passes; true when one waits.
    bool WaitForEvents(std::chrono::milliseconds wait);

private:
    struct Session;
    std::unique_ptr<Session> session;  // never null; its I/O thread ends before it does
    bool closedByOwner = false;        // Close() was called: nothing more is reported
};

}  // namespace tw::socketio
