// The server's whole Socket.IO endpoint, e.g. "https://rooms.example:8443/socket.io/?k=v",
// and the Engine.IO request addresses built from it. The path is taken as given (a bare host
// gets "/socket.io/"); its query and the extra handshake parameters go out with the handshake
// only. Plain value; any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Result.h"

namespace tw::socketio {

class SocketEndpoint {
public:
    enum class Transport { Polling, WebSocket };
    enum class Request { Handshake, Session };  // Session requests carry the sid, not the query
    using QueryParameters = std::vector<std::pair<std::string, std::string>>;

    // Invalid, with the reason, for anything but an http, https, ws or wss URL with a host.
    static tw::Result<SocketEndpoint> Parse(std::string_view url, const QueryParameters& extraQuery);

    // A full URL for the HTTP client (polling) or the WebSocket transport.
    std::string Url(Transport transport, Request request, std::string_view sid = {}) const;
    // The request target (path and query) of the same address, for the WebSocket handshake.
    std::string Target(Transport transport, Request request, std::string_view sid = {}) const;

    bool Secure() const { return secure; }
    const std::string& Host() const { return host; }  // without IPv6 brackets
    const std::string& Port() const { return port; }
    // "host:port" for messages; never the path or query, which may carry credentials.
    std::string Authority() const;

private:
    bool secure = false;
    std::string host;
    std::string port;
    std::string path;
    std::string query;  // encoded, without '?': the URL's own and the extra parameters
};

// Percent-encodes everything but the unreserved characters of a URL.
std::string EncodeQueryComponent(std::string_view text);

}  // namespace tw::socketio
