#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Graphemes.h"

namespace tw::text {
namespace {

// The text cut after each character, as a typewriter shows it.
std::vector<std::string> Prefixes(const std::string& text) {
    std::vector<std::string> out;
    for (const std::size_t end : CharacterEnds(text)) out.push_back(text.substr(0, end));
    return out;
}

TEST(GraphemesTest, MarksStayWithTheirLetter) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> prefixes;
    } cases[] = {
        {"ascii", "ab", {"a", "ab"}},
        {"empty", "", {}},
        // Thai: ko kai with mai ek, then sara am after no nu.
        {"thai", "\u0E01\u0E48\u0E19\u0E33", {"\u0E01\u0E48", "\u0E01\u0E48\u0E19\u0E33"}},
        // Arabic: beh with fatha, then alef.
        {"arabic", "\u0628\u064E\u0627", {"\u0628\u064E", "\u0628\u064E\u0627"}},
        {"accent", "e\u0301x", {"e\u0301", "e\u0301x"}},
        // A family joined by zero-width joiners is one picture; a skin tone stays on its hand.
        {"joined emoji",
         "\U0001F469\u200D\U0001F467!",
         {"\U0001F469\u200D\U0001F467", "\U0001F469\u200D\U0001F467!"}},
        {"skin tone", "\U0001F44D\U0001F3FD", {"\U0001F44D\U0001F3FD"}},
        // A mark with nothing before it is a character of its own; a broken byte is one too.
        {"leading mark", "\u0E48a", {"\u0E48", "\u0E48a"}},
        {"malformed", "a\x80z", {"a", "a\x80", "a\x80z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Prefixes(c.text), c.prefixes);
    }
}

}  // namespace
}  // namespace tw::text
