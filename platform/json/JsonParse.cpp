#include "platform/json/JsonParse.h"

#include <nlohmann/json.hpp>

namespace tw::json {

namespace {

// The library's message quotes the text it last read; replies can carry tokens, so that part
// is cut before the message can reach a log. The library's "[json.exception...]" tag goes too.
std::string DescribeWithoutText(std::string_view what) {
    if (const size_t quoted = what.find("; last read"); quoted != std::string_view::npos) {
        what = what.substr(0, quoted);
    }
    if (what.starts_with('[')) {
        if (const size_t close = what.find("] "); close != std::string_view::npos) {
            what.remove_prefix(close + 2);
        }
    }
    return std::string(what);
}

// Deepest nesting of arrays and objects taken from outside. The shipped level-stage files nest 11
// levels and maps 7; an answer's commands may nest 32 deep in the answer readers, two levels each
// (the command and its child array), so about 67 in all. 128 leaves room above every real map,
// reply and answer, while the library's recursive copies and comparisons of what is taken stay
// far from the end of the stack.
constexpr int kMaxDepth = 128;

// Why a text is refused before the library reads it, or empty: a NUL byte (which the library takes
// for the end of the text, so that what follows it would go unread), or nesting deeper than
// kMaxDepth. Brackets inside strings do not count; unbalanced texts are left to the library.
std::string RefusalBeforeParsing(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (c == '\0') {
            return "a NUL byte is not JSON";
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels is refused";
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

tw::Status NotJson(std::string message) {
    if (message.empty()) {
        message = "invalid JSON";
    }
    return tw::Status::Invalid(std::move(message));
}

}  // namespace

tw::Result<nlohmann::json> Parse(std::string_view text) {
    if (text.empty()) {
        return NotJson("empty text is not JSON");
    }
    if (std::string refusal = RefusalBeforeParsing(text); !refusal.empty()) {
        return NotJson(std::move(refusal));
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return NotJson(DescribeWithoutText(e.what()));
    }
}

std::string Write(const nlohmann::json& node) {
    return node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tw::json
