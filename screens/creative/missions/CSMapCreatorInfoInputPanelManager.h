// The creator details panel: once a board passed validation it asks for the creator's first name
// and, optionally, an e-mail address, then uploads the mission and, on the server's answer, shows
// the mission-created overlay and the detail panel with the play link. A failed upload shows the
// closable network popup and leaves the board as it was. A scene component; main thread only.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/AccountErrorType.h"
#include "core/Logable.h"
#include "platform/base/Result.h"
#include "platform/engine/Ref.h"
#include "screens/creative/missions/CSQuestionDetails.h"
#include "ui/LanguageListener.h"
#include "world/LCMapDataInfo.h"

namespace tw::engine {
class GameObject;
class InputField;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::screens {

class CreativeSpaceQuestionDetailPanelManager;

// The panel's labels and fields.
class CSMapCreatorInfoInputPanelUIManager : public engine::Component {
public:
    enum class InputErrorType { InvalidFirstName = 0, InvalidEmail = 1 };
    static const std::map<InputErrorType, std::string>& INPUT_ERROR_MSG_TYPE_KEY_DICT();

    void OnEnable() override { HideWarningText(); }
    void HideWarningText();
    void SetAndShowWarningTextByType(InputErrorType errorType);
    void OnLangChanged();

    engine::Ref<ui::TextLabel> warningText;
    engine::Ref<engine::InputField> nameInputField;
    engine::Ref<engine::InputField> emailInputField;
    engine::Ref<ui::TextLabel> nearlyDoneText, leaveEmailText, firstNameFieldPlaceholder,
        emailFieldPlaceholder, createBtnText;
};

class CSMapCreatorInfoInputPanelManager : public Tamblewood::LogableMonoBahaviour {
public:
    // What the editor hands over once a board passed validation: the generated map (without a
    // suggested solution), the solver's program as answer JSON, and the counts sent as text.
    struct ValidatedMission {
        nlohmann::json mapJson;
        nlohmann::json answerJson;
        int traps = 0;
        int crystals = 0;
    };
    // The hand-over from the editor's generated map and the solver's program; refused for no map.
    static tw::Result<ValidatedMission> MakeValidatedMission(
        const world::LCMapDataInfo* map, int traps, int crystals,
        const std::vector<world::LCMapDataInfo::CommandActions>& solutionCmdList);
    // The mission-created overlay, then the callback; the editor scene's routine.
    using SuccessOverlay = std::function<void(std::function<void()> afterOverlay)>;

    static constexpr int userNameCharLimit = 12;

    void InitAndShow(ValidatedMission mission);
    // Drops a last character that is not a letter, a digit or a blank.
    void OnCreatorNameInpufieldValueChange(const std::string& inputName);
    bool CheckIfNameInputValid() const;
    void OnCreateBtnClick();

    // A letter A-Z or a-z, a digit or a blank.
    static bool IsNameCharacter(char c);

    engine::Ref<CSMapCreatorInfoInputPanelUIManager> uiManager;
    engine::Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel;
    SuccessOverlay showMissionCreateSuccessPanel;  // none goes straight to the detail panel

private:
    void OnUploaded(const nlohmann::json& result);
    void OnUploadFailed(core::AccountErrorType errorType);

    ValidatedMission mission;
    ui::LanguageListener langListener;
};

}  // namespace tw::screens
