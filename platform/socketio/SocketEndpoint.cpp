/*
 * Turns a URL and extra parameters into a checked endpoint, then builds request addresses from the
 * stored parts. Parse cuts the text from left to right into scheme, authority, path and query, and
 * each failed check returns Invalid before an endpoint is handed out. Target joins the path with
 * the Engine.IO parameters, and Url puts the scheme and Authority in front of it, so both agree
 * for the same arguments. Of the scheme only its security is kept, which is why a ws URL can still
 * yield http polling addresses.
 */
#include "platform/socketio/SocketEndpoint.h"

#include <cctype>

namespace tw::socketio {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The five-character limit keeps std::stoi from overflowing and throwing: at most it sees 99999,
// which the last comparison then refuses.
bool AllDigits(std::string_view text) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return std::stoi(std::string(text)) <= 65535;
}

}  // namespace

// Works byte by byte, so a multi-byte character becomes several escapes. A space, 0x20, splits
// into the digits 2 and 0 and gives "%20".
std::string EncodeQueryComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0f]);
        }
    }
    return encoded;
}

Result<SocketEndpoint> SocketEndpoint::Parse(std::string_view url, const QueryParameters& extraQuery) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return Status::Invalid("the socket URL has no scheme; expected http, https, ws or wss");
    }
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    SocketEndpoint endpoint;
    if (scheme == "http" || scheme == "ws") {
        endpoint.secure = false;
    } else if (scheme == "https" || scheme == "wss") {
        endpoint.secure = true;
    } else {
        return Status::Invalid("the socket URL scheme '" + scheme + "' is not http, https, ws or wss");
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) {
        return Status::Invalid("the socket URL must not carry user information");
    }
    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return Status::Invalid("the socket URL has an unclosed IPv6 address");
        }
        endpoint.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                return Status::Invalid("the socket URL has text after its IPv6 address");
            }
            portText = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.rfind(':');
        endpoint.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (endpoint.host.empty()) {
        return Status::Invalid("the socket URL has no host");
    }
    // "h:" counts as having no port and gets the default of its scheme.
    if (portText.empty()) {
        endpoint.port = endpoint.secure ? "443" : "80";
    } else if (AllDigits(portText)) {
        endpoint.port = std::string(portText);
    } else {
        return Status::Invalid("the socket URL port is not a number from 0 to 65535");
    }
    // The fragment goes first, so that a '?' inside it is not taken for the start of a query:
    // "/p#a?b" leaves "/p".
    rest = rest.substr(0, rest.find('#'));
    const std::size_t queryStart = rest.find('?');
    endpoint.path = std::string(rest.substr(0, queryStart));
    if (endpoint.path.empty() || endpoint.path == "/") endpoint.path = "/socket.io/";
    if (queryStart != std::string_view::npos) endpoint.query = std::string(rest.substr(queryStart + 1));
    // The URL's own query stays as written and only the extra parameters are encoded: "region=eu"
    // with the pair "token", "a b&c" becomes "region=eu&token=a%20b%26c".
    for (const auto& [name, value] : extraQuery) {
        if (!endpoint.query.empty()) endpoint.query.push_back('&');
        endpoint.query += EncodeQueryComponent(name) + "=" + EncodeQueryComponent(value);
    }
    return endpoint;
}

std::string SocketEndpoint::Target(Transport transport, Request request, std::string_view sid) const {
    std::string target =
        path + "?EIO=4&transport=" + (transport == Transport::Polling ? "polling" : "websocket");
    if (request == Request::Session) {
        target += "&sid=" + EncodeQueryComponent(sid);
    } else if (!query.empty()) {
        target += "&" + query;
    }
    return target;
}

std::string SocketEndpoint::Url(Transport transport, Request request, std::string_view sid) const {
    std::string scheme;
    if (transport == Transport::Polling) {
        scheme = secure ? "https" : "http";
    } else {
        scheme = secure ? "wss" : "ws";
    }
    return scheme + "://" + Authority() + Target(transport, request, sid);
}

// The host is stored without brackets, so a colon in it brings them back: "::1" with port "9000"
// gives "[::1]:9000". Parse fills in the port, so default ports show up here too.
std::string SocketEndpoint::Authority() const {
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + port;
}

}  // namespace tw::socketio
