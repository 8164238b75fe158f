// A level-stage file (shipped in the level-details archive, replaced by content updates): the
// reader of the whole collection.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "learning/LCLevelDetails.h"

namespace {

// The reader reports a refusal either through its result or through an error text it fills.
template <class Collection>
void Read(const std::string& text) {
    if constexpr (requires(std::string& error) { Collection::FromJsonText(text, error); }) {
        std::string error;
        (void)Collection::FromJsonText(text, error);
    } else {
        (void)Collection::FromJsonText(text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Read<tw::learning::LCLevelDetailsCollection>(std::string(tw::fuzz::Text(data, size)));
    return 0;
}
