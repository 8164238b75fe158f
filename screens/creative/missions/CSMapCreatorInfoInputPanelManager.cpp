/*
 * Takes a validated mission, adds the creator's name and e-mail address, uploads the whole and
 * turns the server's answer into the record the detail panel shows. MakeValidatedMission packs the
 * map and the answer as JSON, InitAndShow stores that pack in `mission`, and OnCreateBtnClick
 * sends it once both fields pass. InitAndShow therefore has to run before the click, which uploads
 * whatever `mission` holds. The view half keeps the labels and the warning line, and the logic
 * half reaches it through a reference that can be empty and is checked before use. An upload ends
 * in OnUploaded or OnUploadFailed, and neither brings this panel back.
 */
#include "screens/creative/missions/CSMapCreatorInfoInputPanelManager.h"

#include <utility>

#include "account/AccountRequests.h"
#include "core/GameManager.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/InputField.h"
#include "platform/json/JsonRead.h"
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"
#include "screens/creative/missions/MissionLinks.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

std::string Word(std::string_view key) { return ui::LanguageManager::Instance()->GetWord(key); }

// A label that is unset or already destroyed is passed over, so the remaining labels still get
// their words.
void SetLabel(const engine::Ref<ui::TextLabel>& label, std::string_view key) {
    if (ui::TextLabel* live = label.Get()) live->SetText(Word(key));
}

// A missing field reads as "", which the name check refuses like a name left blank.
std::string FieldText(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* live = field.Get();
    return live ? live->GetText() : std::string();
}

}  // namespace

// --- View ------------------------------------------------------------------------------------------

const std::map<CSMapCreatorInfoInputPanelUIManager::InputErrorType, std::string>&
CSMapCreatorInfoInputPanelUIManager::INPUT_ERROR_MSG_TYPE_KEY_DICT() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::map<InputErrorType, std::string> keys{
        {InputErrorType::InvalidFirstName, "CS_MAP_CREATOR_WARNING_INVALID_NAME"},
        {InputErrorType::InvalidEmail, "CS_MAP_CREATOR_WARNING_INVALID_EMAIL"},
    };
    return keys;
}

void CSMapCreatorInfoInputPanelUIManager::HideWarningText() {
    // Switches off the label's whole object and leaves its text alone. OnEnable calls this too, so
    // a warning from an earlier visit does not greet the next one.
    if (ui::TextLabel* warning = warningText.Get()) warning->Owner().SetActive(false);
}

void CSMapCreatorInfoInputPanelUIManager::SetAndShowWarningTextByType(InputErrorType errorType) {
    ui::TextLabel* warning = warningText.Get();
    if (!warning) return;
    // at() throws for a type without an entry, so a new InputErrorType value needs its key in the
    // dictionary as well.
    warning->SetText(Word(INPUT_ERROR_MSG_TYPE_KEY_DICT().at(errorType)));
    warning->Owner().SetActive(true);
}

void CSMapCreatorInfoInputPanelUIManager::OnLangChanged() {
    SetLabel(nearlyDoneText, "CS_MAP_CREATOR_NEARLY_DONE");
    SetLabel(leaveEmailText, "CS_MAP_CREATOR_LEAVE_EMAIL_DESC_MESSAGE");
    SetLabel(firstNameFieldPlaceholder, "CS_MAP_CREATOR_FIRST_NAME_PLACEHOLDER");
    SetLabel(emailFieldPlaceholder, "CS_MAP_CREATOR_EMAIL_PLACEHOLDER");
    SetLabel(createBtnText, "CS_MAP_CREATOR_CREATE_BUTTON");
}

// --- Logic -----------------------------------------------------------------------------------------

void CSMapCreatorInfoInputPanelManager::InitAndShow(ValidatedMission validated) {
    // The earlier mission is replaced as a whole, so the next click sends the board handed over
    // last.
    mission = std::move(validated);
    // Registers once, however often the panel is shown. The callback holds a Ref instead of
    // `this`, so a language change after the panel is gone finds nothing and does nothing.
    if (!langListener.Listening()) {
        engine::Ref<CSMapCreatorInfoInputPanelManager> self(this);
        langListener.Listen([self] {
            if (auto* live = self.Get(); live && live->uiManager.Get())
                live->uiManager.Get()->OnLangChanged();
        });
    }
    // Sets the texts for this showing, also on later showings, when the block above is skipped.
    if (CSMapCreatorInfoInputPanelUIManager* ui = uiManager.Get()) ui->OnLangChanged();
    Owner().SetActive(true);
}

tw::Result<CSMapCreatorInfoInputPanelManager::ValidatedMission>
CSMapCreatorInfoInputPanelManager::MakeValidatedMission(
    const world::LCMapDataInfo* map, int traps, int crystals,
    const std::vector<world::LCMapDataInfo::CommandActions>& solutionCmdList) {
    // The map goes without its solution: the answer travels beside it as "suggestedAnswer".
    std::optional<tw::json::RecordWriter> mapJson = world::LCMapDataInfo::GetJSONFromMapDataInfo(map);
    // A map that gives no JSON is the one case refused here; the two counts are passed on as the
    // caller gave them.
    if (!mapJson) return tw::Result<ValidatedMission>::Failure(tw::Status::Invalid("no map to upload"));
    // The values follow the member order of ValidatedMission. `traps` and `crystals` are both int,
    // so swapping them would still compile and send the wrong counts.
    return tw::Result<ValidatedMission>::Success(
        {mapJson->ToNode(), world::LCMapDataInfo::GetJsonFromCommandActionList(solutionCmdList).ToNode(),
         traps, crystals});
}

