// mapcheck FOLDER: reads every stage map under FOLDER and solves the created 7x7 ones; prints
// each map that fails and exits 1 when any does (or when there is no map at all).
#include <iostream>

#include "platform/engine/Console.h"
#include "tools/mapcheck/MapCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mapcheck FOLDER\n";
        return 2;
    }
    // The reader logs each refusal as well; the report below says it once per map.
    tw::engine::Console::SetEchoToStderr(false);
    const tw::tools::MapCheckReport report = tw::tools::CheckMapFolder(argv[1]);
    for (const std::string& problem : report.problems) {
        std::cerr << problem << "\n";
    }
    std::cout << report.checkedMaps << " maps checked, " << report.createdMaps << " created maps solved, "
              << report.problems.size() << " with problems\n";
    return report.problems.empty() && report.checkedMaps > 0 ? 0 : 1;
}
