// The developer question list: every question the server knows, optionally filtered by level and
// stage, one button each; a tap starts that question in developer mode in the single-player game.
// Its one request carries the developer credential from the settings. Offered on the level map of
// the development configuration sets only. Scene components built by PartnerMapScenes; main
// thread only.
#pragma once

#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/RecordFields.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Dropdown;
class GameObject;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::screens {

class LevelDeveloperButton;

class LevelDeveloperMode : public engine::Component {
public:
    // One question of the list.
    struct Level {
        int id = 0;
        std::string filename_ref;
        void DescribeFields(Tamblewood::Core::RecordFields& fields) {
            fields("id", id)("filename_ref", filename_ref);
        }
    };
    // Makes one question button under the container; the layout's button template.
    using ButtonFactory = std::function<LevelDeveloperButton&(engine::GameObject& parent)>;

    // A question above this id is started with isSinglePlayer false.
    static constexpr int LastSinglePlayerQuestionId = 150;
    // The filter of each drop-down option by index; the empty text is no filter.
    static constexpr std::array<const char*, 3> levelArray{"", "1", "2"};
    static constexpr std::array<const char*, 8> stageArray{"", "0", "1", "2", "3", "4", "5", "6"};

    void LoadDeveloperMode() { DeveloperMode("", ""); }
    void FilterLevelList();
    void CloseDeveloperMode();
    // Shows the panel and asks the server for the list.
    void DeveloperMode(const std::string& levelFilter, const std::string& stageFilter);
    // The reply body: the buttons of its "result" (an array, or an object of questions) replace
    // those shown.
    void ShowQuestions(const nlohmann::json& body);

    engine::Ref<engine::GameObject> allLevelsList;
    ButtonFactory levelButton;
    engine::Ref<engine::GameObject> buttonParent;
    engine::Ref<engine::Dropdown> levelDropdown;
    engine::Ref<engine::Dropdown> stageDropdown;

protected:
    void Start() override;
};

class LevelDeveloperButton : public engine::Component {
public:
    void SetButtonData(int id, const std::string& name);
    void GoToGame();

    int questionId = 0;
    std::string questionName;
    engine::Ref<ui::TextLabel> label;
};

}  // namespace tw::screens
