// The classroom edition's menu scene ("Classroom"): its four entries (interactive lessons, the
// collaboration question selection, the created-mission lists and the assignment panel), the
// scene start (sound, English, the temporary files, the shipped data) and the trade-show demo
// gate. The gate's user name and password are deployment settings with no built-in values: where
// none are set nothing passes the gate. A scene component built by ClassroomScene; main thread only.
#pragma once

#include <optional>
#include <string>

#include "core/Logable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"

namespace tw::engine {
class GameObject;
class InputField;
}  // namespace tw::engine

namespace tw::screens {

class ClassroomSceneUIManager;
class CRAssignmentPanelManager;

class ClassroomManager : public Tamblewood::LogableMonoBahaviour {
public:
    // The demo gate's values as the deployment sets them; none when either is missing.
    struct ZorvLogin {
        std::string username;
        std::string password;
    };
    static std::optional<ZorvLogin> ZorvLoginSettings();

    static constexpr engine::SceneInstance<ClassroomManager> instance{};
    static ClassroomManager* Instance() { return instance.Get(); }

    void OnInteractiveClassroomBtnClick();
    void OnCollaborationLessonsBtnClick();
    void OnCreativeSpaceBtnClick();
    void OnAssignmentBtnClick();
    void OnZORVLoginBtnClick();
    void OnZORVLogoutBtnClick();
    void HandleStreamingAssetsAction();

    // True once the shipped data was handled and the loading overlay went.
    bool IsReady() const { return isReady; }

    engine::Ref<ClassroomSceneUIManager> uiManager;
    engine::Ref<engine::GameObject> collabQuestionSelectPanel;
    engine::Ref<CRAssignmentPanelManager> cRAssignmentPanelManager;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::GameObject> zorvLoginPanelObj;
    engine::Ref<engine::InputField> zorvLoginUsernameInputField;
    engine::Ref<engine::InputField> zorvLoginPasswordInputField;
    engine::Ref<engine::GameObject> zorvLoginWarnTextObj;

protected:
    void Awake() override { instance.Set(*this); }
    void Start() override;
    void OnDestroy() override { instance.Clear(*this); }

private:
    void AfterHandleStreamingAssets(bool isSuccess);
    void LoadScene(int scene);

    bool isReady = false;
};

}  // namespace tw::screens
