/*
 * Drives what the home scene shows: a loading screen, a main panel for a guest or a signed-in
 * user, an update popup, or an error panel when preparation fails. Init subscribes to language
 * changes, sets the labels and starts on loading; SwitchPanel then moves between the states.
 * Showing the main panel reads the account again, so the view keeps no copy of the user's details.
 * What it does keep is the failure's log path and its start-fresh flag, because SetLocalization
 * builds the error texts from them whenever the language changes. The error panel stands outside
 * SwitchPanel and has its own show and hide calls.
 */
#include "screens/home/VerifyAppDataUIManager.h"

#include <vector>

#include "account/AccountStore.h"
#include "core/GameManager.h"
#include "core/GameUtilConversions.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Image.h"
#include "ui/GeneralLoadingScreen.h"
#include "ui/LanguageManager.h"
#include "ui/RollingTextController.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

// The screen ratio the astronaut's picture is laid out for, and the band of ratios in which the
// second camera stands closer.
constexpr float kDesignAspect = 1.3333334f;
// The lower edge belongs to the band and the upper one does not: 4:3 (1.3333) and 16:10 (1.6) fall
// inside, 16:9 (1.7778) and 5:4 (1.25) outside.
constexpr float kCloseBandFrom = 1.2833334f;
constexpr float kCloseBandTo = 1.7277778f;

// A reference whose object is unset or gone is passed over, so callers need no null checks of
// their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

// Asks for the state in the hierarchy, so a panel under an inactive parent counts as not shown.
bool IsActive(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* live = object.Get();
    return live && live->ActiveInHierarchy();
}

}  // namespace

engine::Rect VerifyAppDataUIManager::SpacemenCamViewport(float aspect) {
    // Half the difference to the design ratio shifts the picture sideways. At 4:3 the shift is 0;
    // at 16:9 it is (0.75 - 1) * 0.5 = -0.125. The ratio must be above zero, since it is the
    // divisor.
    return {(kDesignAspect / aspect - 1) * 0.5f, 0, 1, 1};
}

float VerifyAppDataUIManager::TempSpacemenCamLocalX(float aspect) {
    return aspect >= kCloseBandFrom && aspect < kCloseBandTo ? -1.0f : 1.4f;
}

void VerifyAppDataUIManager::Init() {
    // The guard keeps a second Init from subscribing again; the rest of Init may be repeated.
    if (!langListener.Listening()) langListener.Listen(*this, &VerifyAppDataUIManager::SetLocalization);
    SetLocalization();
    SwitchPanel(ShowPanel::Loading);
    SetCameras();
    SetTinkerweekEntryActive(false, "");
}

void VerifyAppDataUIManager::SetLocalization() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    ui::LanguageManager::LabelKeyList labels;
    // Widgets that are missing are left out of the list, so SetWord gets live labels only.
    const auto add = [&labels](const engine::Ref<ui::TextLabel>& label, const char* key) {
        if (ui::TextLabel* live = label.Get()) labels.emplace_back(live, key);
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
    // A hidden entry keeps the text it was given; its caption is put into the new language only
    // while its own active flag is set.
    if (engine::GameObject* entry = tinkerweekEntry.Get(); entry && entry->ActiveSelf())
        add(tinkerweekEntryDescTxt, kTinkerweekEntryKey);
    language->SetWord(labels);
    // The name is the user's own text, shown in the current language's font.
    if (ui::TextLabel* name = userDisplayNameText.Get()) {
        name->SetFontName(language->GetFont());
        name->SetRightToLeft(language->IsRTL());
    }
    SetFailureDetails();
}

void VerifyAppDataUIManager::SetCameras() {
    const engine::Screen& screen = engine::Screen::Get();
    // Both sides are cast before dividing: as integers, 1920 / 1080 would give 1 and pick the
    // wrong camera placement.
    const float aspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    if (engine::Camera* camera = spacemenCam.Get()) camera->viewportRect = SpacemenCamViewport(aspect);
    if (engine::Camera* camera = tempSpacemenCam.Get()) {
        engine::Transform& eye = camera->Owner().GetTransform();
        // The position is read, changed in x and written back whole, so y and z stay as the scene
        // placed them.
        engine::Vec3 local = eye.LocalPosition();
        local.x = TempSpacemenCamLocalX(aspect);
        eye.SetLocalPosition(local);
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
            // The two actions matter in this case alone; with the other panels they are dropped
            // unused.
            core::GameManager::PopupVersionUpdatePanel(isShowSkip, std::move(onUpdate), std::move(onSkip));
            return;
    }
    // Reached only by a value outside the enum, which then leaves both the loading screen and the
    // main panel hidden.
    ShowLoadingScreen(false);
    SetMainPanelShown(false);
}

