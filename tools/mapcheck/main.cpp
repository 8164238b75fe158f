// mapcheck FOLDER...: reads every stage map under each FOLDER and solves the created 7x7 ones;
// prints each map that fails and exits 1 when any does (or when a folder holds no map at all).
#include <iostream>

#include "platform/engine/Console.h"
#include "tools/mapcheck/MapCheck.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: mapcheck FOLDER...\n";
        return 2;
    }
    // The reader logs each refusal as well; the report below says it once per map.
    tw::engine::Console::SetEchoToStderr(false);
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const tw::tools::MapCheckReport report = tw::tools::CheckMapFolder(argv[i]);
        for (const std::string& problem : report.problems) {
            std::cerr << argv[i] << "/" << problem << "\n";
        }
        std::cout << argv[i] << ": " << report.checkedMaps << " maps checked, " << report.createdMaps
                  << " created maps solved, " << report.problems.size() << " with problems\n";
        ok = ok && report.problems.empty() && report.checkedMaps > 0;
    }
    return ok ? 0 : 1;
}
