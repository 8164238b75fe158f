// The pieces of the partner stage map: a page (one stage of the chosen level, a route of mission
// entries) and a mission entry (playable, not yet reachable or locked, with its stars). A page's
// status walk makes the missions up to the next active one playable, the ones after it waiting,
// and every mission of a locked stage locked. Scene components built by PartnerMapScenes, which
// hands each the map controller (LevelMapManager) it reports to; main thread only.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "screens/partner/maps/MapReplies.h"
#include "ui/Theme.h"

namespace tw::engine {
class Button;
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class LevelMapManager;
class LevelStageObject;

class EntireStageObject : public engine::Component {
public:
    // Fills the page from one stage of the list; the entry objects it has limit the missions shown.
    void SetStageDetail(int stageChapterId, int pageIndex, int pageCount, const std::string& numberText,
                        const std::string& nameText, bool unlocked, const nlohmann::json& questions);
    // The page's start button: the single-player game of the mission last chosen.
    void StartGame();
    std::vector<LevelStageObject*> Entries() const;

    int chapterId = 0;
    std::string stageLevel;
    std::string stageName;
    engine::Ref<engine::GameObject> leftArrow;
    engine::Ref<engine::GameObject> RightArrow;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Image> routeProgress;
    std::array<std::string, 2> routeProgressImages;  // open route, locked route
    engine::Ref<engine::GameObject> stageObjectsParent;
    engine::Ref<LevelMapManager> levelMap;  // keeps the scroll place before a game
    int unlockedStatus = 1;                 // the running status of the walk
};

class LevelStageObject : public engine::Component {
public:
    enum class Status { Playable = 1, NotYetReachable = 2, Locked = 3 };

    static constexpr engine::Colour NotYetReachableInk = ui::theme::hue::Iron;
    static constexpr engine::Colour LockedInk = ui::theme::hue::Soot;

    // Keeps and shows one mission, and adds it to the running game's question lists.
    void SetStageValues(int stageChapterId, int questionId, int status, int starCount,
                        const std::string& number, const nlohmann::json& info, const std::string& mapChecksum,
                        bool showTutorial);
    // The tap (see LevelMapManager::OnEntryTapped for the order of the three steps).
    void SetStageLevel();

    int chapterId = 0;
    int stageId = 0;  // the question id
    int stageStatus = 0;
    int numberOfStars = 0;
    std::string stageNumber;
    std::string checksum;
    bool isShowTutorial = false;
    engine::Ref<engine::GameObject> rocketShip;
    engine::Ref<engine::Image> stageImage;
    engine::Ref<engine::Button> stageButton;  // on the image
    engine::Ref<ui::TextLabel> stageNumberText;
    engine::Ref<engine::GameObject> lockImage;
    std::array<std::string, 3> stageStatusSprites;  // by status 1, 2, 3
    std::vector<engine::Ref<engine::GameObject>> stars;
    PartnerMaps::StageInfo stageInfo;
    engine::Ref<LevelMapManager> levelMap;  // shows the dialogs and keeps the scroll place
};

}  // namespace tw::screens
