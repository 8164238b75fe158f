// The two fetches of files shipped with the application, shared by both converters: a stage
// picture by its relative path and language (falling back to the root language, then to the
// general picture), and one program's level-details file read through the catalogue's reader.
// On the desktop the shipped folder is a local folder, so each fetch reads the file on the next
// frame, as a request would answer. Each ends in its one callback, with none when nothing could
// be had. Static; main thread only.
#pragma once

#include <string>

#include "core/LCEnum.h"
#include "core/LangType.h"
#include "net/APICallRequestConverterBase.h"

namespace Tamblewood::Networking {

class ShippedFileRequests {
public:
    using OnPictureFinished = APICallRequestConverterBase::OnPictureFinished;
    using OnLevelDetailsFinished = APICallRequestConverterBase::OnLevelDetailsFinished;

    // Which converter asks: the partner edition has no daily-question program file and logs no path.
    enum class Edition { RirudadiZoriva, Partner };

    // Reads of a level-details file that finds none before the fetch is given up.
    static constexpr int MaxLevelDetailsReads = 3;

    ShippedFileRequests() = delete;

    static void GetStageImageByRelativePath(const std::string& imageRelativePath, tw::core::LangType langType,
                                            OnPictureFinished onFinished);
    static void GetLevelDetailsJSONByProgramType(tw::core::LCEnum::ProgramType programType, Edition edition,
                                                 OnLevelDetailsFinished onFinished);

    // The shipped pictures folder, the language's folder, then the relative path ("/images/...").
    static std::string StageImagePath(const std::string& imageRelativePath, tw::core::LangType langType);
    // The level-details folder followed by the program's file name; the folder alone for a program
    // without a file.
    static std::string LevelDetailsPath(tw::core::LCEnum::ProgramType programType, Edition edition);
};

}  // namespace Tamblewood::Networking
