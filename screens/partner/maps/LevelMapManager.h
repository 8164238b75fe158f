// The partner edition's stage map ("StageMap"): the stages of the chosen level as pages of a
// horizontal scroll view, each a route of mission entries; the player's astronaut and name; the
// locked dialog; the description panels whose play button starts a single-player game; the way
// back to the level map. The choice of a mission is handed to the game through the account store
// and GameDataCtx. A scene component built by PartnerMapScenes; main thread only.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"
#include "screens/partner/maps/MapReplies.h"
#include "screens/partner/maps/MapTutorialHooks.h"

namespace tw::engine {
class GameObject;
class Image;
class ScrollRect;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
class EntireStageObject;
class LevelMapPaging;
class LevelStageObject;
class ScrollRectSnap;

class LevelMapManager : public tw::engine::Component {
public:
    static constexpr std::size_t PageTextCount = 7;
    static constexpr tw::engine::SceneInstance<LevelMapManager> instance{};
    static LevelMapManager* Instance() { return instance.Get(); }

    // Requests the chosen level's stage list: at start, by the try-again button and after a
    // language change (which sets updateStageLanguage first).
    void GetStageLevels();
    // The stage list reply "result": fills the pages, the question lists and the page texts.
    void ShowStages(const nlohmann::json& stages);

    void TryAgainButton();
    void BackButton();
    void OpenLockedDialog(const std::string& message);
    void CloseLockedDialog();
    void OpenDescriptionPanel(const PartnerMaps::StageInfo& info);
    void CloseDescriptionPanel();
    // The description panel's play button.
    void GoToGame();
    void SaveScrollValue();
    void NextPage();
    void PrevPage();
    // Only the start button of the page holding the entry takes taps.
    void ActivateStartButton(LevelStageObject& entry);
    // Hides the marker of the entry tapped before and remembers this one.
    void UpdateLastStageButton(LevelStageObject& entry);
    // A tap on an entry: its start button, the entry's own step, then the marker moves to it
    // (shown only on a playable entry, so that a second tap on it starts the game).
    void OnEntryTapped(LevelStageObject& entry);

    const std::array<std::string, PageTextCount>& GetStageNumTexts() const { return stageNumTexts; }
    const std::array<std::string, PageTextCount>& GetStageNameTexts() const { return stageNameTexts; }
    // Every page of the chosen container, in order.
    std::vector<EntireStageObject*> Pages() const;
    // Whether the description panel (either size) shows.
    bool IsDescriptionPanelShown() const;
    int LevelKey() const { return levelKey; }

    tw::engine::Ref<tw::engine::GameObject> stageDescriptionPanel;
    tw::engine::Ref<tw::engine::GameObject> stageDescriptionPanelSmall;
    tw::engine::Ref<tw::ui::TextLabel> descriptionObjective;       // large panel
    tw::engine::Ref<tw::ui::TextLabel> descriptionText;            // large panel, the first caption
    tw::engine::Ref<tw::engine::Image> descriptionImage;           // large panel, the first picture
    tw::engine::Ref<tw::ui::TextLabel> descriptionObjectiveSmall;  // small panel
    tw::engine::Ref<tw::ui::TextLabel> descriptionTextSmall;       // small panel, the first caption
    tw::engine::Ref<ScrollRectSnap> scrollRectSnap;
    tw::engine::Ref<tw::engine::Image> userGenderImage;
    std::string femaleAstronautSprite;
    tw::engine::Ref<tw::ui::TextLabel> usernameText;
    tw::engine::Ref<tw::engine::GameObject> stageParent;
    std::array<tw::engine::Ref<tw::engine::ScrollRect>, 2> levelScrollRect;  // level key 1, any other
    tw::engine::Ref<tw::engine::GameObject> levelOneStageContainer;
    tw::engine::Ref<tw::engine::GameObject> levelTwoStageContainer;
    tw::engine::Ref<tw::engine::GameObject> generalErrorMessage;
    tw::engine::Ref<tw::engine::GameObject> loadingImage;
    tw::engine::Ref<LevelMapPaging> levelMapPaging;
    tw::engine::Ref<tw::engine::GameObject> lockedDialog;
    std::vector<tw::engine::Ref<tw::ui::TextLabel>> localizedLabels;  // label 0: the locked dialog's text
    tw::engine::Ref<LevelStageObject> lastStageObject;
    MapTutorialHooks::StageMapHints tutorialHints;  // for the introduction of the first visit
    bool updateStageLanguage = false;
    bool isTutorialStarted = false;

protected:
    void Awake() override { instance.Set(*this); }
    void Start() override;
    void OnDestroy() override;

private:
    void ShowGeneralError();
    void RefreshLabels();
    void ReopenAfterGame();
    void FitSnapping(ScrollRectSnap& snap, int stageCount) const;

    std::array<std::string, PageTextCount> stageNumTexts;
    std::array<std::string, PageTextCount> stageNameTexts;
    int levelKey = 1;
    int languageListener = 0;
};
