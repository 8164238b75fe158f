// Rates a finished run with one to three stars. The first star is for finishing; the second and
// third each need the map's expression ("star_2", "star_3") to hold for the counts of the
// player's main-panel program and the good crystals collected. An expression is parts joined by
// "&&", each a key, an operator and a number: "no_of_cmds<=8&&no_of_cst>=3", "loop(k)=0".
// One per game scene, reachable through Instance(); main thread only. Rating never fails: a
// part that cannot be read is not met, with a logged error.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "commands/ResultStarConditionJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"

namespace tw::world {

class LCStarConditionManager : public engine::Component {
public:
    using ResultStarConditionJson = commands::CommandManagerDetails::ResultStarConditionJson;
    using LoopConditionDict = ResultStarConditionJson::LoopConditionDict;
    using IfConditionDict = ResultStarConditionJson::IfConditionDict;

    enum class ConditionKeys : int32_t {
        no_of_cmds = 0,
        no_of_cst = 1,
        loop = 2,
        ifCondition = 3,
        fcn1 = 4,
        fcn2 = 5
    };
    enum class ConditionOperator : int32_t {
        LessThanOrEqual = 0,
        LessThan = 1,
        GreaterThanOrEqual = 2,
        GreaterThan = 3,
        Equal = 4,
    };

    // Tried in this order, so "<=" is found before "<" and "=".
    static constexpr std::array<std::string_view, 5> operatorsArray{"<=", "<", ">=", ">", "="};

    // The star-condition record of a map; only star_2 and star_3 are rated.
    struct StarConditionJSON {
        std::optional<std::string> star_1;
        std::optional<std::string> star_2;
        std::optional<std::string> star_3;
    };

    // The current scene's manager, set when it wakes; none once its scene is unloaded.
    static constexpr engine::SceneInstance<LCStarConditionManager> instance{};
    static LCStarConditionManager* Instance() { return instance.Get(); }

    // Stores the map's two expressions until the next call. Text that is not a star-condition
    // record logs an error and leaves both expressions unmeetable (the run rates 1).
    void SetStarCondition(std::string_view starConditionJson);
    // The rating 1 to 3 of a finished run.
    int CheckResultStarCondition(const ResultStarConditionJson& counts, int crystalsCollected) const;
    int CheckResultStarCondition(int numberOfCommands, int crystalsCollected, const LoopConditionDict& loops,
                                 const IfConditionDict& ifs, int functionOneCount,
                                 int functionTwoCount) const;

    const std::optional<std::string>& GetStarCondition2String() const { return starCondition2String; }
    const std::optional<std::string>& GetStarCondition3String() const { return starCondition3String; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct RunCounts {
        int numberOfCommands;
        int crystalsCollected;
        const LoopConditionDict& loops;
        const IfConditionDict& ifs;
        int functionOneCount;
        int functionTwoCount;
    };

    // A star whose expression is absent or empty is earned.
    bool IsStarEarned(const std::optional<std::string>& expression, const RunCounts& counts) const;
    bool CheckIsConditionMet(std::string_view expression, const RunCounts& counts) const;
    static bool CheckIsPartMet(std::string_view part, const RunCounts& counts);
    static std::optional<int> MeasureLoops(std::string_view selector, const LoopConditionDict& loops);
    static std::optional<int> MeasureIfs(std::string_view selector, const IfConditionDict& ifs);

    std::optional<std::string> starCondition2String;  // absent until set
    std::optional<std::string> starCondition3String;
    bool isConditionUnreadable = false;  // the last text given was not a star-condition record
};

}  // namespace tw::world
