/*
 * Fills a page of the map from a stage's JSON and handles taps on its missions. SetStageDetail
 * walks the questions in order, carries one running status from each to the next, and hands every
 * shown entry its values through SetStageValues. A tap in SetStageLevel starts the game, opens a
 * refusal dialog, or stores the choice in AccountStore and GameDataCtx and opens the description
 * panel. StartGame passes no mission along, so the choice has to be stored before it is called.
 */
#include "screens/partner/maps/StageMapObjects.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/json/JsonRead.h"
#include "screens/partner/maps/LevelMapManager.h"
#include "screens/partner/maps/MapTutorialHooks.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using engine::Ref;
using Status = LevelStageObject::Status;

namespace {

void SetActive(const Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

// A null map skips only the saving of the scroll place; otherwise that is saved before the scene
// load is asked for.
void StartSinglePlayerGame(LevelMapManager* map) {
    PartnerMaps::ShowLoadingScreen();
    if (map != nullptr) map->SaveScrollValue();
    core::GameDataCtx::Current().isDeveloperMode = false;
    core::GameManager::LoadGameScene(core::GameDataCtx::InGameGameMode::Single);
}

}  // namespace

std::vector<LevelStageObject*> EntireStageObject::Entries() const {
    std::vector<LevelStageObject*> entries;
    if (engine::GameObject* parent = stageObjectsParent.Get()) {
        for (engine::GameObject* child : parent->Children()) {
            // Children without a LevelStageObject are passed over, so an index into the result
            // counts entries and not children.
            if (auto* entry = child->GetComponent<LevelStageObject>()) entries.push_back(entry);
        }
    }
    return entries;
}

void EntireStageObject::SetStageDetail(int stageChapterId, int pageIndex, int pageCount,
                                       const std::string& numberText, const std::string& nameText,
                                       bool unlocked, const nlohmann::json& questions) {
    chapterId = stageChapterId;
    stageLevel = numberText;
    stageName = nameText;
    unlockedStatus = static_cast<int>(Status::Playable);
    // A single page loses both arrows, since index 0 is then also pageCount - 1.
    if (pageIndex == 0) SetActive(leftArrow, false);
    if (pageIndex == pageCount - 1) SetActive(RightArrow, false);
    if (engine::Image* route = routeProgress.Get()) route->sprite = routeProgressImages[unlocked ? 0 : 1];
    if (!unlocked) unlockedStatus = static_cast<int>(Status::Locked);
    const std::vector<LevelStageObject*> entries = Entries();
    // Anything but a JSON array counts as no questions, and the loop at the end then hides every
    // entry.
    const std::size_t shown = questions.is_array() ? std::min(questions.size(), entries.size()) : 0;
    for (std::size_t j = 0; j < shown; ++j) {
        const nlohmann::json& question = questions[j];
        // The status carries over between questions. Completed, completed, open with
        // nextActiveLevel, open gives 1, 1, 1, 2: the third drops to 2, and nextActiveLevel, read
        // second, lifts it back to 1. A completed question alone does not raise a 2. A locked page
        // skips the walk and gives each entry 3.
        if (unlockedStatus != static_cast<int>(Status::Locked)) {
            if (!tw::json::ReadBool(question, "completed"))
                unlockedStatus = static_cast<int>(Status::NotYetReachable);
            if (tw::json::ReadBool(question, "nextActiveLevel"))
                unlockedStatus = static_cast<int>(Status::Playable);
        }
        entries[j]->SetStageValues(chapterId, tw::json::ReadInt(question, "question_id"), unlockedStatus,
                                   tw::json::ReadInt(question, "userStarsCollected"),
                                   tw::json::ReadString(question, "name"), tw::json::Member(question, "info"),
                                   tw::json::ReadString(question, "checksum"),
                                   tw::json::ReadBool(question, "showTutorial"));
    }
    for (std::size_t j = shown; j < entries.size(); ++j) entries[j]->Owner().SetActive(false);
}

void EntireStageObject::StartGame() { StartSinglePlayerGame(levelMap.Get()); }

void LevelStageObject::SetStageValues(int stageChapterId, int questionId, int status, int starCount,
                                      const std::string& number, const nlohmann::json& info,
                                      const std::string& mapChecksum, bool showTutorial) {
    chapterId = stageChapterId;
    stageId = questionId;
    stageStatus = status;
    numberOfStars = starCount;
    stageNumber = number;
    checksum = mapChecksum;
    isShowTutorial = showTutorial;
    core::GameDataCtx& ctx = core::GameDataCtx::Current();
    // Each entry ends in a comma: questions 12 and 13 add "12,13,". Both lists grow in the same
    // order, so the nth id belongs to the nth number.
    ctx.stageIds += std::to_string(questionId) + ",";
    ctx.stageNums += number + ",";

    // Statuses 1 to 3 become indexes 0 to 2; the clamp keeps any other value inside the sprite
    // array.
    const int index = std::clamp(status, 1, 3) - 1;
    if (engine::Image* image = stageImage.Get())
        image->sprite = stageStatusSprites[static_cast<std::size_t>(index)];
    engine::Button* button = stageButton.Get();
    ui::TextLabel* numberLabel = stageNumberText.Get();
    if (button) {
        button->transition = status == static_cast<int>(Status::Playable)
                                 ? engine::Button::Transition::ColourTint
                                 : engine::Button::Transition::None;
        // A locked mission stays tappable so that SetStageLevel can explain the lock; only status
        // 2 turns the button off.
        button->SetInteractable(status != static_cast<int>(Status::NotYetReachable));
    }
    if (numberLabel && status == static_cast<int>(Status::NotYetReachable))
        numberLabel->SetColour(NotYetReachableInk);
    if (numberLabel && status == static_cast<int>(Status::Locked)) numberLabel->SetColour(LockedInk);
    SetActive(lockImage, status == static_cast<int>(Status::Locked));
    for (std::size_t i = 0; i < stars.size(); ++i) SetActive(stars[i], static_cast<int>(i) < starCount);
    stageInfo = PartnerMaps::StageInfo::Read(info);
    if (numberLabel) numberLabel->SetText(number);
    Owner().SetActive(true);
}

void LevelStageObject::SetStageLevel() {
    LevelMapManager* map = levelMap.Get();
    // Comes before the status checks: while this entry's rocket is active, a tap starts the game
    // with the choice already stored, and nothing below runs.
    if (const engine::GameObject* rocket = rocketShip.Get(); rocket && rocket->ActiveSelf()) {
        StartSinglePlayerGame(map);
        return;
    }
    if (stageStatus == static_cast<int>(Status::Locked)) {
        if (map) map->OpenLockedDialog(ui::LanguageManager::Instance()->GetWord("LOCKED_DIALOG_TEXT"));
        return;
    }
    if (stageStatus == static_cast<int>(Status::NotYetReachable)) {
        if (map) map->OpenLockedDialog(ui::LanguageManager::Instance()->GetWord("COMPLETE_PREV_MISSION"));
        return;
    }
    if (account::AccountStore::TutorialState() == 1 && MapTutorialHooks::Hooks().setTutorialArrowActive) {
        MapTutorialHooks::Hooks().setTutorialArrowActive(false);
    }
    account::AccountStore::SetChosenChapterId(chapterId);
    account::AccountStore::SetChosenStageNum(std::atoi(stageNumber.c_str()));
    account::AccountStore::SetChosenStageId(stageId);
    // A single-player choice replaces what an earlier room left in AccountStore: the player number
    // goes to 0 and the room id to the text "null".
    account::AccountStore::SetPlayerNumber(0);
    account::AccountStore::SetRoomId("null");
    core::GameDataCtx& ctx = core::GameDataCtx::Current();
    ctx.isSinglePlayer = true;
    ctx.chosenChecksum = checksum;
    ctx.isShowTutorial = isShowTutorial;
    if (map) map->OpenDescriptionPanel(stageInfo);
}

}  // namespace tw::screens
