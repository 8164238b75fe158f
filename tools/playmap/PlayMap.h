// The map runner: plays a map with a program through the single-player game itself, headless on the
// fixed clock, and says what happened as one JSON object: each step (the block's command, the grid
// rules' situation, the character's cell and facing after it), the outcome, the crystals, the star
// rating, the game time and the attempts saved; the same whatever the fixed clock's step. One engine
// per play; main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/Result.h"

namespace tw::engine {
class SharedReads;
}

namespace tw::tools {

struct PlayRequest {
    // The map: a stage-map JSON object. Its preset blocks are left out: the program is the whole
    // program of the panels.
    nlohmann::json map;
    // The program: {"main": text, "functionOne" (or "fn1"): text, "functionTwo" (or "fn2"): text} in
    // the short text form
    // ("Fwd Loop2{Collect TurnR} Fn1", commands/testing/TestProgram.h), or an array of the stage
    // data's preset blocks.
    nlohmann::json answer;
    int speedLevel = 1;             // 1 or 2, as the speed button
    unsigned randomSeed = 1;        // what the magic boxes hide
    double maxSeconds = 600;        // game time before a running program is stopped
    double fixedStep = 1.0 / 30.0;  // seconds of game time a frame of the fixed clock
};

// The shipped folder the game's models, sounds and block pictures come from, and what the plays of
// one environment share: file reads that come out the same (the string tables); none: each play reads
// its own.
struct PlayEnvironment {
    std::filesystem::path shipped;
    std::shared_ptr<engine::SharedReads> shared;
};

// Reads one request line: {"map": object or file path, "answer": object, array or file path,
// "speed", "seed", "maxSeconds", "step" (seconds a frame, above 0 and at most 0.1)}; relative paths are taken
// from `base`.
tw::Result<PlayRequest> ReadPlayRequest(const nlohmann::json& line, const std::filesystem::path& base);

// Converts the text form of an answer to the stage data's preset array.
tw::Result<nlohmann::json> AnswerToPresets(const nlohmann::json& answer);

// Plays the request: {"outcome": "won" | "reset" | "ranOut" | "stopped", "steps": [...],
// "crystals", "totalCrystals", "stars", "gameTime", "attempts"}. A map or program the game refuses
// is an error.
tw::Result<nlohmann::ordered_json> PlayMap(const PlayRequest& request, const PlayEnvironment& environment);

}  // namespace tw::tools
