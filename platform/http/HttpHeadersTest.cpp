/*
 * Fills one HttpHeaders with mixed-case, repeated and empty-valued entries, then checks the
 * lookups against it.
 */
#include <gtest/gtest.h>

#include "platform/http/HttpHeaders.h"

namespace tw::http {
namespace {

TEST(HttpHeadersTest, LookupIgnoresCaseAndKeepsRepeatsInOrder) {
    HttpHeaders headers;
    headers.Add("Content-Type", "application/json");
    headers.Add("Set-Cookie", "a=1");
    headers.Add("set-cookie", "b=2");
    headers.Add("redirection", "");

    EXPECT_EQ(headers.Find("content-TYPE"), "application/json");
    EXPECT_EQ(headers.FindAll("SET-COOKIE"), (std::vector<std::string>{"a=1", "b=2"}));
    // Present but empty differs from absent: this yields an optional holding "", while Location
    // below yields none.
    EXPECT_EQ(headers.Find("Redirection"), "");
    EXPECT_FALSE(headers.Find("Location").has_value());
    EXPECT_TRUE(headers.FindAll("Location").empty());
    EXPECT_FALSE(HeaderNamesEqual("Content-Type", "Content-Typ"));
}

}  // namespace
}  // namespace tw::http
