/*
 * Serves a small part of HTTP/1 over non-blocking sockets, driven wholly by calls to Poll. A pass
 * accepts what is waiting and gives the connections in turn to Serve, which gathers bytes up to
 * the blank line after the headers, parses the request line, asks the handler and sends one reply.
 * An unfinished request keeps its bytes in its Connection until the next pass. A Close made during
 * a pass is put off to its end, because the loop is still using the connections.
 */
#include "platform/device/LoopbackRedirectListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Console.h"

namespace tw::device {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding: "+" is a blank, "%XY" a byte; a "%" without two hexadecimal digits stays.
std::string Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, the byte of "/". This branch skips two characters and
            // the loop's ++i the third.
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

// Splits before decoding, so an encoded "%26" or "%3D" inside a value is not taken for a
// separator. "a=1&&b" gives a with "1" and b with an empty value; the empty part between is
// skipped.
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        // Without another "&" the part above took all the rest, and the empty view ends the loop.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        pairs.emplace_back(Decode(part.substr(0, eq)),
                           eq == std::string_view::npos ? std::string() : Decode(part.substr(eq + 1)));
    }
    return pairs;
}

// "GET /path?query HTTP/1.1" into its method and target; false for anything else.
bool ParseRequestLine(std::string_view line, LoopbackRedirectListener::Request& request) {
    const std::size_t first = line.find(' ');
    // A missing first blank is passed on as npos, so the one test below covers lines with no blank
    // and with one.
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.substr(second + 1).rfind("HTTP/1.", 0) != 0) return false;
    // Filled before the target is checked, so a false return can leave the request half filled;
    // Serve then drops it.
    request.method = std::string(line.substr(0, first));
    const std::string_view target = line.substr(first + 1, second - first - 1);
    if (target.empty() || target.front() != '/') return false;
    const std::size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = ParseQuery(target.substr(question + 1));
    return true;
}

const char* ReasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        default:
            return "Error";
    }
}

}  // namespace

// The pointer leads into query and is good only while the request lives, which for a handler is
// the length of its call.
const std::string* LoopbackRedirectListener::Request::Find(std::string_view name) const {
    for (const auto& [key, value] : query) {
        if (key == name) return &value;
    }
    return nullptr;
}

tw::Result<std::unique_ptr<LoopbackRedirectListener>> LoopbackRedirectListener::Open() {
    using Made = tw::Result<std::unique_ptr<LoopbackRedirectListener>>;
    // Non-blocking lets accept4 return at once when nobody is waiting. Close-on-exec keeps the
    // socket out of programs this process starts, such as the browser launcher.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Made::Failure("cannot make a socket: " + std::string(std::strerror(errno)),
                             Status::Code::Unavailable);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    socklen_t length = sizeof(address);
    // getsockname writes the chosen port back into address, which until then holds 0.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Copied before close, which may overwrite errno.
        const std::string reason = std::strerror(errno);
        ::close(fd);
        return Made::Failure("cannot listen on 127.0.0.1: " + reason, Status::Code::Unavailable);
    }
    // The constructor is private, so make_unique could not reach it.
    return Made::Success(
        std::unique_ptr<LoopbackRedirectListener>(new LoopbackRedirectListener(fd, ntohs(address.sin_port))));
}

LoopbackRedirectListener::~LoopbackRedirectListener() { Close(); }

void LoopbackRedirectListener::Close() {
    // Serve still holds a reference into connections and has a reply to send on its socket;
    // closing now would take both away.
    if (polling) {
        closeAfterPoll = true;
        return;
    }
    for (Connection& connection : connections) ::close(connection.fd);
    connections.clear();
    if (listenFd >= 0) ::close(listenFd);
    // Marks the listener closed for IsOpen and makes a second Close do nothing.
    listenFd = -1;
}

void LoopbackRedirectListener::Poll(const Handler& handler) {
    if (!IsOpen()) return;
    polling = true;
    AcceptWaiting();
    // Erasing moves the next connection into slot i, so i advances only when the connection stays.
    for (std::size_t i = 0; i < connections.size() && !closeAfterPoll;) {
        if (Serve(connections[i], handler)) {
            ::close(connections[i].fd);
            connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Must be cleared before the Close below, which would otherwise just set the flag again.
    polling = false;
    if (closeAfterPoll) {
        closeAfterPoll = false;
        Close();
    }
}

void LoopbackRedirectListener::AcceptWaiting() {
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // nothing waiting (or a connection that went away meanwhile)
        // Newcomers join at the back, so the front is the oldest. With 16 held, a 17th replaces
        // the first, and idle connections cannot keep the redirect out.
        if (connections.size() >= MaxConnections) {
            ::close(connections.front().fd);
            connections.erase(connections.begin());
        }
        connections.push_back({fd, {}});
    }
}

bool LoopbackRedirectListener::Serve(Connection& connection, const Handler& handler) {
    char buffer[4096];
    // Reads until the socket is empty for now or the limit is passed. The limit is tested after
    // each append, so received holds at most 16384 + 4096 = 20480 bytes.
    for (;;) {
        const ssize_t got = ::recv(connection.fd, buffer, sizeof(buffer), 0);
        if (got > 0) {
            connection.received.append(buffer, static_cast<std::size_t>(got));
            if (connection.received.size() > MaxRequestBytes) break;
            continue;
        }
        if (got == 0) return true;  // the peer closed before finishing its request
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        if (errno == EINTR) continue;
        return true;
    }
    if (connection.received.size() > MaxRequestBytes) {
        engine::Console::Warning("LoopbackRedirectListener: a request larger than allowed was refused.");
        Answer(connection.fd, {400, "<p>Request too large.</p>"});
        return true;
    }
    // The blank line completes the request, since a GET has no body to wait for. False keeps the
    // connection and its bytes for the next pass.
    if (connection.received.find("\r\n\r\n") == std::string::npos) return false;  // more to come
    Request request;
    const std::string_view line =
        std::string_view(connection.received).substr(0, connection.received.find("\r\n"));
    if (!ParseRequestLine(line, request)) {
        engine::Console::Warning("LoopbackRedirectListener: a request that is not HTTP was refused.");
        Answer(connection.fd, {400, "<p>Not understood.</p>"});
        return true;
    }
    if (request.method != "GET") {
        Answer(connection.fd, {405, "<p>Only the sign-in redirect is served here.</p>"});
        return true;
    }
    // A Close inside the handler is put off, so this socket is still open when the reply goes out.
    Answer(connection.fd, handler(request));
    return true;
}

void LoopbackRedirectListener::Answer(int fd, const Reply& reply) {
    // Content-Length counts bytes, as size() does for UTF-8 text. no-store keeps a page whose
    // address may hold a code out of the browser's cache.
    const std::string response =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status) +
        "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(reply.html.size()) +
        "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + reply.html;
    std::size_t sent = 0;
    // The reply is small and the socket's buffer empty: one send normally takes all of it.
    for (int tries = 0; sent < response.size() && tries < 64; ++tries) {
        // MSG_NOSIGNAL turns a vanished peer into an error return; without it SIGPIPE could end
        // the process. A full buffer also returns at once, so the 64 tries bound the loop and any
        // rest is dropped.
        const ssize_t wrote = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (wrote > 0) {
            sent += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            return;
        }
    }
    ::shutdown(fd, SHUT_WR);
}

}  // namespace tw::device
