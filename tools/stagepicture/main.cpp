// stagepicture MAP.json PICTURE.png...: draws the top view of the stage map and writes it, as the
// same PNG bytes, to every picture path given (one per language folder); exits 1 with a message
// when the map is refused or a picture cannot be written.
#include <iostream>

#include "platform/engine/Console.h"
#include "tools/stagepicture/StagePicture.h"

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
        const tw::Status written = tw::tools::WriteFileBytes(argv[i], png.Value());
        if (!written.Ok()) {
            std::cerr << "stagepicture: " << written.Message() << "\n";
            return 1;
        }
    }
    return 0;
}
