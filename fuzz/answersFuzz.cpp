// Programs as records from outside (stored answers, a collaboration room's programs): the panel
// reader, the room reader and the block-list reader, and the records written back from them.
#include <nlohmann/json.hpp>

#include "commands/AnswerJSON.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/JsonParse.h"

using tw::commands::CommandManagerDetails;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = tw::fuzz::Text(data, size);
    auto panel = CommandManagerDetails::EntireAnswerJSON::FromJsonText(text);
    if (panel.Ok()) (void)CommandManagerDetails::AnswerJSON::ToRecords(panel.Value().answer);
    (void)CommandManagerDetails::CollaborationAnswerJson::FromJsonText(text);
    auto node = tw::json::Parse(text);
    if (node.Ok()) {
        auto blocks = CommandManagerDetails::AnswerJSON::ReadList(node.Value());
        if (blocks.Ok()) (void)CommandManagerDetails::AnswerJSON::ToRecords(blocks.Value());
    }
    return 0;
}
