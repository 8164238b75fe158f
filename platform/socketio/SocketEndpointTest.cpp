/*
 * Parses URLs and compares the parts and the rebuilt addresses with literal text. One test follows
 * a full URL through its handshake and session forms, one runs a table of defaults, and one runs a
 * table of refusals.
 */
#include <gtest/gtest.h>

#include "platform/socketio/SocketEndpoint.h"

namespace tw::socketio {
namespace {

using Transport = SocketEndpoint::Transport;
using Request = SocketEndpoint::Request;

TEST(SocketEndpointTest, BuildsHandshakeAndSessionAddresses) {
    // The token holds a space and an ampersand; left unencoded, the ampersand would split it into
    // two parameters.
    const auto endpoint =
        SocketEndpoint::Parse("https://rooms.example:8443/socket.io/?region=eu", {{"token", "a b&c"}});
    ASSERT_TRUE(endpoint) << endpoint.Message();
    EXPECT_TRUE(endpoint->Secure());
    EXPECT_EQ(endpoint->Authority(), "rooms.example:8443");
    EXPECT_EQ(endpoint->Url(Transport::Polling, Request::Handshake),
              "https://rooms.example:8443/socket.io/?EIO=4&transport=polling&region=eu&token=a%20b%26c");
    // The query goes with the handshake only.
    EXPECT_EQ(endpoint->Url(Transport::Polling, Request::Session, "s1d"),
              "https://rooms.example:8443/socket.io/?EIO=4&transport=polling&sid=s1d");
    EXPECT_EQ(endpoint->Url(Transport::WebSocket, Request::Session, "s1d"),
              "wss://rooms.example:8443/socket.io/?EIO=4&transport=websocket&sid=s1d");
    EXPECT_EQ(endpoint->Target(Transport::WebSocket, Request::Handshake),
              "/socket.io/?EIO=4&transport=websocket&region=eu&token=a%20b%26c");
}

TEST(SocketEndpointTest, DefaultsPortsAndPathAndKeepsIpv6Brackets) {
    struct Case {
        std::string url;
        std::string host;
        std::string port;
        std::string pollingHandshake;
    };
    // Each row leaves something for Parse to fill in or normalise. "WSS" checks that the scheme
    // ignores case and that a WebSocket URL polls over https; the last row loses its fragment but
    // keeps the brackets in the address, while Host() returns "::1" without them.
    const Case cases[] = {
        {"http://10.0.0.5", "10.0.0.5", "80", "http://10.0.0.5:80/socket.io/?EIO=4&transport=polling"},
        {"ws://h/", "h", "80", "http://h:80/socket.io/?EIO=4&transport=polling"},
        {"WSS://h/custom/", "h", "443", "https://h:443/custom/?EIO=4&transport=polling"},
        {"http://[::1]:9000/socket.io/#x", "::1", "9000",
         "http://[::1]:9000/socket.io/?EIO=4&transport=polling"},
    };
    for (const Case& c : cases) {
        const auto endpoint = SocketEndpoint::Parse(c.url, {});
        ASSERT_TRUE(endpoint) << c.url << ": " << endpoint.Message();
        EXPECT_EQ(endpoint->Host(), c.host);
        EXPECT_EQ(endpoint->Port(), c.port);
        EXPECT_EQ(endpoint->Url(Transport::Polling, Request::Handshake), c.pollingHandshake);
    }
}

TEST(SocketEndpointTest, RefusesWhatIsNotAnEndpoint) {
    // The two port rows fail at different points: 8a on its letter, 99999 only on the range, since
    // it is five valid digits.
    const std::pair<std::string, std::string> cases[] = {
        {"127.0.0.1:8765/socket.io/", "no scheme"},
        {"ftp://h/", "is not http"},
        {"http:///socket.io/", "no host"},
        {"http://h:99999/", "port"},
        {"http://h:8a/", "port"},
        {"http://user:pw@h/", "user information"},
        {"http://[::1/", "IPv6"},
    };
    for (const auto& [url, reason] : cases) {
        const auto endpoint = SocketEndpoint::Parse(url, {});
        EXPECT_EQ(endpoint.GetCode(), Status::Code::Invalid) << url;
        // Only a fragment of the message is compared, enough to show that the intended check
        // refused the URL and not another one.
        EXPECT_NE(endpoint.Message().find(reason), std::string::npos)
            << url << " gave: " << endpoint.Message();
    }
}

}  // namespace
}  // namespace tw::socketio
