// contentcheck LEVEL_DETAILS MODEL_ANSWERS [SUMMARY_FILE]: installs the level details (the shipped
// level_details.zip, or a folder laid out like it) into a fresh data folder, checks every mission
// of every program, prints each problem, the course chapter by chapter and the content's summary
// (also written to SUMMARY_FILE when given), and exits 1 when any problem was found.
// contentcheck --textbooks TEXTBOOKS_FOLDER MODEL_ANSWERS: plays the classroom textbooks' missions
// instead, prints each problem and a line a book, and exits 1 when any problem was found.
// contentcheck --team-questions INDEX SHIPPED [SUMMARY_FILE]: plays every two- and four-player
// question of the index through the shared-device game with the game's files in SHIPPED, prints
// each problem and a summary line a question, and exits 1 when any problem was found.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "core/util/GameUtil.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "tools/contentcheck/ContentCheck.h"
#include "tools/contentcheck/TeamQuestions.h"
#include "tools/contentcheck/TextbookCheck.h"

namespace {

namespace fs = std::filesystem;

// Unpacks or copies the content where the game installs it; false with a message on failure.
bool Install(const fs::path& source, std::string& error) {
    const fs::path folder = tw::learning::LCLevelManager::GetJSONBaseFolderPath();
    fs::create_directories(folder);
    if (source.extension() == ".zip") {
        const auto extracted = Tamblewood::Core::GameUtil::Unzip(source.string(), folder.string());
        error = extracted.Message();
        return extracted.Ok();
    }
    std::error_code copyError;
    fs::copy(source, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, copyError);
    error = copyError.message();
    return !copyError;
}

// The textbook missions' check; the exit code.
int CheckTextbooks(const fs::path& folder, const tw::tools::AnswerBook& answers) {
    tw::tools::GridRulesPlayer player;
    const tw::tools::TextbookReport report = tw::tools::CheckTextbookMissions(folder, answers, player);
    for (const std::string& problem : report.problems) {
        std::cerr << problem << "\n";
    }
    std::cout << tw::tools::DescribeTextbooks(report) << report.problems.size() << " problems\n";
    return report.Passed() ? 0 : 1;
}

int CheckTeamQuestions(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: contentcheck --team-questions INDEX.json SHIPPED_FOLDER [SUMMARY_FILE]\n";
        return 2;
    }
    // The games log every step; the report says what matters.
    tw::engine::Console::SetEchoToStderr(false);
    const tw::tools::TeamReport report = tw::tools::CheckTeamQuestions(argv[2], argv[3]);
    for (const std::string& problem : report.problems) {
        std::cerr << problem << "\n";
    }
    std::string summary;
    for (const std::string& line : report.summary) {
        summary += line + "\n";
    }
    summary += std::to_string(report.summary.size()) + " team questions, " +
               std::to_string(report.problems.size()) + " problems\n";
    std::cout << summary;
    if (argc == 5) {
        std::ofstream(argv[4]) << summary;
    }
    return report.Passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool textbooks = argc == 4 && std::string(argv[1]) == "--textbooks";
    if (argc > 1 && std::string(argv[1]) == "--team-questions") {
        return CheckTeamQuestions(argc, argv);
    }
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: contentcheck LEVEL_DETAILS(.zip or folder) MODEL_ANSWERS.json [SUMMARY_FILE]\n"
                     "       contentcheck --textbooks TEXTBOOKS_FOLDER MODEL_ANSWERS.json\n";
        return 2;
    }
    const fs::path scratch = fs::temp_directory_path() / ("tw-contentcheck-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    int exitCode = 1;
    {
        tw::engine::Engine::Options options;
        options.folders.persistentData = scratch / "data";
        options.folders.temporary = scratch / "tmp";
        tw::engine::Engine engine(options);
        // The readers and the star rating log every step; the report below says what matters.
        tw::engine::Console::SetEchoToStderr(false);
        std::string error;
        const auto answers = tw::tools::ReadAnswerBook(textbooks ? argv[3] : argv[2]);
        if (textbooks && answers.Ok()) {
            exitCode = CheckTextbooks(argv[2], answers.Value());
        } else if (!textbooks && !Install(argv[1], error)) {
            std::cerr << "contentcheck: cannot install " << argv[1] << ": " << error << "\n";
        } else if (!answers.Ok()) {
            std::cerr << "contentcheck: " << answers.Message() << "\n";
        } else {
            tw::learning::LCLevelManager catalogue;
            tw::tools::GridRulesPlayer player;
            const tw::tools::ContentReport report =
                tw::tools::CheckContent(catalogue, answers.Value(), player);
            for (const std::string& problem : report.problems) {
                std::cerr << problem << "\n";
            }
            const std::string summary = tw::tools::DescribeCourse(report) +
                                        tw::tools::DescribeSummary(report) +
                                        std::to_string(report.problems.size()) + " problems\n";
            std::cout << summary;
            if (argc == 4) {
                std::ofstream(argv[3]) << summary;
            }
            exitCode = report.Passed() ? 0 : 1;
        }
    }
    fs::remove_all(scratch);
    return exitCode;
}
