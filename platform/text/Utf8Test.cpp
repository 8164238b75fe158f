#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

namespace tw::text {
namespace {

TEST(Utf8Test, RoundTripsEveryEncodingLength) {
    const std::u32string text = U"A\u00E9\u4E2D\U0001F600";
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
    EXPECT_EQ(EncodeUtf8(text).size(), 1u + 2u + 3u + 4u);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementMarks) {
    // A lone continuation byte, a truncated sequence and an overlong encoding of "/".
    EXPECT_EQ(DecodeUtf8("a\x80z"), U"a\uFFFDz");
    EXPECT_EQ(DecodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD");
}

TEST(Utf8Test, SurrogatesAreNotEncoded) {
    std::string out;
    AppendUtf8(out, 0xD800);
    EXPECT_EQ(DecodeUtf8(out), U"\uFFFD");
}

}  // namespace
}  // namespace tw::text
