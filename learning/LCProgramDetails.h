// Static per-program tables of the Rirudadi Zoriva: the language keys of each program button's
// title and default subtitle, and the programs' names as log lines print them. Static; any thread.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/LCEnum.h"

namespace tw::learning {

class LCProgramDetails {
public:
    using ProgramType = core::LCEnum::ProgramType;

    LCProgramDetails() = delete;

    static const std::map<ProgramType, std::string_view> TitleStrKeyDict;
    static const std::map<ProgramType, std::string_view> DefaultSubtitleStrKeyDict;

    // The enumeration member's name ("Explorer"); the number itself for a value outside it.
    static std::string ProgramTypeName(ProgramType programType);
};

}  // namespace tw::learning
