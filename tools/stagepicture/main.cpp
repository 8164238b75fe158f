// stagepicture MAP.json PICTURE.png...: draws the top view of the stage map and writes it, as the
// same PNG bytes, to every picture path given (one per language folder); exits 1 with a message
// when the map is refused or a picture cannot be written. A picture that already holds those bytes
// is left as it is, so the build does not zip the pictures again after a redraw that changed none.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "platform/engine/Console.h"
#include "tools/stagepicture/StagePicture.h"

namespace {

bool Holds(const char* file, const std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<char> held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return std::equal(held.begin(), held.end(), bytes.begin(), bytes.end(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: stagepicture MAP.json PICTURE.png...\n";
        return 2;
    }
    // The map reader logs its refusal as well; the message below says it once.
    tw::engine::Console::SetEchoToStderr(false);
    const tw::Result<tw::tools::Canvas> picture = tw::tools::StagePicture::RenderFile(argv[1]);
    if (!picture.Ok()) {
        std::cerr << "stagepicture: " << picture.Message() << "\n";
        return 1;
    }
    const auto png = picture.Value().EncodePng();
    if (!png.Ok()) {
        std::cerr << "stagepicture: " << argv[1] << ": " << png.Message() << "\n";
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        if (Holds(argv[i], png.Value())) continue;
        const tw::Status written = tw::tools::WriteFileBytes(argv[i], png.Value());
        if (!written.Ok()) {
            std::cerr << "stagepicture: " << written.Message() << "\n";
            return 1;
        }
    }
    return 0;
}
