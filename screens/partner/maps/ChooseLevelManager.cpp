/*
 * Turns the level list reply into planet entries and leads from a tapped entry to the next scene.
 * Start requests the list; a good reply goes to ShowLevels, which builds the entries the first
 * time and only changes their texts later, and a failed one shows an error object that
 * TryAgainButton hides before asking again. Each LevelObject looks for its own picture on disk,
 * and otherwise starts a download and checks once a second until the file can be shown. The choice
 * is written to AccountStore before the next scene is requested.
 */
#include "screens/partner/maps/ChooseLevelManager.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/util/GameUtil.h"
#include "net/APICallHandler.h"
#include "net/DownloadManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Image.h"
#include "platform/json/JsonRead.h"
#include "screens/partner/maps/MapReplies.h"
#include "screens/partner/maps/MapTutorialHooks.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using engine::Ref;
using Tamblewood::Networking::DownloadManager;

namespace {

void SetText(const Ref<ui::TextLabel>& label, const std::string& text) {
    if (ui::TextLabel* live = label.Get()) live->SetText(text);
}

// "collectedStars" and "totalStars" come as texts or numbers.
std::string StarText(const nlohmann::json& level, std::string_view key) {
    // A value that cannot be read as text counts as "0", so a level with neither member shows
    // "0/0".
    return tw::json::AsString(tw::json::Member(level, key)).value_or("0");
}

}  // namespace

void ChooseLevelManager::Start() {
    // Cleared before the request, so a scroll position left by an earlier stage map is not carried
    // into the next one.
    core::GameDataCtx::Current().stagePageScrollValue = 0;
    GetAllLevels();
}

void ChooseLevelManager::GetAllLevels() {
    // The callbacks hold this handle and not a bare pointer, because the reply can arrive after
    // the scene has been unloaded. The predicate lets the request find out whether the component
    // still exists.
    Ref<ChooseLevelManager> handle(this);
    PartnerMaps::RequestList(
        &Tamblewood::Networking::APICallHandler::GetLevelList, [handle] { return handle.Get() != nullptr; },
        engine::WeakCallback(handle, &ChooseLevelManager::ShowLevels),
        engine::WeakCallback(handle, &ChooseLevelManager::ShowGeneralError));
}

void ChooseLevelManager::ShowGeneralError() {
    if (engine::GameObject* message = generalErrorMessage.Get()) message->SetActive(true);
}

void ChooseLevelManager::TryAgainButton() {
    // Hidden first, so the message appears again only if the new request fails too.
    if (engine::GameObject* message = generalErrorMessage.Get()) message->SetActive(false);
    GetAllLevels();
}

void ChooseLevelManager::ShowLevels(const nlohmann::json& levels) {
    engine::GameObject* parent = levelsParent.Get();
    if (!parent || !levels.is_array()) return;
    // The container's children tell a first reply from a later one. An empty list leaves no
    // children, so the reply after it is again treated as the first.
    const std::vector<engine::GameObject*> shown = parent->Children();
    if (!shown.empty()) {
        // A reply after a language change names the same levels in the same order.
        for (std::size_t i = 0; i < shown.size() && i < levels.size(); ++i) {
            // Entries are matched by position, up to the shorter of the two lists: with five
            // entries and four levels, the fifth keeps its old texts. Stars and pictures stay as
            // they are, and no entries are added.
            if (auto* entry = shown[i]->GetComponent<LevelObject>()) {
                entry->SetTexts(tw::json::ReadString(levels[i], "levelName"),
                                tw::json::ReadString(levels[i], "levelNickname"));
            }
        }
        return;
    }
    // Shown first: an entry fetching its picture runs its retries on itself.
    if (engine::GameObject* canvas = chooseLevelCanvas.Get()) canvas->SetActive(true);
    int key = 0;
    for (const nlohmann::json& level : levels) {
        if (!levelEntryTemplate) break;
        LevelObject& entry = levelEntryTemplate(*parent);
        // The key is raised before use, so the first level gets 1.
        entry.SetLevel(++key, tw::json::ReadInt(level, "id"), tw::json::ReadString(level, "levelName"),
                       tw::json::ReadString(level, "levelNickname"),
                       StarText(level, "collectedStars") + "/" + StarText(level, "totalStars"),
                       tw::json::ReadString(level, "imagePath"));
    }
    PartnerMaps::HideLoadingScreen();
    // Reached only after a first build, since the re-text path has returned above, so a language
    // change does not open the welcome panel again. The hook is tested because calling an empty
    // std::function throws.
    if (account::AccountStore::TutorialState() == 0 && MapTutorialHooks::Hooks().openTutorialPanel) {
        MapTutorialHooks::Hooks().openTutorialPanel(ui::LanguageManager::Instance()->GetWord(
            "WELCOME_ABOARD", {account::AccountStore::DisplayName()}));
    }
}

