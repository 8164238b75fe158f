// playmap MAP.json ANSWER.json [--speed 1|2] [--seed N]: plays the map with the program through the
// single-player game headless and prints one JSON line. playmap --batch: one JSON request a line on
// standard input ({"map":..., "answer":...}), one JSON line out for each ({"error": why} for a
// refused one). playmap --model-answers ANSWERS.json --maps-root DIR: every map the answers file names
// (relative to DIR) played with its answer, one line each, and the status 1 unless every one is won.
// --shipped DIR names the game's shipped folder. Exit status 0 unless a request failed.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "tools/playmap/PlayMap.h"

namespace {

nlohmann::ordered_json Error(const std::string& why) { return {{"error", why}}; }

}  // namespace

int main(int argc, char** argv) {
    using namespace tw::tools;
    std::vector<std::string> files;
    bool batch = false;
    bool verbose = false;
    std::string modelAnswers;
    std::filesystem::path mapsRoot = std::filesystem::current_path();
    PlayEnvironment environment{TW_SHIPPED_DIR};
    nlohmann::json options = nlohmann::json::object();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--batch") {
            batch = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--model-answers" && i + 1 < argc) {
            modelAnswers = argv[++i];
        } else if (arg == "--maps-root" && i + 1 < argc) {
            mapsRoot = argv[++i];
        } else if ((arg == "--speed" || arg == "--seed" || arg == "--shipped") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--shipped") {
                environment.shipped = value;
            } else {
                try {
                    options[arg.substr(2)] = static_cast<unsigned>(std::stoul(value));
                } catch (const std::exception&) {
                    std::cerr << "playmap: " << arg << " takes a number\n";
                    return 2;
                }
            }
        } else if (arg.starts_with("--")) {
            std::cerr << "playmap: unknown option " << arg << "\n";
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    tw::engine::Console::SetEchoToStderr(verbose);
    const std::filesystem::path base = modelAnswers.empty() ? std::filesystem::current_path() : mapsRoot;
    const auto play = [&](const nlohmann::json& line) -> nlohmann::ordered_json {
        tw::Result<PlayRequest> request = ReadPlayRequest(line, base);
        if (!request.Ok()) return Error(request.Message());
        tw::Result<nlohmann::ordered_json> report = PlayMap(request.Value(), environment);
        return report.Ok() ? report.Value() : Error(report.Message());
    };
    int failures = 0;
    const auto emit = [&](const nlohmann::ordered_json& report) {
        failures += report.contains("error") ? 1 : 0;
        std::cout << report.dump() << std::endl;
    };
    if (!modelAnswers.empty()) {
        std::ifstream file(modelAnswers);
        const nlohmann::json answers = nlohmann::json::parse(file, nullptr, false);
        if (!answers.is_object()) {
            std::cerr << "playmap: " << modelAnswers << " is not a JSON object of answers\n";
            return 2;
        }
        int lost = 0;
        for (const auto& [map, answer] : answers.items()) {
            nlohmann::ordered_json report = play({{"map", map}, {"answer", answer}});
            report["map"] = map;
            if (!report.contains("error") && report["outcome"] != "won") {
                ++lost;
                std::cerr << "playmap: " << map << " is not won by its answer: " << report["outcome"] << "\n";
            }
            emit(report);
        }
        std::cerr << "playmap: " << answers.size() - lost - failures << " of " << answers.size() << " won\n";
        return failures + lost == 0 ? 0 : 1;
    }
    if (batch) {
        for (std::string text; std::getline(std::cin, text);) {
            if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
            const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
            emit(line.is_discarded() ? Error("the request line is not JSON") : play(line));
        }
    } else if (files.size() == 2) {
        nlohmann::json line = options;
        line["map"] = files[0];
        line["answer"] = files[1];
        emit(play(line));
    } else {
        std::cerr << "usage: playmap MAP.json ANSWER.json [--speed 1|2] [--seed N] | playmap --batch\n";
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
