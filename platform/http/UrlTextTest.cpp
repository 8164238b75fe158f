/*
 * Checks percent-coding in both directions, the splitting of addresses and the reading of query
 * pairs, with refused input beside accepted input.
 */
#include <gtest/gtest.h>

#include "platform/http/UrlText.h"

namespace tw::http {
namespace {

TEST(UrlTextTest, EncodesEverythingButUnreservedCharactersAndDecodesBack) {
    const struct {
        std::string value;
        std::string encoded;
    } cases[] = {
        {"plain-Value_1.2~", "plain-Value_1.2~"},
        {"https://a.example/cb?x=1&y=2", "https%3A%2F%2Fa.example%2Fcb%3Fx%3D1%26y%3D2"},
        {"two words+plus", "two%20words%2Bplus"},
        {"\xE4\xBD\xA0", "%E4%BD%A0"},
        {"", ""},
    };
    // Each row is checked both ways, so encoding followed by decoding must return the original
    // bytes, including the three-byte UTF-8 character and the empty text.
    for (const auto& c : cases) {
        EXPECT_EQ(UrlText::PercentEncode(c.value), c.encoded);
        EXPECT_EQ(UrlText::PercentDecode(c.encoded), c.value);
    }
    // A bare "+" is not turned into a space, and lower-case hex digits are accepted although
    // PercentEncode writes upper-case ones.
    EXPECT_EQ(UrlText::PercentDecode("a+b%2b%2F"), "a+b+/");
    // Covers text ending after no digit or one digit, and a non-hex character right after the "%".
    for (const char* broken : {"%", "%4", "%zz", "abc%g1"})
        EXPECT_FALSE(UrlText::PercentDecode(broken)) << broken;
}

TEST(UrlTextTest, SplitsAnAddressIntoItsParts) {
    const auto parts =
        UrlText::Split("HTTPS://WWW.Example.org:8443/callback.html?access_token=a%20b&host=h#top");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->authority, "www.example.org:8443");
    EXPECT_EQ(parts->path, "/callback.html");
    EXPECT_EQ(parts->query, "access_token=a%20b&host=h");
    EXPECT_EQ(parts->fragment, "top");
    EXPECT_EQ(UrlText::Split("http://host")->path, "");
    // The slash belongs to the query here, so the path stays empty.
    EXPECT_EQ(UrlText::Split("http://host?q=/x")->path, "");
    // In order: no "://", an empty scheme, an empty authority, user info before the host, a scheme
    // starting with a digit, and a backslash in the authority.
    for (const char* refused : {"no scheme", "://host/", "http:///path",
                                "https://www.example.org@evil.example/", "1http://host/", "http://ho\\st/"})
        EXPECT_FALSE(UrlText::Split(refused)) << refused;
}

TEST(UrlTextTest, QueryPairsKeepOrderAndEncoding) {
    // The doubled "&" leaves an empty part that is skipped, "%3D" must stay encoded, "flag" has no
    // "=", and the repeated "a" must appear twice.
    const auto pairs = UrlText::QueryPairs("a=1&&b=x%3Dy&flag&a=2");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "1"}, {"b", "x%3Dy"}, {"flag", ""}, {"a", "2"}};
    EXPECT_EQ(pairs, expected);
    EXPECT_TRUE(UrlText::QueryPairs("").empty());
}

}  // namespace
}  // namespace tw::http
