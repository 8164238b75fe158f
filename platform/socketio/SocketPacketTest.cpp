/*
 * Holds packet text against expected values in both directions. Accepted texts are decoded,
 * compared field by field and encoded back to the identical text; refused texts must give Invalid
 * with the expected reason. The size limits are tried from both sides, and the remaining tests
 * cover binary packets and events built with MakeEvent.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/socketio/SocketPacket.h"

namespace tw::socketio {
namespace {

using nlohmann::json;

TEST(SocketPacketTest, DecodesTheShapesTheServerSends) {
    struct Case {
        std::string text;
        SocketPacket::Type type;
        std::string nsp;
        std::optional<int64_t> ackId;
        // A null here stands for a packet without data, since Data() then returns a null node.
        json data;
    };
    // The texts must be compact and have their object keys in alphabetical order, because the JSON
    // library sorts keys and the round trip compares exact text. That is why "playerList" precedes
    // "roomID" in the packet, although the expected value names them the other way round. Digits
    // after the type are the ack id: "212" is type 2 with id 12, and "31" is type 3 with id 1.
    const Case cases[] = {
        {"0{\"sid\":\"x\"}", SocketPacket::Type::Connect, "/", std::nullopt, {{"sid", "x"}}},
        {"0", SocketPacket::Type::Connect, "/", std::nullopt, nullptr},
        {"1", SocketPacket::Type::Disconnect, "/", std::nullopt, nullptr},
        {"2[\"start_game\",{\"playerList\":[{\"role\":\"player\"}],\"roomID\":\"r1\"}]",
         SocketPacket::Type::Event, "/", std::nullopt,
         json::array(
             {"start_game", {{"roomID", "r1"}, {"playerList", json::array({{{"role", "player"}}})}}})},
        {"212[\"ask\",1]", SocketPacket::Type::Event, "/", 12, json::array({"ask", 1})},
        {"2/admin,3[\"x\"]", SocketPacket::Type::Event, "/admin", 3, json::array({"x"})},
        {"31[\"ok\",null]", SocketPacket::Type::Ack, "/", 1, json::array({"ok", nullptr})},
        {"4{\"message\":\"not allowed\"}",
         SocketPacket::Type::ConnectError,
         "/",
         std::nullopt,
         {{"message", "not allowed"}}},
        {"4\"not allowed\"", SocketPacket::Type::ConnectError, "/", std::nullopt, "not allowed"},
    };
    for (const Case& c : cases) {
        const Result<SocketPacket> decoded = SocketPacket::Decode(c.text);
        ASSERT_TRUE(decoded.Ok()) << c.text << ": " << decoded.Message();
        const SocketPacket& packet = decoded.Value();
        EXPECT_EQ(packet.GetType(), c.type) << c.text;
        EXPECT_EQ(packet.Namespace(), c.nsp) << c.text;
        EXPECT_EQ(packet.AckId(), c.ackId) << c.text;
        EXPECT_EQ(packet.Data(), c.data) << c.text;
        EXPECT_EQ(packet.Encode(), c.text);
    }
}

// A data array of `count` elements that opens with `head`, filled up with zeros.
std::string Elements(std::string head, int count) {
    // Counting starts at 1 because `head` already holds the first element: "3[0" with a count of 3
    // gives "3[0,0,0]".
    for (int i = 1; i < count; ++i) head += ",0";
    return head + "]";
}

TEST(SocketPacketTest, RefusesMalformedTextWithAReason) {
    // Several rows sit just past a limit. The overlong ack id has 19 digits, one more than
    // allowed, and is refused for its length although its value would fit in 64 bits. "511-" is
    // type 5 with count 11, and "50-" has count 0. The 21-digit count is too long to be read as a
    // number, yet must give the same reason as the readable ones outside the range. "51-" with
    // "connect" shows that reserved names are refused in binary events too.
    const std::pair<std::string, std::string> cases[] = {
        {"", "unknown Socket.IO packet type"},
        {"9[]", "unknown Socket.IO packet type"},
        {"2[\"unterminated", "packet data is not JSON"},
        {"2{\"a\":1}", "event data must be an array"},
        {"2[]", "event data must be an array"},
        {"2[42]", "event data must be an array"},
        {"3", "ack data must be an array"},
        {"0[1]", "connect data must be an object"},
        {"1{}", "disconnect packets carry no data"},
        {"51[\"x\"]", "binary packet without its attachment count"},
        {"21234567890123456789[\"x\"]", "acknowledgement id is too long"},
        // What the reference parser refuses too.
        {"2[\"connect\"]", "event name 'connect' is reserved"},
        {"2[\"disconnect\",\"io server disconnect\"]", "event name 'disconnect' is reserved"},
        {"2[\"connect_error\",{\"message\":\"x\"}]", "event name 'connect_error' is reserved"},
        {"27[\"reconnect\",1]", "event name 'reconnect' is reserved"},
        {"51-[\"connect\",{\"_placeholder\":true,\"num\":0}]", "event name 'connect' is reserved"},
        {Elements("2[\"many\"", 101), "event data has more than 100 elements"},
        {Elements("3[0", 101), "ack data has too many elements"},
        {"4", "connect error data must be an object or a text"},
        {"4[1]", "connect error data must be an object or a text"},
        {"50-[\"x\"]", "attachment count outside 1..10"},
        {"511-[\"x\"]", "attachment count outside 1..10"},
        {"51048576-[\"x\"]", "attachment count outside 1..10"},
        {"5123456789012345678901-[\"x\"]", "attachment count outside 1..10"},
        {"2[\"deep\"," + std::string(300000, '[') + std::string(300000, ']') + "]",
         "JSON nested deeper than 128 levels"},
    };
    for (const auto& [text, reason] : cases) {
        const Result<SocketPacket> decoded = SocketPacket::Decode(text);
        EXPECT_EQ(decoded.GetCode(), Status::Code::Invalid) << text;
        // Looks for a fragment because some messages carry more detail, such as the JSON parser's
        // own text after "packet data is not JSON".
        EXPECT_NE(decoded.Message().find(reason), std::string::npos)
            << text << " gave: " << decoded.Message();
    }
    // The counterpart of the rows with 101 elements and 11 attachments: 100 and 10 must still
    // pass, which pins each limit exactly.
    for (const std::string& text :
         {Elements("2[\"many\"", 100), Elements("3[0", 100), std::string("510-[\"x\"]")}) {
        EXPECT_TRUE(SocketPacket::Decode(text).Ok()) << text << " is at the limit";
    }
}

TEST(SocketPacketTest, BinaryPacketsAreRecognisedWithTheirAttachmentCount) {
    // The count of 2 comes from the prefix alone. The data holds a single placeholder and the
    // packet is still accepted, so Decode does not compare the two.
    const Result<SocketPacket> decoded =
        SocketPacket::Decode("52-[\"picture\",{\"_placeholder\":true,\"num\":0}]");
    ASSERT_TRUE(decoded.Ok()) << decoded.Message();
    EXPECT_EQ(decoded->GetType(), SocketPacket::Type::BinaryEvent);
    EXPECT_EQ(decoded->Attachments(), 2);
    EXPECT_EQ(decoded->EventName(), "picture");
}

TEST(SocketPacketTest, EventEncodingKeepsArgumentOrderAndReplacesInvalidText) {
    // The nested array must arrive as one argument and the trailing null must not be dropped.
    const json args = json::array({"token", 3, json::array({1, {{"deep", json::array({true})}}}), nullptr});
    EXPECT_EQ(SocketPacket::MakeEvent("/", "login", args).Encode(),
              "2[\"login\",\"token\",3,[1,{\"deep\":[true]}],null]");
    // Without arguments the data is still an array holding the name, and the 7 after the type
    // digit is the ack id.
    EXPECT_EQ(SocketPacket::MakeEvent("/", "e", json::array(), 7).Encode(), "27[\"e\"]");
    // A string that is not UTF-8 must not throw out of the send path.
    const std::string encoded =
        SocketPacket::MakeEvent("/", "e", json::array({std::string("\xff")})).Encode();
    // The byte 0xFF never occurs in UTF-8, so it is replaced by U+FFFD, whose encoding is the
    // three bytes EF BF BD.
    EXPECT_EQ(encoded, "2[\"e\",\"\xEF\xBF\xBD\"]");
}

}  // namespace
}  // namespace tw::socketio
