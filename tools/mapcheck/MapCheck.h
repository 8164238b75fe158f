// The check of shipped stage maps: every map file in a folder (and below) must read as a map
// that a game can be played on, and every created 7x7 map must be solvable, all crystals and the end
// reachable. Run by ctest on data/maps and the learning question maps; stateless, any thread.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tw::tools {

struct MapCheckReport {
    int checkedMaps = 0;
    int createdMaps = 0;                // the 7x7 maps that were also solved
    std::vector<std::string> problems;  // one line per map that failed, naming its file
};

// Checks every ".json" file under `folder`, in name order.
MapCheckReport CheckMapFolder(const std::filesystem::path& folder);

}  // namespace tw::tools
