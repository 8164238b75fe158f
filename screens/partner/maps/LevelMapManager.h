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
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class Image;
class ScrollRect;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::screens {

class EntireStageObject;
class LevelMapPaging;
class LevelStageObject;

}  // namespace tw::screens
namespace tw::ui {
class ScrollRectSnap;
}  // namespace tw::ui

namespace tw::screens {

class LevelMapManager : public engine::Component {
public:
    static constexpr std::size_t PageTextCount = 7;
    static constexpr engine::SceneInstance<LevelMapManager> instance{};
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

    engine::Ref<engine::GameObject> stageDescriptionPanel;
    engine::Ref<engine::GameObject> stageDescriptionPanelSmall;
    engine::Ref<ui::TextLabel> descriptionObjective;       // large panel
    engine::Ref<ui::TextLabel> descriptionText;            // large panel, the first caption
    engine::Ref<engine::Image> descriptionImage;           // large panel, the first picture
    engine::Ref<ui::TextLabel> descriptionObjectiveSmall;  // small panel
    engine::Ref<ui::TextLabel> descriptionTextSmall;       // small panel, the first caption
    engine::Ref<ui::ScrollRectSnap> scrollRectSnap;
    engine::Ref<engine::Image> userGenderImage;
    std::string femaleAstronautSprite;
    engine::Ref<ui::TextLabel> usernameText;
    engine::Ref<engine::GameObject> stageParent;
    std::array<engine::Ref<engine::ScrollRect>, 2> levelScrollRect;  // level key 1, any other
    engine::Ref<engine::GameObject> levelOneStageContainer;
    engine::Ref<engine::GameObject> levelTwoStageContainer;
    engine::Ref<engine::GameObject> generalErrorMessage;
    engine::Ref<engine::GameObject> loadingImage;
    engine::Ref<LevelMapPaging> levelMapPaging;
    engine::Ref<engine::GameObject> lockedDialog;
    std::vector<engine::Ref<ui::TextLabel>> localizedLabels;  // label 0: the locked dialog's text
    engine::Ref<LevelStageObject> lastStageObject;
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
    void FitSnapping(ui::ScrollRectSnap& snap, int stageCount) const;

    std::array<std::string, PageTextCount> stageNumTexts;
    std::array<std::string, PageTextCount> stageNameTexts;
    int levelKey = 1;
    ui::LanguageListener languageListener;
};

}  // namespace tw::screens
