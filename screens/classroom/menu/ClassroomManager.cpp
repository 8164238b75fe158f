/*
 * Prepares the classroom menu and handles its buttons. Start sets the code address, sound and
 * language, then hands over to the shipped-data step; the menu counts as ready only when that step
 * calls back. The callback removes the loading screen and shows the demo gate unless the shared
 * game context already marks it as passed. That flag is the state the gate's login, logout and
 * start-up have in common. The other buttons either load a scene behind the loading screen or open
 * a panel in this one.
 */
#include "screens/classroom/menu/ClassroomManager.h"

#include <filesystem>

#include "core/DeploymentSettings.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/GameUtil.h"
#include "net/StreamingAssetsHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/InputField.h"
#include "screens/classroom/menu/ClassroomMenuLabels.h"
#include "ui/BackgroundSoundManager.h"
#include "ui/LanguageManager.h"
#include "ui/SoundManager.h"

namespace tw::screens {

using Tamblewood::Core::DeploymentSettings;
using Tamblewood::Core::FrameworkConstant;
using Scene = core::SceneMapping::Scene;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

// A missing field reads as empty text, which can never match because the expected values are never
// empty.
std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* live = field.Get();
    return live ? live->GetText() : std::string();
}

// Files directly inside the temporary folder; its folders stay.
void DeleteTemporaryFiles() {
    // Opening or stepping through the folder reports through `error`, so a missing folder simply
    // ends the loop. Removals use their own code, so one file that cannot be deleted does not stop
    // the rest.
    std::error_code error;
    const std::filesystem::path folder = FrameworkConstant::LocalTempFolderPath();
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code removal;
        if (it->is_regular_file(removal)) std::filesystem::remove(it->path(), removal);
    }
}

}  // namespace

// Reads the settings on each call and gives a value only when both entries exist and are not
// empty.
std::optional<ClassroomManager::ZorvLogin> ClassroomManager::ZorvLoginSettings() {
    const DeploymentSettings settings = DeploymentSettings::Load();
    std::optional<std::string> username = settings.Find(DeploymentSettings::Key::ZorvLoginUsername);
    std::optional<std::string> password = settings.Find(DeploymentSettings::Key::ZorvLoginPassword);
    if (!username || !password || username->empty() || password->empty()) return std::nullopt;
    return ZorvLogin{std::move(*username), std::move(*password)};
}

void ClassroomManager::Start() {
    core::GameDataCtx& ctx = core::GameDataCtx::Current();
    const DeploymentSettings settings = DeploymentSettings::Load();
    // Only the Prod environment takes the production address; every other one takes the
    // development address.
    ctx.CreativeSpaceQRCodeBaseURL =
        settings.Get(core::GameConfig::Environment() == core::GameConfigEnum::Environment::Prod
                         ? DeploymentSettings::Key::CreativeSpaceQrCodeProd
                         : DeploymentSettings::Key::CreativeSpaceQrCodeDev);
    if (ui::SoundManager* sound = ui::SoundManager::Instance()) sound->StartSoundManager();
    if (ui::BackgroundSoundManager* music = ui::BackgroundSoundManager::Instance())
        music->StartBackgroundSoundManager();
    // The menu is always in English; its labels follow the change.
    if (ui::LanguageManager* language = ui::LanguageManager::Instance())
        language->SetLang(core::LangType::English);
    HandleStreamingAssetsAction();
}

void ClassroomManager::HandleStreamingAssetsAction() {
    // Old files go before the handler starts, so the clearing cannot touch anything it writes.
    DeleteTemporaryFiles();
    auto& handler = Owner().AddComponent<Tamblewood::Networking::StreamingAssetsHandler>();
    handler.HandleStreamingAssets(engine::WeakCallback(*this, &ClassroomManager::AfterHandleStreamingAssets));
}

void ClassroomManager::AfterHandleStreamingAssets(bool isSuccess) {
    // A failure is logged but does not hold the menu back: the loading screen still goes and
    // isReady is still set.
    if (!isSuccess)
        TWLOG_Important("ClassroomManager: the shipped data could not be prepared.", Category::System);
    SetActive(loadingScreen, false);
    SetActive(zorvLoginPanelObj, !core::GameDataCtx::Current().CRIsZorvLogin);
    isReady = true;
}

void ClassroomManager::LoadScene(int scene) {
    // Covers the menu first, so it is hidden while the next scene loads.
    SetActive(loadingScreen, true);
    if (auto* gameUtil = Tamblewood::Core::GameUtil::Instance())
        gameUtil->LoadScene(static_cast<Scene>(scene));
}

void ClassroomManager::OnInteractiveClassroomBtnClick() {
    PlayClassroomConfirmSound();
    // Set before the load, so the flag is already in the shared context when the lessons scene
    // starts.
    core::GameDataCtx::Current().isILNeedToCallApi = true;
    LoadScene(static_cast<int>(Scene::InteractiveLessons));
}

void ClassroomManager::OnCollaborationLessonsBtnClick() {
    PlayClassroomConfirmSound();
    SetActive(collabQuestionSelectPanel, true);
}

void ClassroomManager::OnCreativeSpaceBtnClick() {
    PlayClassroomConfirmSound();
    LoadScene(static_cast<int>(Scene::ClassroomSelectLevel));
}

void ClassroomManager::OnAssignmentBtnClick() {
    PlayClassroomConfirmSound();
    if (CRAssignmentPanelManager* panel = cRAssignmentPanelManager.Get()) panel->Show();
}

// Exact, case-sensitive comparisons; an empty or unset value never passes.
void ClassroomManager::OnZORVLoginBtnClick() {
    // Hides the warning of the last attempt, so that after a new failure it reflects this one.
    SetActive(zorvLoginWarnTextObj, false);
    const std::optional<ZorvLogin> expected = ZorvLoginSettings();
    if (!expected) {
        TWLOG_Important("ClassroomManager: the demo gate has no user name and password in the settings.",
                        Category::System);
    }
    // `expected` is tested first because the comparisons after it read its contents. Missing
    // settings and wrong input show the same warning; only the log tells them apart.
    if (!expected || TextOf(zorvLoginUsernameInputField) != expected->username ||
        TextOf(zorvLoginPasswordInputField) != expected->password) {
        SetActive(zorvLoginWarnTextObj, true);
        return;
    }
    core::GameDataCtx::Current().CRIsZorvLogin = true;
    SetActive(zorvLoginPanelObj, false);
    // Emptied so that the typed name and password are not still there when a logout brings the
    // panel back. The loop goes over pointers, which avoids copying the references.
    for (const auto* field : {&zorvLoginUsernameInputField, &zorvLoginPasswordInputField}) {
        if (engine::InputField* live = field->Get()) live->SetText("");
    }
}

void ClassroomManager::OnZORVLogoutBtnClick() {
    // Only the gate's own flag is reset; the account token and name are not touched.
    core::GameDataCtx::Current().CRIsZorvLogin = false;
    SetActive(zorvLoginPanelObj, true);
}

}  // namespace tw::screens
