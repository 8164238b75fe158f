/*
 * Picks picture names out of a list and fields that are filled elsewhere, and changes nothing
 * itself. Level pictures go through one search, whose fallback serves both level getters alike.
 * Grade pictures go through one mapping of eight grades to three bands, so the avatar and the
 * label agree on where a band starts.
 */
#include "screens/report/IARAssetRef.h"

namespace tw::analytics {
namespace {

// 1 to 3 for the grades' bands; 0 for None and any value outside the enumeration.
int BandOf(IAREnum::Grade grade) {
    switch (static_cast<int>(grade)) {
        case 1:
        case 2:
            return 1;
        case 3:
        case 4:
        case 5:
            return 2;
        case 6:
        case 7:
        case 8:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

const IARAssetRef::IARAssetsByLevel* IARAssetRef::GetIARAssetsByLevel(LCEnum::ProgramType programType,
                                                                      int levelOrder) const {
    // A level without its own pictures takes the program's nearest lower level's, so a program
    // keeps its colours.
    const IARAssetsByLevel* found = nullptr;
    for (const IARAssetsByLevel& entry : iarAssetsByLevelList) {
        if (entry.programType != programType || entry.levelOrder > levelOrder) continue;
        // The strict comparison keeps the first of two entries with the same order. With entries
        // at orders 1 and 4, asking for 3 gives 1 and asking for 6 gives 4.
        if (!found || entry.levelOrder > found->levelOrder) found = &entry;
    }
    if (found) return found;
    // With nothing at or below the order, the front entry serves even if it belongs to another
    // program. The pointer leads into the vector, so don't keep it across a change to the list.
    return iarAssetsByLevelList.empty() ? nullptr : &iarAssetsByLevelList.front();
}

std::optional<std::string> IARAssetRef::GetTagSelectedSprite(LCEnum::ProgramType programType,
                                                             int levelOrder) const {
    const IARAssetsByLevel* entry = GetIARAssetsByLevel(programType, levelOrder);
    return entry ? std::optional<std::string>(entry->tagSelectedSprite) : std::nullopt;
}

std::optional<std::string> IARAssetRef::GetLevelIconSprite(LCEnum::ProgramType programType,
                                                           int levelOrder) const {
    const IARAssetsByLevel* entry = GetIARAssetsByLevel(programType, levelOrder);
    return entry ? std::optional<std::string>(entry->levelIconSprite) : std::nullopt;
}

const std::string& IARAssetRef::GetAvatarSprite(IAREnum::Grade grade) const {
    switch (BandOf(grade)) {
        case 1:
            return avatar_Level1;
        case 2:
            return avatar_Level2;
        case 3:
            return avatar_Level3;
        default:
            return avatar_Dim;
    }
}

const std::string& IARAssetRef::GetGradeColorLabelSprite(IAREnum::Grade grade) const {
    // There is no dim label: a level without a grade shares band 1's background, while its avatar
    // is the dim one.
    switch (BandOf(grade)) {
        case 2:
            return gradeColorLabel_Level2;
        case 3:
            return gradeColorLabel_Level3;
        default:
            return gradeColorLabel_Level1;
    }
}

}  // namespace tw::analytics