void LevelObject::SetLevel(int key, int id, const std::string& number, const std::string& name,
                           const std::string& stars, const std::string& path) {
    levelKey = key;
    levelId = id;
    // Must be set before TryShowPicture, which reads the path from this field.
    imagePath = path;
    SetTexts(number, name);
    SetText(numberOfStars, stars);
    if (TryShowPicture()) return;
    // A path that is refused here would be refused on every retry, so returning now avoids a
    // routine that could never finish.
    if (!DownloadManager::GetLocalImagePath(imagePath)) {
        engine::Console::Warning("LevelObject.SetLevel: level " + std::to_string(levelId) +
                                 " names a picture outside the images folder; it shows none.");
        return;
    }
    if (DownloadManager* downloads = DownloadManager::Instance()) downloads->DownloadImage(imagePath);
    // Started even when there is no download manager, so the picture still shows if the file turns
    // up some other way.
    retry = StartRoutine(RetryPicture());
}

void LevelObject::SetTexts(const std::string& number, const std::string& name) {
    SetText(levelNumber, number);
    SetText(levelName, name);
}

bool LevelObject::TryShowPicture() {
    if (isPictureShown) return true;
    const std::optional<std::string> file = DownloadManager::GetLocalImagePath(imagePath);
    // The checks run from cheap to costly: an accepted path, an existing file, then an image that
    // loads. A file that is only partly written fails the last one and is tried again a second
    // later.
    if (!file || !std::filesystem::exists(*file) || !DownloadManager::GetImageByPath(*file)) return false;
    if (engine::Image* image = levelImage.Get()) {
        image->sprite = Tamblewood::Core::GameUtil::DataFolderPictureName(*file);
        image->colour = {1, 1, 1, 1};
    }
    // Set even when levelImage is gone, which ends the retry loop instead of polling for a picture
    // with nowhere to go.
    isPictureShown = true;
    return true;
}

engine::Routine LevelObject::RetryPicture() {
    while (!isPictureShown) {
        // Waits before trying, because SetLevel has just made an attempt. There is no limit on the
        // number of tries.
        co_await engine::WaitSeconds{1.0};
        TryShowPicture();
    }
}

void LevelObject::SelectLevel() {
    // Both values are stored before the load is requested, so the stage map finds the new choice
    // when it starts.
    account::AccountStore::SetChosenLevelKey(levelKey);
    account::AccountStore::SetChosenLevelId(levelId);
    PartnerMaps::ShowLoadingScreen();
    if (auto* util = Tamblewood::Core::GameUtil::Instance())
        util->LoadScene(core::SceneMapping::Scene::StageMap);
}

void LevelMapButton::GoToGame() {
    // The account store keeps the planet's name as the chosen level's name.
    if (ui::TextLabel* label = caption.Get()) account::AccountStore::SetChosenLevelName(label->Value());
    core::GameDataCtx::Current().isSinglePlayer = true;
    account::AccountStore::SetPlayerNumber(0);
    core::GameManager::LoadGameScene(core::GameDataCtx::InGameGameMode::Single);
}

}  // namespace tw::screens
