// The intranet classroom scene: the classroom's students as name buttons, the ones whose devices
// are connected marked, and the sign-in as the student whose name the child picks (the teacher's
// application checks the deployment's student password). It creates the room socket to the
// classroom on its first start after the intranet switch, and leaves intranet mode on request.
// Components of the scene built by CollaborativeClassroomScene; main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "classroom/rooms/RoomPayloads.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class CollaborativeClassroomSceneManager;
class SelectCollaborativeClassroomPanelController;

class CollaborativeClassroomSceneUIManager : public engine::Component {
public:
    void InitUI(const std::string& courseName);
    // The texts in the current language.
    void LanguagePass();

    engine::Ref<ui::TextLabel> welcomeTitleTxt;
    engine::Ref<ui::TextLabel> courseNameTxt;
    engine::Ref<ui::TextLabel> cantFindNameTxt;
    engine::Ref<ui::TextLabel> tryAnotherTxt;
    engine::Ref<ui::TextLabel> selectYourNameTxt;

protected:
    void Start() override;

private:
    ui::LanguageListener languageListener;
};

// One name button.
class SelectStudentNameController : public engine::Component {
public:
    void Init(CollaborativeClassroomSceneManager& manager,
              const classroom::CollaborativeClassroomStudentDetails& student);
    const classroom::CollaborativeClassroomStudentDetails& GetStudentDetails() const {
        return studentDetails;
    }
    void OnStudentNameBtnClick();
    void OnStudentNameConfirmBtnClick();
    void SetStudentNameBtnSelected(bool isSelected);
    bool IsSelected() const { return isSelected; }
    // Shown as not connected, and the device's details forgotten.
    void ClearLoginInfo();
    void CopyConnection(const classroom::CollaborativeClassroomStudentDetails& connected);
    void GoIntoGame();

    engine::Ref<engine::Image> studentNameBtnImg;
    engine::Ref<ui::TextLabel> studentNameTxt;

protected:
    void Start() override;

private:
    void StudentLogin();
    // The current language's font on the name; the name itself stays as the teacher wrote it.
    void LanguagePass();

    engine::Ref<CollaborativeClassroomSceneManager> sceneManager;
    bool isSelected = false;
    classroom::CollaborativeClassroomStudentDetails studentDetails;
    ui::LanguageListener languageListener;
};

class CollaborativeClassroomSceneManager : public engine::Component {
public:
    static constexpr engine::SceneInstance<CollaborativeClassroomSceneManager> instance{};
    static CollaborativeClassroomSceneManager* Instance() { return instance.Get(); }

    void Init(bool isResetSocket);
    void OnCollabClassroomStudentSelected(
        const std::vector<classroom::CollaborativeClassroomStudentDetails>& students);
    SelectStudentNameController& CreateStudentNameBtn(
        const classroom::CollaborativeClassroomStudentDetails& student);
    void OnQuitBtnClick();
    void LeaveScene();
    void OnTryAnotherClassroomBtnClick() { SetSelectCoursePanelActive(true); }
    void SetSelectCoursePanelActive(bool isActive);
    bool GetIsAnyStudentClicked() const { return isAnyStudentClick; }
    void SetIsAnyStudentClicked(bool value) { isAnyStudentClick = value; }
    bool IsSceneInited() const { return isSceneInited; }
    const std::map<int, engine::Ref<SelectStudentNameController>>& GetStudentButtons() const {
        return zebIdToStudentNameDict;
    }

    // Set by the builder.
    engine::Ref<CollaborativeClassroomSceneUIManager> uiManager;
    engine::Ref<engine::GameObject> studentNameParent;
    engine::Ref<SelectCollaborativeClassroomPanelController> selectCollaborativeClassroomPanelController;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowStudents(const std::vector<classroom::CollaborativeClassroomStudentDetails>& students);
    void ApplyConnectedStudents(const std::vector<classroom::CollaborativeClassroomStudentDetails>& students);
    void LayOutButtons();

    std::map<int, engine::Ref<SelectStudentNameController>> zebIdToStudentNameDict;
    bool isSceneInited = false;
    bool isAnyStudentClick = false;
    int studentSelectedListener = 0;
    bool isListening = false;
};

}  // namespace tw::screens