void VerifyAppDataUIManager::ShowLoadingScreen(bool isShown) {
    ui::GeneralLoadingScreen* loading = ui::GeneralLoadingScreen::instance();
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
    // Runs on each showing, so a sign-in or sign-out that happened while the panel was hidden is
    // picked up here.
    RefreshUserDetails();
}

void VerifyAppDataUIManager::RefreshUserDetails() {
    const bool isGuest = account::AccountStore::IsGuestAccount() == 1;
    SetActive(loginPanelBtnObject, isGuest);
    SetActive(userDetailsPanel, !isGuest);
    // For a guest the details panel is now hidden, so its widgets keep their old content.
    if (isGuest) return;
    if (engine::Image* role = userRoleImage.Get()) {
        // Any role other than Teacher gets the student picture, and below any gender other than
        // Female gets the male one; there is no picture for an unknown value.
        role->sprite = account::AccountStore::LoginUserRole() == core::LCEnum::UserRole::Teacher
                           ? teacherTypeSprite
                           : studentTypeSprite;
    }
    if (engine::Image* gender = userGenderImage.Get()) {
        gender->sprite = account::AccountStore::UserGender() == account::AccountStore::Gender::Female
                             ? femaleSprite
                             : maleSprite;
    }
    if (ui::TextLabel* name = userDisplayNameText.Get()) name->SetText(account::AccountStore::DisplayName());
    if (ui::TextLabel* id = userIdText.Get()) {
        id->SetText(Tamblewood::Core::GameUtilConversions::TWStringReplace(
            UserIdDisplayFormat, {std::to_string(account::AccountStore::UserId())}));
    }
    // Comes after SetText, so that the rolling effect starts over with the new name and not the
    // former one.
    if (ui::RollingTextController* rolling = userDisplayNameRollingText.Get()) rolling->ResetRollingEffect();
}

bool VerifyAppDataUIManager::IsMainPanelShown() const { return IsActive(mainPanel); }

// --- Optional buttons ----------------------------------------------------------------------------

void VerifyAppDataUIManager::SetInAppReportBtnActive(bool isActive) {
    SetActive(inAppReportButton, isActive);
}

void VerifyAppDataUIManager::SetTinkerweekEntryActive(bool isActive, const std::string& descStr) {
    SetActive(tinkerweekEntry, isActive);
    ui::TextLabel* text = tinkerweekEntryDescTxt.Get();
    if (!text) return;
    // The caption is taken as finished text, not as a key, and is set even when the entry is being
    // hidden. Font and direction are therefore set by hand below, as no SetWord call does it for
    // this label.
    text->SetText(descStr);
    if (ui::LanguageManager* language = ui::LanguageManager::Instance()) {
        text->SetFontName(language->GetFont());
        text->SetRightToLeft(language->IsRTL());
    }
}

void VerifyAppDataUIManager::SetIntranetCollabButtonActive(bool isActive) {
    SetActive(intranetCollabButton, isActive);
}

void VerifyAppDataUIManager::SetIntranetCollabButtonBadgeActive(bool isActive) {
    SetActive(intranetCollabButtonBadge, isActive);
}

// --- The error screen ------------------------------------------------------------------------------

void VerifyAppDataUIManager::ShowPreparationFailure(const std::string& logFilePath, bool canStartFresh) {
    // Both fields are stored before SetLocalization runs, because it chooses the message by the
    // flag and fills in the details from the path.
    failureLogFilePath = logFilePath;
    failureCanStartFresh = canStartFresh;
    ShowLoadingScreen(false);
    SetMainPanelShown(false);
    // The loading canvas of GameUtil is separate from the general loading screen, so both are
    // taken down or one could stay over the error.
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
    SetActive(preparationStartFreshBtn, canStartFresh);
    SetLocalization();  // the message says what the parent can do
    // Activated last, when the texts and the start-fresh button already match this failure.
    SetActive(preparationFailurePanel, true);
}

// Hides the panel alone: the caller picks what comes next with SwitchPanel, and the stored path
// and flag remain until the next failure.
void VerifyAppDataUIManager::HidePreparationFailure() { SetActive(preparationFailurePanel, false); }

bool VerifyAppDataUIManager::IsPreparationFailureShown() const { return IsActive(preparationFailurePanel); }

void VerifyAppDataUIManager::SetFailureDetails() {
    ui::TextLabel* details = preparationFailureDetailsText.Get();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!details || !language) return;
    // The path is a file name: left to right, in a font that has its letters.
    details->SetFontName(language->GetFont());
    // An empty path clears the label, so the path of an earlier failure does not linger.
    details->SetText(failureLogFilePath.empty()
                         ? std::string()
                         : language->GetWord("HOME_PREPARATION_FAILED_LOG_FILE", {failureLogFilePath}));
}

}  // namespace tw::screens
