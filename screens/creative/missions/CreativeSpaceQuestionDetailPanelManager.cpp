/*
 * Shows one mission and leads from it into play. ShowSelectToPlayUI and ShowAfterCreatePlayUI
 * store the link, the optional creation texts and the record, then Open draws them through the
 * view. Whether `createInfos` holds a value is the switch between the two layouts, and it is kept
 * so that a language change redraws the same one. Play downloads the question and writes it to a
 * cache file, and only after that succeeds does it note the mission in GameDataCtx and load the
 * game scene. ReadCachedQuestion is the way back from that file and again insists on a suggested
 * answer.
 */
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "account/AccountRequests.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Image.h"
#include "platform/json/JsonParse.h"
#include "platform/qrcode/QrPicture.h"
#include "screens/creative/missions/MissionLabels.h"
#include "screens/creative/missions/MissionLinks.h"
#include "ui/AudioManager.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/TruncateTextController.h"
#include "world/LCMapDataInfo.h"

namespace tw::screens {

using MissionLabels::SetLabel;
using MissionLabels::SetShown;
using MissionLabels::Word;
using Tamblewood::Core::GameUtil;
using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
using Tamblewood::UI::AlertPopup::AlertPopupDetails;
using Style = Tamblewood::UI::StandardUI::StandardUIEnum::StandardButtonStyle;

namespace {

// The none, singular and plural lines of a count.
std::string CountLine(int count, std::string_view noneKey, std::string_view singularKey,
                      std::string_view pluralKey) {
    // Zero and negative counts take the line without a number. A count of 1 takes the singular key
    // and 2 the plural one, both with the number as parameter.
    if (count <= 0) return Word(noneKey);
    return Word(count == 1 ? singularKey : pluralKey, {std::to_string(count)});
}

void PlayConfirm() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

}  // namespace

// --- View ------------------------------------------------------------------------------------------

void CreativeSpaceQuestionDetailPanelUIManager::InitText() {
    // These texts do not depend on the record. ShowForm sets them again on each redraw, which is
    // how they follow a language change.
    SetLabel(quitBtnTxt, Word("QUIT"));
    SetLabel(playBtnTxt, Word("PLAY"));
    SetLabel(startBtnTxt, Word("START"));
    SetLabel(reachGoalTxt, Word("CS_REACH_THE_GOAL"));
    SetLabel(completedTxt, Word("CS_TIMES_COMPLETED"));
    SetLabel(bestPlayTxt, Word("CS_BEST_PLAYED"));
    SetLabel(playOnDevicesTxt, Word("CS_PLAY_ON_DEVICES"));
    SetLabel(missionNotPlayedTxt, Word("CS_MISSION_NOT_PLAYED"));
}

void CreativeSpaceQuestionDetailPanelUIManager::SetPanelBasicInfo(
    const CSQuestionDetails& record, const std::string& playLink,
    const std::optional<std::vector<std::string>>& createInfos) {
    SetLabel(uniqueIdTxt, Word("CS_MISSION_ID", {record.uniqueId}));
    // Without a list from the caller the sentence is filled with the creation time and then the
    // creator. value_or builds that fallback pair in either case, so the time is formatted even
    // when the caller's list is used.
    SetLabel(createInfoTxt,
             Word("CS_LATEST_CREATE_INFO", createInfos.value_or(std::vector<std::string>{
                                               record.GetCreatedTimeFormatedString(), record.createdBy})));
    SetLabel(crystalCountTxt, CountLine(record.crystals, "CS_NO_CRYSTAL", "CS_COLLECT_CRYSTAL_SINGULAR",
                                        "CS_COLLECT_CRYSTAL_PLURAL"));
    SetLabel(trapCountTxt,
             CountLine(record.traps, "CS_NO_TRAP", "CS_AVOID_TRAP_SINGULAR", "CS_AVOID_TRAP_PLURAL"));
    // The completion count alone picks the block, not the best player. A mission with completions
    // but no best player still shows `playInfo`, with the CS_NO_BEST_PLAY words where the time
    // would stand.
    const bool isPlayed = record.compltedCount > 0;
    SetShown(playInfo, isPlayed);
    SetShown(notPlayInfo, !isPlayed);
    if (isPlayed) {
        SetLabel(completeCountTxt, std::to_string(record.compltedCount));
        SetLabel(bestTimeTxt, record.bestPlayer.CheckIfInited()
                                  ? CSQuestionDetails::GetTimeSpendFormatedString(record.bestPlayer.timeSpend)
                                  : Word("CS_NO_BEST_PLAY"));
    }
    SetLabel(playLinkUrlTxt, playLink);
    ShowPlayLinkCode(playLink);
}

// Turns the link into a picture, registers it with the resource manager under a name and points
// the slot's image at that name. It runs on each redraw, so it has to cope with a picture that is
// already there.
void CreativeSpaceQuestionDetailPanelUIManager::ShowPlayLinkCode(const std::string& playLink) {
    engine::GameObject* slot = qrCodeRawImg.Get();
    engine::Image* image = slot ? slot->GetComponent<engine::Image>() : nullptr;
    engine::Engine* engine = engine::Engine::TryCurrent();
    // Without an image or a running engine there is nothing to draw on, and the rest of the panel
    // stays as set.
    if (!image || !engine) return;
    std::optional<engine::LivePicture> code = qrcode::MakeQrPicture(playLink);
    // Without a code (no link) the slot is hidden rather than left as an empty square.
    slot->SetActive(code.has_value());
    if (!code) return;
    // The name is made once and then reused, so a redraw replaces the picture instead of
    // registering another. An empty name also marks that nothing was registered, which OnDestroy
    // relies on.
    if (codePictureName.empty()) codePictureName = "Live/MissionPlayLink_" + std::to_string(Id().generation);
    // The name stays the same between redraws, so the rising version marks the picture as a newer
    // one.
    code->version = ++codeVersion;
    engine::ResourceManager::Get(*engine).SetLivePicture(
        codePictureName, std::make_shared<engine::LivePicture>(std::move(*code)));
    // The image refers to the picture by name, which is why the picture is registered first.
    image->sprite = codePictureName;
    image->colour = ui::theme::Untinted;
}

// Withdraws the registered picture by setting null under its name. The engine may be gone by then,
// hence TryCurrent and the check.
void CreativeSpaceQuestionDetailPanelUIManager::OnDestroy() {
    if (codePictureName.empty()) return;
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        engine::ResourceManager::Get(*engine).SetLivePicture(codePictureName, nullptr);
}

void CreativeSpaceQuestionDetailPanelUIManager::ShowSelectToPlayUI(
    const CSQuestionDetails& record, const std::string& playLink,
    const std::optional<std::vector<std::string>>& createInfos) {
    SetPanelBasicInfo(record, playLink, createInfos);
    // The same panel serves both layouts, so each of them sets all three parts and leaves nothing
    // over from the other. A button added to one needs its state set in both.
    SetShown(afterCreatedBtnsHolder, false);
    SetShown(startBtn, true);
    SetShown(closeBtn, true);
    // Comes last because it has to work on the final texts and on the parts now shown.
    ui::TruncateTextController::TruncateText(Owner());
}

void CreativeSpaceQuestionDetailPanelUIManager::ShowAfterCreatePlayUI(const CSQuestionDetails& record,
                                                                      const std::string& playLink) {
    SetPanelBasicInfo(record, playLink, std::nullopt);
    // This layout has no close button; the buttons in `afterCreatedBtnsHolder` take the place of
    // start and close.
    SetShown(closeBtn, false);
    SetShown(afterCreatedBtnsHolder, true);
    SetShown(startBtn, false);
    ui::TruncateTextController::TruncateText(Owner());
}

// --- Logic -----------------------------------------------------------------------------------------

void CreativeSpaceQuestionDetailPanelManager::Open(const CSQuestionDetails& record) {
    // Kept as a copy, since language redraws, the download request and its callback use it after
    // the caller's record may be gone.
    showingQuestionDetails = record;
    Owner().SetActive(true);
    // An earlier play or quit may have left the buttons disabled, so each opening starts with them
    // enabled and the loading screen hidden.
    SetLoadingScreenAndUIInteractability(true);
    // The helper above leaves `closeBtn` out, while OnQuitBtnClick disables it, so it is enabled
    // here on its own.
    if (auto* close = uiManager.Get() ? uiManager.Get()->closeBtn.Get() : nullptr)
        close->SetIsInteractable(true);
    // Registers once for the component; later openings keep the same listener, and ShowForm then
    // draws whichever record is current.
    if (!langListener.Listening())
        langListener.Listen(*this, &CreativeSpaceQuestionDetailPanelManager::ShowForm);
    ShowForm();
}

void CreativeSpaceQuestionDetailPanelManager::ShowForm() {
    CreativeSpaceQuestionDetailPanelUIManager* ui = uiManager.Get();
    if (!ui) return;
    ui->InitText();
    // A stored list means the mission was picked to be played; none means it was just created. The
    // second layout formats the creation time anew on each redraw.
    if (createInfos) {
        ui->ShowSelectToPlayUI(showingQuestionDetails, playLink, createInfos);
    } else {
        ui->ShowAfterCreatePlayUI(showingQuestionDetails, playLink);
    }
}

void CreativeSpaceQuestionDetailPanelManager::ShowSelectToPlayUI(const CSQuestionDetails& record,
                                                                 const std::string& link,
                                                                 const std::vector<std::string>& infos) {
    // The link and the texts must be in place before Open, which draws from them at once.
    playLink = link;
    createInfos = infos;
    Open(record);
}

void CreativeSpaceQuestionDetailPanelManager::ShowAfterCreatePlayUI(const CSQuestionDetails& record,
                                                                    const std::string& link) {
    playLink = link;
    // Without this reset, a list left from an earlier ShowSelectToPlayUI would make ShowForm pick
    // the wrong layout.
    createInfos.reset();
    Open(record);
}

// The buttons and the loading screen move together: false disables the three buttons and shows the
// screen, true does the reverse. `closeBtn` is not among them and keeps its state.
void CreativeSpaceQuestionDetailPanelManager::SetLoadingScreenAndUIInteractability(bool isInteractable) {
    if (CreativeSpaceQuestionDetailPanelUIManager* ui = uiManager.Get()) {
        for (const auto* button : {&ui->startBtn, &ui->quitBtn, &ui->playBtn}) {
            if (ui::CustomBtnBase* live = button->Get()) live->SetIsInteractable(isInteractable);
        }
    }
    SetShown(generalLoadingScreen, !isInteractable);
}

void CreativeSpaceQuestionDetailPanelManager::OnPlayBtnClick() {
    // Locks the buttons before the request goes out, so a second press does not start a second
    // download. The failure paths unlock them; on success the scene change takes over.
    SetLoadingScreenAndUIInteractability(false);
    engine::Ref<CreativeSpaceQuestionDetailPanelManager> self(this);
    account::AccountRequests::GetCreativeSpaceQuestionDetail(
        showingQuestionDetails.uniqueId,
        engine::WeakCallback(self, &CreativeSpaceQuestionDetailPanelManager::OnQuestionDownloaded),
        [self](core::AccountErrorType) {
            CreativeSpaceQuestionDetailPanelManager* live = self.Get();
            // With the panel gone, the failure passes without a log line or a popup.
            if (!live) return;
            live->TWLOG_Normal("Download question failed", Category::Network);
            core::GameManager::PopupGeneralNetworkErrorPanel(true, false, nullptr);
            live->SetLoadingScreenAndUIInteractability(true);
        });
    // Confirms the press itself, whatever becomes of the download.
    PlayConfirm();
}

void CreativeSpaceQuestionDetailPanelManager::OnQuestionDownloaded(const nlohmann::json& question) {
    const std::string& uniqueId = showingQuestionDetails.uniqueId;
    TWLOG_Trace("Question Json: " + question.dump(), Category::Network);
    // Two things make a question playable: it carries a suggested answer, and its id can name the
    // cache file.
    const bool isPlayable = world::LCMapDataInfo::CheckIfCreativeSpaceQuesitonHasSuggestedAnswer(question) &&
                            MissionLinks::IsUsableMissionId(uniqueId);
    // A question that is not playable is never written. It gets a refused status instead, so both
    // kinds of failure share the exit below.
    const tw::Status saved =
        isPlayable ? SaveQuestionJsonToCache(uniqueId, question) : tw::Status::Refused("not playable");
    if (!saved.Ok()) {
        // Only a failed write is logged here; the player sees the same popup in both cases.
        if (isPlayable)
            TWLOG_Important("The question cache was not written: " + saved.Message(), Category::System);
        ShowQuestionNotAvailablePopup();
        SetLoadingScreenAndUIInteractability(true);
        return;
    }
    core::GameDataCtx& context = core::GameDataCtx::Current();
    // The id and the mode are set before the scene is loaded, so they are in place when it starts,
    // and the file they point to has already been written.
    context.SelectedCreativeSpaceQuestionUniqueId = uniqueId;
    context.CurrentInGameGameMode = core::GameDataCtx::InGameGameMode::CreativeSpace;
    core::GameManager::LoadGameScene(core::GameDataCtx::InGameGameMode::CreativeSpace);
}

void CreativeSpaceQuestionDetailPanelManager::ShowQuestionNotAvailablePopup() {
    AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "CS_QUESTION_NOT_AVAILABLE", "CS_QUESTION_NOT_AVAILABLE_CONTENT",
        {AlertPopupButtonDetails("QUIT", Style::GeneralYellow_LC, true, true)});
    // The popup may fail to be created, and then nothing is shown; the caller unlocks the panel
    // either way.
    if (auto* popup = GameUtil::CreateAlertPopupInstance(
            details, std::string(core::GameDataConstant::LCAlertPopupType2ResourcesFileName))) {
        popup->Show();
    }
}

