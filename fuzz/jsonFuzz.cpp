// JSON text from outside (server replies, stored records, shipped files): the parser, which must
// refuse what is not JSON, the lenient readers on every node, and the writer, whose text must
// parse again.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace {

// Down to a depth a reader of ours would go (the parser's own limit is what is tested here).
void ReadEveryNode(const nlohmann::json& node, int depth, int& budget) {
    if (--budget < 0 || depth > 200) return;
    (void)tw::json::AsInt(node);
    (void)tw::json::AsInt64(node);
    (void)tw::json::AsDouble(node);
    (void)tw::json::AsString(node);
    (void)tw::json::AsBool(node);
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            (void)tw::json::FindMember(node, key);
            (void)tw::json::ReadInt(node, key);
            (void)tw::json::ReadInt64(node, key);
            ReadEveryNode(value, depth + 1, budget);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) ReadEveryNode(value, depth + 1, budget);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = tw::fuzz::Text(data, size);
    auto parsed = tw::json::Parse(text);
    if (!parsed.Ok()) return 0;
    // JSON has no place for a raw NUL byte: a text holding one was not read whole.
    if (text.find('\0') != std::string_view::npos) std::abort();
    int budget = 10000;
    ReadEveryNode(parsed.Value(), 0, budget);
    // What the game writes it must be able to read back.
    if (!tw::json::Parse(tw::json::Write(parsed.Value())).Ok()) std::abort();
    return 0;
}
