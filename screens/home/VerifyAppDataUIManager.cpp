#include "screens/home/VerifyAppDataUIManager.h"

#include <vector>

#include "account/AccountStore.h"
#include "core/GameManager.h"
#include "core/GameUtilConversions.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Image.h"
#include "ui/GeneralLoadingScreen.h"
#include "ui/LanguageManager.h"
#include "ui/RollingTextController.h"
#include "ui/TextLabel.h"

namespace {

// The screen ratio the astronaut's picture is laid out for, and the band of ratios in which the
// second camera stands closer.
constexpr float kDesignAspect = 1.3333334f;
constexpr float kCloseBandFrom = 1.2833334f;
constexpr float kCloseBandTo = 1.7277778f;

void SetActive(const tw::engine::Ref<tw::engine::GameObject>& object, bool isActive) {
    if (tw::engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

bool IsActive(const tw::engine::Ref<tw::engine::GameObject>& object) {
    const tw::engine::GameObject* live = object.Get();
    return live && live->ActiveInHierarchy();
}

}  // namespace

tw::engine::Rect VerifyAppDataUIManager::SpacemenCamViewport(float aspect) {
    return {(kDesignAspect / aspect - 1) * 0.5f, 0, 1, 1};
}

float VerifyAppDataUIManager::TempSpacemenCamLocalX(float aspect) {
    return aspect >= kCloseBandFrom && aspect < kCloseBandTo ? -1.0f : 1.4f;
}

void VerifyAppDataUIManager::Init() {
    if (!isListening) {
        tw::engine::Ref<VerifyAppDataUIManager> self(this);
        langListener = LanguageManager::AddLangChangeListener(
            tw::engine::WeakCallback(self, &VerifyAppDataUIManager::SetLocalization));
        isListening = true;
    }
    SetLocalization();
    SwitchPanel(ShowPanel::Loading);
    SetCameras();
    SetTinkerweekEntryActive(false, "");
}

void VerifyAppDataUIManager::OnDestroy() {
    if (isListening) LanguageManager::RemoveLangChangeListener(langListener);
    isListening = false;
}

void VerifyAppDataUIManager::SetLocalization() {
    LanguageManager* language = LanguageManager::Instance();
    if (!language) return;
    LanguageManager::LabelKeyList labels;
    const auto add = [&labels](const tw::engine::Ref<tw::ui::TextLabel>& label, const char* key) {
        if (tw::ui::TextLabel* live = label.Get()) labels.emplace_back(live, key);
    };
    add(loginBtnText, "BTN_LOGIN");
    add(selectProgramTitleText, "ORBWICK_CLASSROOM");
    add(edmodoLoginBtnText, "EDMODO");
    add(googleLoginBtnText, "GOOGLE");
    add(orText, "OR");
    add(preparationFailureTitleText, "HOME_PREPARATION_FAILED_TITLE");
    add(preparationFailureMessageText,
        failureCanStartFresh ? "HOME_PREPARATION_OUTDATED_MESSAGE" : "HOME_PREPARATION_FAILED_MESSAGE");
    add(preparationRetryBtnText, "TRY_AGAIN");
    add(preparationStartFreshBtnText, "HOME_PREPARATION_START_FRESH");
    add(preparationQuitBtnText, "QUIT");
    language->SetWord(labels);
    // The name is the user's own text, shown in the current language's font.
    if (tw::ui::TextLabel* name = userDisplayNameText.Get()) {
        name->SetFontName(language->GetFont());
        name->SetRightToLeft(language->IsRTL());
    }
    SetFailureDetails();
}

void VerifyAppDataUIManager::SetCameras() {
    const tw::engine::Screen& screen = tw::engine::Screen::Get();
    const float aspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    if (tw::engine::Camera* camera = spacemenCam.Get()) camera->viewportRect = SpacemenCamViewport(aspect);
    if (tw::engine::Camera* camera = tempSpacemenCam.Get()) {
        tw::engine::Vec3& local = camera->Owner().GetTransform().localPosition;
        local.x = TempSpacemenCamLocalX(aspect);
    }
}

// --- Panels --------------------------------------------------------------------------------------

void VerifyAppDataUIManager::SwitchPanel(ShowPanel panel, bool isShowSkip, Action onUpdate, Action onSkip) {
    switch (panel) {
        case ShowPanel::Loading:
            ShowLoadingScreen(true);
            SetMainPanelShown(false);
            return;
        case ShowPanel::Main:
            ShowLoadingScreen(false);
            SetMainPanelShown(true);
            return;
        case ShowPanel::VersionUpdate:
            ShowLoadingScreen(false);
            SetMainPanelShown(false);
            GameManager::PopupVersionUpdatePanel(isShowSkip, std::move(onUpdate), std::move(onSkip));
            return;
    }
    ShowLoadingScreen(false);
    SetMainPanelShown(false);
}

void VerifyAppDataUIManager::ShowLoadingScreen(bool isShown) {
    GeneralLoadingScreen* loading = GeneralLoadingScreen::instance();
    if (!loading) return;
    if (isShown) {
        loading->ShowLoadingScreen();
    } else {
        loading->HideLoadingScreen();
    }
}

void VerifyAppDataUIManager::SetMainPanelShown(bool isShown) {
    SetActive(mainPanel, isShown);
    SetActive(programBtnCanvasObj, isShown);
    SetActive(flyingAvatarObject, isShown);
    if (!isShown) return;
    RefreshUserDetails();
}

void VerifyAppDataUIManager::RefreshUserDetails() {
    const bool isGuest = AccountStore::IsGuestAccount() == 1;
    SetActive(loginPanelBtnObject, isGuest);
    SetActive(userDetailsPanel, !isGuest);
    if (isGuest) return;
    if (tw::engine::Image* role = userRoleImage.Get()) {
        role->sprite = AccountStore::LoginUserRole() == LCEnum::UserRole::Teacher ? teacherTypeSprite
                                                                                  : studentTypeSprite;
    }
    if (tw::engine::Image* gender = userGenderImage.Get()) {
        gender->sprite =
            AccountStore::UserGender() == AccountStore::Gender::Female ? femaleSprite : maleSprite;
    }
    if (tw::ui::TextLabel* name = userDisplayNameText.Get()) name->SetText(AccountStore::DisplayName());
    if (tw::ui::TextLabel* id = userIdText.Get()) {
        id->SetText(Tamblewood::Core::GameUtilConversions::TWStringReplace(
            UserIdDisplayFormat, {std::to_string(AccountStore::UserId())}));
    }
    if (RollingTextController* rolling = userDisplayNameRollingText.Get()) rolling->ResetRollingEffect();
}

bool VerifyAppDataUIManager::IsMainPanelShown() const { return IsActive(mainPanel); }

// --- Optional buttons ----------------------------------------------------------------------------

void VerifyAppDataUIManager::SetInAppReportBtnActive(bool isActive) {
    SetActive(inAppReportButton, isActive);
}

void VerifyAppDataUIManager::SetTinkerweekEntryActive(bool isActive, const std::string& descStr) {
    SetActive(tinkerweekEntry, isActive);
    if (tw::ui::TextLabel* text = tinkerweekEntryDescTxt.Get()) text->SetText(descStr);
}

void VerifyAppDataUIManager::SetIntranetCollabButtonActive(bool isActive) {
    SetActive(intranetCollabButton, isActive);
}

void VerifyAppDataUIManager::SetIntranetCollabButtonBadgeActive(bool isActive) {
    SetActive(intranetCollabButtonBadge, isActive);
}

// --- The error screen ------------------------------------------------------------------------------

void VerifyAppDataUIManager::ShowPreparationFailure(const std::string& reason, const std::string& logFilePath,
                                                    bool canStartFresh) {
    failureReason = reason;
    failureLogFilePath = logFilePath;
    failureCanStartFresh = canStartFresh;
    ShowLoadingScreen(false);
    SetMainPanelShown(false);
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
    SetActive(preparationStartFreshBtn, canStartFresh);
    SetLocalization();  // the message says what the parent can do
    SetActive(preparationFailurePanel, true);
}

void VerifyAppDataUIManager::HidePreparationFailure() { SetActive(preparationFailurePanel, false); }

bool VerifyAppDataUIManager::IsPreparationFailureShown() const { return IsActive(preparationFailurePanel); }

void VerifyAppDataUIManager::SetFailureDetails() {
    tw::ui::TextLabel* details = preparationFailureDetailsText.Get();
    LanguageManager* language = LanguageManager::Instance();
    if (!details || !language) return;
    std::vector<std::string> lines;
    if (!failureReason.empty()) lines.push_back(failureReason);
    if (!failureLogFilePath.empty())
        lines.push_back(language->GetWord("HOME_PREPARATION_FAILED_LOG_FILE", {failureLogFilePath}));
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    // The reason and the path are the system's own words and file names: left to right, in a font
    // that has their letters.
    details->SetFontName(language->GetFont());
    details->SetText(text);
}
