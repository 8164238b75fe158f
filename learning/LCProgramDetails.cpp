/*
 * Maps a program type to the language keys its button shows and to a name for log lines. The two
 * tables share the same six keys and leave out Undefined, so a lookup has to allow for a missing
 * entry. Their values are views of string literals, which stay valid for the whole run.
 */
#include "learning/LCProgramDetails.h"

namespace tw::learning {

using ProgramType = core::LCEnum::ProgramType;

// The branded event shows the hour-of-code texts.
const std::map<ProgramType, std::string_view> LCProgramDetails::TitleStrKeyDict = {
    {ProgramType::FullVersion, "FULL_VERSION"},   {ProgramType::Explorer, "EXPLORER_PROGRAM"},
    {ProgramType::HourOfCode, "HOC_STAGE_TITLE"}, {ProgramType::LearningKit, "LK_LEARNING_KIT"},
    {ProgramType::Tinkerweek, "HOC_STAGE_TITLE"}, {ProgramType::Pebblerun, "PBRN_TITLE"},
};

// The event has its own key but the hour-of-code subtitle, in step with the title table above.
const std::map<ProgramType, std::string_view> LCProgramDetails::DefaultSubtitleStrKeyDict = {
    {ProgramType::FullVersion, "FULL_VERSION_DESCRIPTION"},
    {ProgramType::Explorer, "EXPLORER_PROGRAM_DESCRIPTION"},
    {ProgramType::HourOfCode, "HOUR_OF_CODE"},
    {ProgramType::LearningKit, "LK_PROGRAM_BUTTON_DESCRIPTION"},
    {ProgramType::Tinkerweek, "HOUR_OF_CODE"},
    {ProgramType::Pebblerun, "PBRN_DESCRIPTION"},
};

std::string LCProgramDetails::ProgramTypeName(ProgramType programType) {
    switch (programType) {
        case ProgramType::Undefined:
            return "Undefined";
        case ProgramType::FullVersion:
            return "FullVersion";
        case ProgramType::Explorer:
            return "Explorer";
        case ProgramType::HourOfCode:
            return "HourOfCode";
        case ProgramType::LearningKit:
            return "LearningKit";
        case ProgramType::Tinkerweek:
            return "Tinkerweek";
        case ProgramType::Pebblerun:
            return "Pebblerun";
    }
    // Reached only by a number with no case above, such as one cast from stored data.
    return std::to_string(static_cast<int>(programType));
}

}  // namespace tw::learning