void CreativeSpaceQuestionDetailPanelManager::OnCloseBtnClick() {
    // The panel is only hidden. Its record and language listener stay, and the next Open reuses
    // them.
    Owner().SetActive(false);
    PlayConfirm();
}

void CreativeSpaceQuestionDetailPanelManager::OnQuitBtnClick() {
    if (CreativeSpaceQuestionDetailPanelUIManager* ui = uiManager.Get()) {
        // Here `closeBtn` is locked and `playBtn` is not, unlike in the helper above. Nothing in
        // this method unlocks them, as the scene is about to change; a later Open would.
        for (const auto* button : {&ui->startBtn, &ui->quitBtn, &ui->closeBtn}) {
            if (ui::CustomBtnBase* live = button->Get()) live->SetIsInteractable(false);
        }
    }
    if (GameUtil* util = GameUtil::Instance())
        util->LoadScene(core::SceneMapping::Scene::ClassroomSelectLevel);
    PlayConfirm();
}

// --- Question cache ----------------------------------------------------------------------------------

std::optional<std::string> CreativeSpaceQuestionDetailPanelManager::GetCreativeSpaceQuestionJsonPath(
    const std::string& uniqueId) {
    // The id becomes a file name, so it is checked before any path is built from it. Saving and
    // reading both get their path here, which keeps them on the same file and under the same rule.
    if (!MissionLinks::IsUsableMissionId(uniqueId)) return std::nullopt;
    return (std::filesystem::path(Tamblewood::Core::FrameworkConstant::PersistentDataPath()) /
            core::GameDataConstant::CacheFolderName / core::GameDataConstant::CreativeSpaceFolderName /
            core::GameDataConstant::CreatedQuestionFolderName / (uniqueId + ".json"))
        .string();
}

