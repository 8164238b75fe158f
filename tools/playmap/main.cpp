// playmap MAP.json ANSWER.json [--speed 1|2] [--seed N]: plays the map with the program through the
// single-player game headless and prints one JSON line. playmap --batch: one JSON request a line on
// standard input ({"map":..., "answer":...}), one JSON line out for each ({"error": why} for a
// refused one). playmap --model-answers ANSWERS.json --maps-root DIR: every map the answers file names
// (relative to DIR) played with its answer, one line each, and the status 1 unless every one is won.
// --shipped DIR names the game's shipped folder. Exit status 0 unless a request failed.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/SharedReads.h"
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
    // One share for every play of the process: each play still makes its own engine and game.
    PlayEnvironment environment{TW_SHIPPED_DIR, std::make_shared<tw::engine::SharedReads>()};
    nlohmann::json options = nlohmann::json::object();
    std::vector<int> rates;  // frames a second each model answer is played at, the first the reference
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--batch") {
            batch = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--model-answers" && i + 1 < argc) {
            modelAnswers = argv[++i];
        } else if (arg == "--steps" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string rate; std::getline(list, rate, ',');) {
                const int value = std::atoi(rate.c_str());
                if (value < 10) {
                    std::cerr << "playmap: --steps takes frames a second (10 or more), comma separated\n";
                    return 2;
                }
                rates.push_back(value);
            }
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
        if (rates.empty()) rates.push_back(30);
        int differing = 0;
        for (const auto& [map, answer] : answers.items()) {
            nlohmann::ordered_json report =
                play({{"map", map}, {"answer", answer}, {"step", 1.0 / rates[0]}});
            report["map"] = map;
            if (!report.contains("error") && report["outcome"] != "won") {
                ++lost;
                std::cerr << "playmap: " << map << " is not won by its answer: " << report["outcome"] << "\n";
            }
            // The game plays the same at any frame rate; only its time, counted in frames, may differ.
            for (std::size_t r = 1; r < rates.size() && !report.contains("error"); ++r) {
                nlohmann::ordered_json other =
                    play({{"map", map}, {"answer", answer}, {"step", 1.0 / rates[r]}});
                other["map"] = map;
                other.erase("gameTime");
                nlohmann::ordered_json reference = report;
                reference.erase("gameTime");
                if (other != reference) {
                    ++differing;
                    std::cerr << "playmap: " << map << " plays differently at " << rates[r]
                              << " frames a second than at " << rates[0] << "\n";
                }
            }
            emit(report);
        }
        if (rates.size() > 1)
            std::cerr << "playmap: " << answers.size() - differing << " of " << answers.size()
                      << " play the same at every step\n";
        lost += differing;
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
        std::cerr << "usage: playmap MAP.json ANSWER.json [--speed 1|2] [--seed N] | playmap --batch | "
                     "playmap --model-answers FILE --maps-root DIR [--steps 30,60,240]\n";
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
