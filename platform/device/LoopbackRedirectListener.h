// The local end of a browser sign-in's redirect: a TCP listener on 127.0.0.1 at a port the system
// picks, polled once a frame on the main thread (no thread of its own, nothing blocks). Each
// complete request is parsed (method, path, decoded query) and answered with what the owner's
// handler says; a request that is too large or not HTTP is answered 400 without asking. Close
// ends every connection and the listener. Owned by the sign-in that opened it; main thread only.
// Logs no request line, query or header.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Result.h"

namespace tw::device {

class LoopbackRedirectListener {
public:
    struct Request {
        std::string method;
        std::string path;                                        // without the query
        std::vector<std::pair<std::string, std::string>> query;  // percent- and plus-decoded, in order
        // The value of the first parameter of that name, or none.
        const std::string* Find(std::string_view name) const;
    };
    struct Reply {
        int status = 200;
        std::string html;
    };
    using Handler = std::function<Reply(const Request&)>;

    static constexpr std::size_t MaxRequestBytes = 16 * 1024;
    static constexpr std::size_t MaxConnections = 16;  // the oldest is dropped beyond this

    // Listening on 127.0.0.1:0; fails (Unavailable) when no socket can be bound.
    static tw::Result<std::unique_ptr<LoopbackRedirectListener>> Open();
    LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
    LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;
    ~LoopbackRedirectListener();

    int Port() const { return port; }
    bool IsOpen() const { return listenFd >= 0; }
    // Accepts waiting connections, reads what has arrived and answers each complete request. The
    // handler may Close the listener: its own request is answered, nothing further is read.
    void Poll(const Handler& handler);
    void Close();

private:
    struct Connection {
        int fd = -1;
        std::string received;
    };

    LoopbackRedirectListener(int listenFd, int port) : listenFd(listenFd), port(port) {}
    void AcceptWaiting();
    // True when the connection is finished with (answered, closed by the peer, or broken).
    bool Serve(Connection& connection, const Handler& handler);
    static void Answer(int fd, const Reply& reply);

    int listenFd = -1;
    int port = 0;
    std::vector<Connection> connections;
    bool polling = false;  // inside Poll: a Close waits for its end
    bool closeAfterPoll = false;
};

}  // namespace tw::device