// Writes to a temporary file and then renames it over the target. A write that fails halfway
// therefore leaves an earlier cached question as it was.
tw::Status CreativeSpaceQuestionDetailPanelManager::SaveQuestionJsonToCache(const std::string& uniqueId,
                                                                            const nlohmann::json& json) {
    const std::optional<std::string> path = GetCreativeSpaceQuestionJsonPath(uniqueId);
    if (!path) return tw::Status::Invalid("the mission id cannot name a cache file");
    const std::filesystem::path target(*path);
    std::error_code error;
    // Folders that already exist are no error here. The overload with an error code reports
    // failure without throwing.
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) return tw::Status::Io("cannot make the question cache folder: " + error.message());
    std::filesystem::path temporary = target;
    // += extends the file name without a separator, so "x.json" becomes "x.json.tmp". It stays in
    // the target's folder, which keeps the rename within one file system.
    temporary += ".tmp";
    {
        // The block exists to close the stream before the rename, because Windows does not rename
        // a file that is still open this way. A failed open needs no test of its own, as it leaves
        // the stream in the failed state tested below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump();
        // Pushes the buffered text out before the test, so that an error such as a full disk shows
        // up there and not unnoticed at closing.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return tw::Status::Io("cannot write the question cache file");
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // remove() overwrites `error`, so the rename's own message can no longer be read after
        // this.
        std::filesystem::remove(temporary, error);
        return tw::Status::Io("cannot put the question cache file in place");
    }
    return tw::Status::Success();
}

tw::Result<nlohmann::json> CreativeSpaceQuestionDetailPanelManager::ReadCachedQuestion(
    const std::string& uniqueId) {
    const std::optional<std::string> path = GetCreativeSpaceQuestionJsonPath(uniqueId);
    if (!path)
        return tw::Result<nlohmann::json>::Failure(tw::Status::Invalid("the mission id cannot name a file"));
    std::ifstream in(*path, std::ios::binary);
    // Any failure to open counts as "not found", whether the file is absent or cannot be read.
    if (!in) return tw::Result<nlohmann::json>::Failure(tw::Status::NotFound("no cached question"));
    std::stringstream text;
    text << in.rdbuf();
    tw::Result<nlohmann::json> parsed = tw::json::Parse(text.str());
    if (!parsed.Ok()) return parsed;
    // The same test as after the download, repeated because the file may have changed since. A
    // caller that gets a success can count on the answer being there.
    if (!world::LCMapDataInfo::CheckIfCreativeSpaceQuesitonHasSuggestedAnswer(parsed.Value())) {
        return tw::Result<nlohmann::json>::Failure(tw::Status::Invalid("the cached question has no answer"));
    }
    return parsed;
}

}  // namespace tw::screens
