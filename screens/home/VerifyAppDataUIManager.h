// The home scene's view: the loading panel (the general loading screen), the main panel with the
// login button or the account's details, the program buttons and the optional buttons (progress
// report, event entry, intranet classroom), the two cameras of the flying astronaut, and the
// error screen that a failed preparation of the device's data shows in place of a silent stop.
// Its labels follow the current language. A component of the home scene beside VerifyAppData;
// main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class Camera;
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::ui {
class RollingTextController;
}  // namespace tw::ui

namespace tw::screens {

// The string-table key of the special event entry's caption.
inline constexpr const char* kTinkerweekEntryKey = "ONLINE_TINKERWEEK";

class VerifyAppDataUIManager : public engine::Component {
public:
    enum class ShowPanel { Loading = 0, VersionUpdate = 1, Main = 2 };
    using Action = std::function<void()>;

    static constexpr std::string_view UserIdDisplayFormat = "ID: {1}";

    // The spacemen camera's viewport on a screen of that width-to-height ratio: a 4:3 picture
    // centred on wider screens.
    static engine::Rect SpacemenCamViewport(float aspect);
    // The second camera's local x on such a screen.
    static float TempSpacemenCamLocalX(float aspect);

    // Subscribes to language changes (once), labels, shows the loading panel, places the cameras
    // and hides the event entry.
    void Init();
    void SetLocalization();
    void SetCameras();
    // Loading: the loading screen up, the main panel hidden. Main: the loading screen down, the
    // main panel shown with the login button or the user details as the account store says.
    // VersionUpdate: both hidden and the update popup raised with isShowSkip and the two actions.
    void SwitchPanel(ShowPanel panel, bool isShowSkip = false, Action onUpdate = {}, Action onSkip = {});
    // The loading screen down, the rest as it is (under a popup).
    void HideLoadingPanel() { ShowLoadingScreen(false); }
    void RefreshUserDetails();
    void SetInAppReportBtnActive(bool isActive);
    // `descStr` is the event entry's caption, the word of kTinkerweekEntryKey; a language change
    // relabels a shown entry.
    void SetTinkerweekEntryActive(bool isActive, const std::string& descStr);
    void SetIntranetCollabButtonActive(bool isActive);
    void SetIntranetCollabButtonBadgeActive(bool isActive);
    // The error screen over everything: what happened and what a parent can do, in plain words,
    // then, small, where the log file is (when given); the technical reason goes to the log only.
    // With canStartFresh (a file that could not be updated) it also offers to set the file aside.
    void ShowPreparationFailure(const std::string& logFilePath, bool canStartFresh = false);
    void HidePreparationFailure();

    bool IsMainPanelShown() const;
    bool IsPreparationFailureShown() const;

    // Widgets and pictures, set by the scene's builder.
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> loginPanelBtnObject;
    engine::Ref<engine::GameObject> flyingAvatarObject;
    engine::Ref<engine::GameObject> programBtnCanvasObj;
    engine::Ref<engine::GameObject> userDetailsPanel;
    engine::Ref<engine::Image> userRoleImage;
    engine::Ref<engine::Image> userGenderImage;
    engine::Ref<ui::TextLabel> userDisplayNameText;
    engine::Ref<ui::TextLabel> userIdText;
    engine::Ref<ui::RollingTextController> userDisplayNameRollingText;
    std::string teacherTypeSprite;
    std::string studentTypeSprite;
    std::string maleSprite;
    std::string femaleSprite;
    engine::Ref<engine::Camera> spacemenCam;
    engine::Ref<engine::Camera> tempSpacemenCam;
    engine::Ref<engine::GameObject> inAppReportButton;
    engine::Ref<engine::GameObject> intranetCollabButton;
    engine::Ref<engine::GameObject> intranetCollabButtonBadge;
    engine::Ref<engine::GameObject> tinkerweekEntry;
    engine::Ref<ui::TextLabel> tinkerweekEntryDescTxt;
    engine::Ref<ui::TextLabel> loginBtnText;
    engine::Ref<ui::TextLabel> selectProgramTitleText;
    engine::Ref<ui::TextLabel> edmodoLoginBtnText;
    engine::Ref<ui::TextLabel> googleLoginBtnText;
    engine::Ref<ui::TextLabel> orText;
    // The error screen: its root, the child's message, the grown-up's details and its buttons' labels.
    engine::Ref<engine::GameObject> preparationFailurePanel;
    engine::Ref<ui::TextLabel> preparationFailureTitleText;
    engine::Ref<ui::TextLabel> preparationFailureMessageText;
    engine::Ref<ui::TextLabel> preparationFailureDetailsText;
    engine::Ref<ui::TextLabel> preparationRetryBtnText;
    engine::Ref<ui::TextLabel> preparationQuitBtnText;
    engine::Ref<engine::GameObject> preparationStartFreshBtn;
    engine::Ref<ui::TextLabel> preparationStartFreshBtnText;

private:
    void ShowLoadingScreen(bool isShown);
    void SetMainPanelShown(bool isShown);
    void SetFailureDetails();

    ui::LanguageListener langListener;
    std::string failureLogFilePath;  // kept to relabel the error screen on a language change
    bool failureCanStartFresh = false;
};

}  // namespace tw::screens
