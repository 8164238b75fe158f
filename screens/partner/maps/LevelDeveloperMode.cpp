/*
 * Lists the questions the server returns for a level and stage filter, and starts a game from the
 * one tapped. FilterLevelList turns the dropdown positions into filter texts, DeveloperMode opens
 * the panel and sends the request, and ShowQuestions replaces the old buttons with one for each
 * usable record. A button keeps its question id, which GoToGame stores together with the game
 * flags before it loads the game. Start clears isDeveloperMode, and GoToGame sets it.
 */
#include "screens/partner/maps/LevelDeveloperMode.h"

#include <nlohmann/json.hpp>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/RecordCodec.h"
#include "core/util/GameUtil.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/json/JsonRead.h"
#include "screens/partner/maps/MapReplies.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

template <std::size_t N>
std::string FilterAt(const std::array<const char*, N>& filters, const engine::Ref<engine::Dropdown>& list) {
    const engine::Dropdown* dropdown = list.Get();
    // A missing dropdown counts as position 0 and so picks the first filter. A position outside
    // the array gives an empty text: with three filters, both -1 and 3 do.
    const int index = dropdown ? dropdown->Value() : 0;
    return index >= 0 && static_cast<std::size_t>(index) < N ? filters[static_cast<std::size_t>(index)] : "";
}

}  // namespace

void LevelDeveloperMode::Start() { core::GameDataCtx::Current().isDeveloperMode = false; }

void LevelDeveloperMode::FilterLevelList() {
    DeveloperMode(FilterAt(levelArray, levelDropdown), FilterAt(stageArray, stageDropdown));
}

void LevelDeveloperMode::CloseDeveloperMode() {
    if (engine::GameObject* panel = allLevelsList.Get()) panel->SetActive(false);
}

void LevelDeveloperMode::DeveloperMode(const std::string& levelFilter, const std::string& stageFilter) {
    // Opened before the reply is in, so buttons from an earlier request stay visible until
    // ShowQuestions replaces them, or for good if the request fails.
    if (engine::GameObject* panel = allLevelsList.Get()) panel->SetActive(true);
    auto* facade = Tamblewood::Networking::APICallHandler::Instance();
    if (!facade) return;
    // The converter asks the HTTP front for the developer credential with this one request.
    engine::Ref<LevelDeveloperMode> handle(this);
    facade->GetAllQuestions(
        levelFilter, stageFilter,
        [handle](const Tamblewood::Networking::ServerResponse& reply) {
            LevelDeveloperMode* live = handle.Get();
            if (!live || !reply.serverResponseCode) return;
            // With exceptions turned off, malformed text gives a discarded value and does not
            // throw inside the callback.
            const nlohmann::json body = nlohmann::json::parse(*reply.serverResponseCode, nullptr, false);
            live->ShowQuestions(body);
        },
        [](const Tamblewood::Networking::ErrorResponse&) { engine::Console::Warning("Server error"); });
}

void LevelDeveloperMode::ShowQuestions(const nlohmann::json& body) {
    engine::GameObject* parent = buttonParent.Get();
    const nlohmann::json& result = tw::json::Member(body, "result");
    // Checked before the old buttons are destroyed, so an unusable reply leaves the list as it
    // was. If the result is an object, the loop visits its values and ignores the keys.
    if (!parent || !(result.is_array() || result.is_object())) return;
    Tamblewood::Core::GameUtil::DestroyChildren(*parent);
    for (const nlohmann::json& member : result) {
        if (!member.is_object() || !levelButton) continue;
        // Made anew for each record, so a field missing from one cannot keep the value of the
        // record before it.
        Level level;
        Tamblewood::Core::RecordCodec::Read(member, Tamblewood::Core::RecordFields::Of(level));
        LevelDeveloperButton& button = levelButton(*parent);
        button.Owner().GetTransform().SetLocalScale({1, 1, 1});
        button.Owner().SetActive(true);
        button.SetButtonData(level.id, level.filename_ref);
    }
}

void LevelDeveloperButton::SetButtonData(int id, const std::string& name) {
    questionId = id;
    questionName = name;
    if (ui::TextLabel* text = label.Get()) text->SetText(name);
}

void LevelDeveloperButton::GoToGame() {
    core::GameDataCtx& ctx = core::GameDataCtx::Current();
    // The limit itself still counts as single player; the next id up does not. This changes only
    // the flag, as the load below asks for the Single mode either way.
    ctx.isSinglePlayer = questionId <= LevelDeveloperMode::LastSinglePlayerQuestionId;
    account::AccountStore::SetChosenStageId(questionId);
    account::AccountStore::SetChosenStageNum(0);
    PartnerMaps::ShowLoadingScreen();
    // Has to be set before the load, so that the game scene starts with the flag already on.
    ctx.isDeveloperMode = true;
    core::GameManager::LoadGameScene(core::GameDataCtx::InGameGameMode::Single);
}

}  // namespace tw::screens
