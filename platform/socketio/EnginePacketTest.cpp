/*
 * Checks how Engine.IO frames, polling payloads and handshake JSON are read and written, using
 * literal wire text and no network. The cases go from single packets to joined payloads to the
 * handshake. The handshake cases separate input that makes Parse give nothing, such as an empty
 * sid, from input that only falls back to a default or is clamped.
 */
#include <gtest/gtest.h>

#include "platform/socketio/EnginePacket.h"

namespace tw::socketio {
namespace {

TEST(EnginePacketTest, DecodesEveryTypeAndRefusesTheRest) {
    struct Case {
        std::string frame;
        std::optional<EnginePacket::Type> type;
        std::string data;
    };
    const Case cases[] = {
        {"0{\"sid\":\"a\"}", EnginePacket::Type::Open, "{\"sid\":\"a\"}"},
        {"1", EnginePacket::Type::Close, ""},
        {"2probe", EnginePacket::Type::Ping, "probe"},
        {"3", EnginePacket::Type::Pong, ""},
        {"42[\"hi\"]", EnginePacket::Type::Message, "2[\"hi\"]"},
        {"5", EnginePacket::Type::Upgrade, ""},
        {"6", EnginePacket::Type::Noop, ""},
        {"", std::nullopt, ""},
        {"7", std::nullopt, ""},
        {"x42", std::nullopt, ""},
        {"bAQID", std::nullopt, ""},  // base64 binary of polling
    };
    for (const Case& c : cases) {
        const std::optional<EnginePacket> packet = EnginePacket::Decode(c.frame);
        // Must stop the test on a mismatch: a packet where none is expected would go on to read
        // c.type, which is empty for those cases.
        ASSERT_EQ(packet.has_value(), c.type.has_value()) << c.frame;
        if (!packet) continue;
        EXPECT_EQ(packet->type, *c.type) << c.frame;
        EXPECT_EQ(packet->data, c.data) << c.frame;
        // Encoding must restore the exact frame: "2probe" decodes to a Ping with data "probe" and
        // encodes to "2probe" again.
        EXPECT_EQ(packet->Encode(), c.frame);
    }
}

TEST(EnginePacketTest, PayloadSplitsOnTheRecordSeparatorOnly) {
    EXPECT_TRUE(SplitPayload("").empty());
    // The literal is broken after each separator because a hex escape takes in all hex digits that
    // follow it; written in one piece, "\x1e42" would be a single escape.
    const auto frames = SplitPayload(
        "2\x1e"
        "42[\"a:b\"]\x1e"
        "6");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], "2");
    EXPECT_EQ(frames[1], "42[\"a:b\"]");
    EXPECT_EQ(frames[2], "6");
    EXPECT_EQ(JoinPayload({"3", "42[1]"}),
              "3\x1e"
              "42[1]");
    EXPECT_EQ(JoinPayload({}), "");
}

TEST(EnginePacketTest, HandshakeReadsTheServerSettings) {
    const auto handshake = EngineHandshake::Parse(
        R"({"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":["websocket"],"pingInterval":300,"pingTimeout":200,"maxPayload":1000})");
    ASSERT_TRUE(handshake);
    EXPECT_EQ(handshake->sid, "lv_VI97HAXpY6yYWAAAC");
    EXPECT_TRUE(handshake->OffersUpgrade("websocket"));
    EXPECT_EQ(handshake->pingInterval, std::chrono::milliseconds(300));
    EXPECT_EQ(handshake->pingTimeout, std::chrono::milliseconds(200));
    EXPECT_EQ(handshake->maxPayload, 1000);
}

TEST(EnginePacketTest, HandshakeWithoutSessionIsRefusedAndBadTimesKeepDefaults) {
    EXPECT_FALSE(EngineHandshake::Parse("not json"));
    EXPECT_FALSE(EngineHandshake::Parse("[1]"));
    EXPECT_FALSE(EngineHandshake::Parse(R"({"sid":""})"));
    EXPECT_FALSE(EngineHandshake::Parse(R"({"sid":7})"));
    // A usable sid is enough for a handshake. The zero interval and the textual time-out leave
    // 25000 and 20000 ms in place, and upgrades given as a bare string offers nothing.
    const auto handshake =
        EngineHandshake::Parse(R"({"sid":"s","pingInterval":0,"pingTimeout":"x","upgrades":"websocket"})");
    ASSERT_TRUE(handshake);
    EXPECT_EQ(handshake->pingInterval, std::chrono::milliseconds(25000));
    EXPECT_EQ(handshake->pingTimeout, std::chrono::milliseconds(20000));
    EXPECT_FALSE(handshake->OffersUpgrade("websocket"));
}

TEST(EnginePacketTest, HugePingTimesAreClampedSoDeadlinesNeverOverflow) {
    const auto handshake = EngineHandshake::Parse(
        R"({"sid":"s","pingInterval":9223372036854775807,"pingTimeout":9000000000000000})");
    ASSERT_TRUE(handshake);
    const std::chrono::milliseconds longest(EngineHandshake::kMaxPingMilliseconds);
    EXPECT_EQ(handshake->pingInterval, longest);
    EXPECT_EQ(handshake->pingTimeout, longest);
    const auto now = std::chrono::steady_clock::now();
    // With both values at the limit the sum is about 50 days ahead, which the clock holds easily;
    // the raw values would overflow one that counts nanoseconds.
    EXPECT_GT(now + handshake->pingInterval + handshake->pingTimeout, now);
}

}  // namespace
}  // namespace tw::socketio