bool CSMapCreatorInfoInputPanelManager::IsNameCharacter(char c) {
    // Plain ASCII ranges keep the answer independent of the locale. Each byte of a multi-byte
    // UTF-8 character lies outside them, so an accented letter is refused byte by byte.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
}

void CSMapCreatorInfoInputPanelManager::OnCreatorNameInpufieldValueChange(const std::string& inputName) {
    // Only the last byte is looked at, and the empty test must come first because back() needs a
    // character. "Jo!n" passes here with its mark in the middle; CheckIfNameInputValid catches it
    // on the click.
    if (inputName.empty() || IsNameCharacter(inputName.back())) return;
    CSMapCreatorInfoInputPanelUIManager* ui = uiManager.Get();
    engine::InputField* field = ui ? ui->nameInputField.Get() : nullptr;
    // Only a last byte is dropped: a character of several bytes leaves its lead bytes, which the
    // next change drops in turn, as none of them is a name character.
    if (field) field->SetText(inputName.substr(0, inputName.size() - 1));
}

bool CSMapCreatorInfoInputPanelManager::CheckIfNameInputValid() const {
    CSMapCreatorInfoInputPanelUIManager* ui = uiManager.Get();
    const std::string name = ui ? FieldText(ui->nameInputField) : std::string();
    // The limit counts bytes, which equals characters for any name that passes the loop below, as
    // the accepted characters take one byte each. Twelve letters pass, thirteen fail.
    if (name.empty() || name.size() > static_cast<std::size_t>(userNameCharLimit)) return false;
    for (char c : name) {
        if (!IsNameCharacter(c)) return false;
    }
    return true;
}

void CSMapCreatorInfoInputPanelManager::OnCreateBtnClick() {
    CSMapCreatorInfoInputPanelUIManager* ui = uiManager.Get();
    if (!ui) return;
    // Clears the warning of the previous click. Each failed check below returns at once, so one
    // click shows one warning at most, the name's before the address's.
    ui->HideWarningText();
    if (!CheckIfNameInputValid()) {
        ui->SetAndShowWarningTextByType(
            CSMapCreatorInfoInputPanelUIManager::InputErrorType::InvalidFirstName);
        return;
    }
    const std::string email = FieldText(ui->emailInputField);
    core::GameManager* game = core::GameManager::Instance();
    // Whether the address may stay empty is decided by CheckIfEmailInputValid, not here.
    if (game && !game->CheckIfEmailInputValid(email)) {
        ui->SetAndShowWarningTextByType(CSMapCreatorInfoInputPanelUIManager::InputErrorType::InvalidEmail);
        return;
    }
    // Hiding the panel before the request takes the create button off the screen while the upload
    // runs. The fields stay readable through `ui`, which the call below relies on.
    Owner().SetActive(false);
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
    // The trace gets the map alone, without the name, the address or the answer.
    TWLOG_Trace("Map Json: " + mission.mapJson.dump(), Category::System);
    engine::Ref<CSMapCreatorInfoInputPanelManager> self(this);
    account::AccountRequests::SendUserCreatedMapToServer(
        mission.traps, mission.crystals, FieldText(ui->nameInputField), email, mission.mapJson,
        mission.answerJson, engine::WeakCallback(self, &CSMapCreatorInfoInputPanelManager::OnUploaded),
        engine::WeakCallback(self, &CSMapCreatorInfoInputPanelManager::OnUploadFailed));
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

void CSMapCreatorInfoInputPanelManager::OnUploaded(const nlohmann::json& result) {
    // The constructor takes traps before crystals, both as int, so this order has to match its
    // declaration.
    CSQuestionDetails record(tw::json::ReadString(result, "uniqueId"), tw::json::ReadInt(result, "traps"),
                             tw::json::ReadInt(result, "crystals"), tw::json::ReadString(result, "createdBy"),
                             tw::json::ReadInt(result, "createdAtTS"));
    // The reference is copied into a local so that the callback captures no `this`. The overlay
    // may run it later, and it then needs only its own copy of the record and a living detail
    // panel.
    engine::Ref<CreativeSpaceQuestionDetailPanelManager> panel = detailPanel;
    auto showDetail = engine::IfAlive(panel, [record](CreativeSpaceQuestionDetailPanelManager& live) {
        live.ShowAfterCreatePlayUI(record, MissionLinks::PlayLink(record.uniqueId));
    });
    if (showMissionCreateSuccessPanel) {
        showMissionCreateSuccessPanel(std::move(showDetail));
    } else {
        showDetail();
    }
}

// The session errors have had their account popups; every other failure gets the closable network
// popup, and the editor is back with its board as it was.
void CSMapCreatorInfoInputPanelManager::OnUploadFailed(core::AccountErrorType errorType) {
    switch (errorType) {
        case core::AccountErrorType::TokenExpired:
        case core::AccountErrorType::OtherDeviceLoggedIn:
        case core::AccountErrorType::TokenInvalid:
        case core::AccountErrorType::EdmodoStudentLoginBlocked:
            return;
        // An error type added later lands here and shows the popup until it is listed above.
        default:
            core::GameManager::PopupGeneralNetworkErrorPanel(true, false, nullptr);
    }
}

}  // namespace tw::screens
