// The report scene's picture table: the selected-tab picture and the level icon of every level by
// program and level order, the shared unselected-tab picture, the avatars and the grade label
// backgrounds of the three grade bands. A scene component that the scene hands to the report's
// controller and view; pictures are image resource names. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/LCEnum.h"
#include "platform/engine/Component.h"
#include "screens/report/InAppReportJson.h"

namespace tw::screens {

class IARAssetRef : public engine::Component {
public:
    struct IARAssetsByLevel {
        core::LCEnum::ProgramType programType = core::LCEnum::ProgramType::Undefined;
        int levelOrder = 0;
        std::string tagSelectedSprite;
        std::string levelIconSprite;
    };

    // The first entry of that program and order; else the list's first; none for an empty list.
    const IARAssetsByLevel* GetIARAssetsByLevel(core::LCEnum::ProgramType programType, int levelOrder) const;
    // That entry's pictures; none without an entry.
    std::optional<std::string> GetTagSelectedSprite(core::LCEnum::ProgramType programType,
                                                    int levelOrder) const;
    std::optional<std::string> GetLevelIconSprite(core::LCEnum::ProgramType programType,
                                                  int levelOrder) const;
    const std::string& GetTagUnselectedSprite() const { return tagUnselectedSprite; }
    // The band's pictures: 0 dim and band 1, 1-2 band 1, 3-5 band 2, 6-8 band 3, others dim and band 1.
    const std::string& GetAvatarSprite(IAREnum::Grade grade) const;
    const std::string& GetGradeColorLabelSprite(IAREnum::Grade grade) const;

    std::vector<IARAssetsByLevel> iarAssetsByLevelList;
    std::string tagUnselectedSprite;
    std::string avatar_Dim;
    std::string avatar_Level1;
    std::string avatar_Level2;
    std::string avatar_Level3;
    std::string gradeColorLabel_Level1;
    std::string gradeColorLabel_Level2;
    std::string gradeColorLabel_Level3;
};

}  // namespace tw::screens
