// Command-line string-table check:
//   localization_key_check <table folder> <key list> <kept list> [source root ...]
// Prints every key a table lacks with where it is asked for, every text that disagrees with its
// English (keys, placeholders, tags, text left in English), and, as warnings, texts much wider
// than their English. Exits 1 when anything but a warning was found.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/localization/LocalizationKeyCheck.h"
#include "tools/localization/TableConsistencyCheck.h"

namespace {

bool ReportKeys(const std::filesystem::path& tables, const std::filesystem::path& keyList,
                const std::vector<std::filesystem::path>& roots) {
    std::vector<tw::tools::KeyUse> uses = tw::tools::KeysInList(keyList);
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
    return report.Passed();
}

bool ReportConsistency(const std::filesystem::path& tables, const std::filesystem::path& keptList) {
    const tw::tools::ConsistencyReport report =
        tw::tools::CheckConsistency(tables, tw::tools::KeptAsWritten::Read(keptList));
    for (const std::string& table : report.unreadableTables)
        std::printf("unreadable table %s\n", table.c_str());
    for (const tw::tools::TableFinding& problem : report.problems)
        std::printf("%s \"%s\": %s\n", problem.table.c_str(), problem.key.c_str(), problem.detail.c_str());
    for (const tw::tools::TableFinding& warning : report.lengthWarnings) {
        std::printf("warning: %s \"%s\" is %s\n", warning.table.c_str(), warning.key.c_str(),
                    warning.detail.c_str());
    }
    std::printf("texts against English: %zu problems, %zu length warnings: %s\n", report.problems.size(),
                report.lengthWarnings.size(), report.Passed() ? "passed" : "FAILED");
    return report.Passed();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <table folder> <key list> <kept list> [source root ...]\n", argv[0]);
        return 2;
    }
    const std::vector<std::filesystem::path> roots(argv + 4, argv + argc);
    const bool keysPresent = ReportKeys(argv[1], argv[2], roots);
    const bool consistent = ReportConsistency(argv[1], argv[3]);
    return keysPresent && consistent ? 0 : 1;
}
