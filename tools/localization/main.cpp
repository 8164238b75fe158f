// Command-line key check: localization_key_check <table folder> <key list> <source root>...
// Prints every key a table lacks with where it is asked for; exits 1 when any is missing.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/localization/LocalizationKeyCheck.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <table folder> <key list> [source root ...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path tables = argv[1];
    std::vector<tw::tools::KeyUse> uses = tw::tools::KeysInList(argv[2]);
    std::vector<std::filesystem::path> roots(argv + 3, argv + argc);
    const std::filesystem::path base = roots.empty() ? std::filesystem::current_path() : roots.front();
    for (tw::tools::KeyUse& use : tw::tools::KeysInSourceTree(roots, base)) uses.push_back(std::move(use));

    const tw::tools::CheckReport report = tw::tools::CheckTables(tables, uses);
    for (const std::string& table : report.unreadableTables)
        std::printf("unreadable table %s\n", table.c_str());
    for (const tw::tools::Missing& miss : report.missing) {
        std::printf("%s lacks \"%s\" (asked for at %s)\n", miss.table.c_str(), miss.use.key.c_str(),
                    miss.use.where.c_str());
    }
    std::printf("%zu keys checked in 7 tables: %s\n", report.keysChecked,
                report.Passed() ? "all present" : "FAILED");
    return report.Passed() ? 0 : 1;
}
