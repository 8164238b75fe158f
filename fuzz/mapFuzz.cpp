// A question's map JSON (shipped, downloaded or made by another player): the map reader, and for
// a map that reads, its upload form and the suggested-answer search the editor runs on it.
#include "fuzz/FuzzSupport.h"
#include "world/LCMapDataInfo.h"
#include "world/SolutionSet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = tw::world::LCMapDataInfo::FromJsonText(tw::fuzz::Text(data, size));
    if (!map.Ok()) return 0;
    (void)tw::world::LCMapDataInfo::GetJSONFromMapDataInfo(&map.Value());
    (void)tw::world::SolutionSet::FindSuggestedSolnForCreativeSpace(map.Value());
    return 0;
}
