/*
 * Fetches the classroom's student list, shows the students as name buttons and signs the device in
 * as the one picked. Start leads to Init, which fills the texts, sets up the room socket if asked
 * and requests the list; the answer creates the buttons, lays them out and marks the scene as
 * ready. Lists of connected students come from the socket's event, wait for that mark and are then
 * matched to the buttons by zebID. A click on a name leads through a question to the login and on
 * to the next scene, while one flag in the controller keeps the other names from reacting. Network
 * answers and popup buttons call back through weak references, because they may come after their
 * target is gone.
 */
#include "screens/classroom/intranet/CollaborativeClassroomSceneManager.h"

#include <optional>
#include <utility>

#include "account/AccountManager.h"
#include "account/AccountRequestRecords.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/DeploymentSettings.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/RecordFields.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/classroom/intranet/SelectCollaborativeClassroomPanelController.h"
#include "ui/AlertPopupViewControllerBase.h"
#include "ui/LanguageManager.h"
#include "ui/StandardPanelBase.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/UiShell.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using engine::GameObject;
using engine::Ref;
using Console = engine::Console;
using Student = classroom::CollaborativeClassroomStudentDetails;
using Tamblewood::Core::GameUtil;
using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
using Tamblewood::UI::AlertPopup::AlertPopupDetails;
using Style = AlertPopupButtonDetails::StandardButtonStyle;
using ErrorType = account::AccountManager::ErrorType;

constexpr int kColumns = 4;
// The width and height are the grid's pitch, not the drawn size: CreateStudentNameBtn takes 14 off
// both, so a button is 256 by 62 with a gap of 14 to its neighbours.
constexpr float kButtonWidth = 270;
constexpr float kButtonHeight = 76;

// One student of the teacher's student list, as the account layer reads it.
struct StudentRecord {
    // The fields are read straight into the shared student type, so Init can move it out of the
    // record without copying field by field.
    Student student;
    void DescribeFields(Tamblewood::Core::RecordFields& fields) {
        fields("uuid", student.uuid)("zebID", student.zebID)("name", student.name)(
            "studentID", student.studentID)("deviceID", student.deviceID)("appVersion", student.appVersion)(
            "online", student.online);
    }
};

void Overlay(bool isShown) {
    if (GameUtil* util = GameUtil::Instance()) {
        isShown ? util->ShowLoadingCanvas(nullptr, true) : util->HideLoadingCanvas(nullptr);
    }
}

// Sets the font along with the text, so a language change that brings another script gets a
// matching font. A label that no longer exists is skipped.
void Write(const Ref<ui::TextLabel>& label, const std::string& text) {
    if (ui::TextLabel* live = label.Get()) {
        live->SetFontName(ui::LanguageManager::Instance()->GetFont());
        live->SetText(text);
    }
}

// Reads the selected course at the time of the call and gives an empty name when none is selected,
// so the callers need no check of their own.
std::string Teacher() {
    const std::optional<core::CollaborationCourseDetails>& course =
        core::GameDataCtx::Current().selectedCollaborationCourseDetails;
    return course ? course->teacher : std::string();
}

// The scene's popups: a title with its values, no content, the buttons given, resized as the
// scene's design has them.
void ShowPopup(const std::string& titleKey, std::vector<std::string> params,
               std::vector<AlertPopupButtonDetails> buttons) {
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        titleKey, std::move(params), "", {}, std::move(buttons));
    auto* popup = GameUtil::CreateAlertPopupInstance(details, ui::UiShell::PopupType2Path);
    // Without a popup there is nothing to show or resize, and the callbacks of the given buttons
    // are then not reached from here.
    if (!popup) return;
    popup->Show();
    using engine::RectTransform;
    auto* panel = popup->Owner().GetComponentInChildren<Tamblewood::UI::StandardUI::StandardPanelBase>(true);
    RectTransform* panelRect = panel ? panel->Owner().GetComponent<RectTransform>() : nullptr;
    // The resizing is optional: if a part is not found, the popup stays open and that part keeps
    // its own size.
    if (!panelRect) return;
    panelRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 550);
    GameObject* content = panel->GetContentContainerTransform();
    // The content is made 240 narrower than the panel, so the width follows the panel's current
    // one instead of being fixed.
    if (auto* contentRect = content ? content->GetComponent<RectTransform>() : nullptr)
        contentRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, panelRect->Width() - 240);
    // This path has to match the object names inside the popup's content; after a renaming there,
    // the button row would silently keep its old height.
    GameObject* row = content ? content->FindChild("WholeContent/ButtonsContainer") : nullptr;
    if (auto* rowRect = row ? row->GetComponent<RectTransform>() : nullptr)
        rowRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
}

}  // namespace

// --- Texts ----------------------------------------------------------------------------------------

void CollaborativeClassroomSceneUIManager::Start() {
    languageListener.Listen(*this, &CollaborativeClassroomSceneUIManager::LanguagePass);
}

// The course name is set only here, since it is data and not a translated word; LanguagePass then
// fills in the other texts and gives all of them the font.
void CollaborativeClassroomSceneUIManager::InitUI(const std::string& courseName) {
    if (ui::TextLabel* course = courseNameTxt.Get()) course->SetText(courseName);
    LanguagePass();
}

// Runs from InitUI and again on a language change. The teacher's name is looked up anew on each
// pass, because it is a value inside the translated welcome sentence.
void CollaborativeClassroomSceneUIManager::LanguagePass() {
    ui::LanguageManager& language = *ui::LanguageManager::Instance();
    if (ui::TextLabel* course = courseNameTxt.Get()) course->SetFontName(language.GetFont());
    Write(welcomeTitleTxt, language.GetWord("WELCOME_TO_COLLABORATION", {Teacher()}));
    Write(cantFindNameTxt, language.GetWord("CANT_FIND_NAME"));
    Write(tryAnotherTxt, language.GetWord("TRY_ANOTHER_CLASSROOM"));
    Write(selectYourNameTxt, language.GetWord("SELECT_YOUR_NAME"));
}

// --- Name button ----------------------------------------------------------------------------------

void SelectStudentNameController::Init(CollaborativeClassroomSceneManager& manager, const Student& student) {
    // A weak link to the scene, which the click and the login use to reach the shared click flag.
    sceneManager = Ref<CollaborativeClassroomSceneManager>(&manager);
    studentDetails = student;
    isSelected = student.online;
    Write(studentNameTxt, student.name);
}

void SelectStudentNameController::Start() {
    languageListener.Listen(*this, &SelectStudentNameController::LanguagePass);
    LanguagePass();
}

void SelectStudentNameController::LanguagePass() {
    if (ui::TextLabel* name = studentNameTxt.Get())
        name->SetFontName(ui::LanguageManager::Instance()->GetFont());
}

// Besides the colours this sets isSelected, which decides what a click does: a selected name only
// reports that it is connected. The online field in studentDetails is left alone, so callers that
// change the connection set it themselves.
void SelectStudentNameController::SetStudentNameBtnSelected(bool value) {
    isSelected = value;
    if (engine::Image* image = studentNameBtnImg.Get())
        image->colour = value ? ui::theme::hue::Sky : ui::theme::hue::White;
    if (ui::TextLabel* text = studentNameTxt.Get())
        text->SetColour(value ? ui::theme::LightInk : ui::theme::Ink);
}

// Only the connection is forgotten. The uuid, zebID and name stay, since the login and the popups
// still need them.
void SelectStudentNameController::ClearLoginInfo() {
    studentDetails.deviceID.clear();
    studentDetails.appVersion.clear();
    studentDetails.online = false;
    SetStudentNameBtnSelected(false);
}

// Takes over just the three connection fields; the identity stays as the student list gave it, so
// a connection message cannot change which uuid is used to log in.
void SelectStudentNameController::CopyConnection(const Student& connected) {
    studentDetails.deviceID = connected.deviceID;
    studentDetails.appVersion = connected.appVersion;
    studentDetails.online = connected.online;
    SetStudentNameBtnSelected(connected.online);
}

void SelectStudentNameController::OnStudentNameBtnClick() {
    CollaborativeClassroomSceneManager* manager = sceneManager.Get();
    // The flag is shared by all the name buttons, so while one name's popup is open or its login
    // is running, a click on another name is ignored.
    if (!manager || manager->GetIsAnyStudentClicked()) return;
    manager->SetIsAnyStudentClicked(true);
    // Gives the names back to the child once a popup is answered. It holds the scene weakly, so a
    // popup that outlives the scene does not touch a destroyed controller.
    const auto release = engine::IfAlive(
        sceneManager, [](CollaborativeClassroomSceneManager& scene) { scene.SetIsAnyStudentClicked(false); });
    std::vector<AlertPopupButtonDetails> buttons;
    // A connected name cannot be picked: the popup names the device that holds it, and its only
    // button releases the flag.
    if (isSelected) {
        buttons.emplace_back("OK", Style::GeneralBlue_LC, true, true, release);
        ShowPopup("IS_ALREADY_CONNECTED", {studentDetails.name, studentDetails.deviceID}, std::move(buttons));
        return;
    }
    // NO releases the flag, but YES does not: it stays set through the login, and both of the
    // login's outcomes clear it.
    buttons.emplace_back("NO", Style::GeneralWhite_LC, true, true, release);
    buttons.emplace_back(
        "YES", Style::GeneralYellow_LC, true, true,
        engine::WeakCallback(*this, &SelectStudentNameController::OnStudentNameConfirmBtnClick));
    ShowPopup("ARE_YOU", {studentDetails.name}, std::move(buttons));
}

void SelectStudentNameController::OnStudentNameConfirmBtnClick() { StudentLogin(); }

// Logs in with the student's uuid as the user name. It is also the retry action of the error
// popup, so it must work when called again without a new click on the name.
void SelectStudentNameController::StudentLogin() {
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) return;
    Overlay(true);
    // The login answers later, and ShowStudents may have destroyed this button by then, so both
    // callbacks hold it weakly.
    const Ref<SelectStudentNameController> self(this);
    // The password is the deployment's, the same for every student; it is never logged.
    const std::string password = Tamblewood::Core::DeploymentSettings::Load().Get(
        Tamblewood::Core::DeploymentSettings::Key::IntranetStudentPassword);
    accounts->Login(studentDetails.uuid, password,
                    engine::IfAlive(self,
                                    [](SelectStudentNameController& button, const nlohmann::json&) {
                                        // Marks the name at once, without waiting for the next
                                        // list of connected students.
                                        button.SetStudentNameBtnSelected(true);
                                        if (auto* manager = button.sceneManager.Get())
                                            manager->SetIsAnyStudentClicked(false);
                                        Overlay(false);
                                        // The signed-in student is stored before the next scene is
                                        // requested. It is a shared copy, because studentDetails
                                        // belongs to this button and goes away with it.
                                        core::GameDataCtx::Current().selectedCollaborativeStudent =
                                            std::make_shared<Student>(button.studentDetails);
                                        button.GoIntoGame();
                                    }),
                    engine::IfAlive(self, [](SelectStudentNameController& button, ErrorType error) {
                        // Both the flag and the overlay are released before the error is examined,
                        // so the names can be used again even when no popup follows.
                        if (auto* manager = button.sceneManager.Get()) manager->SetIsAnyStudentClicked(false);
                        Overlay(false);
                        // These kinds of error end here without a popup. Other kinds get the
                        // network error popup, whose retry repeats the login directly and does not
                        // ask ARE_YOU again.
                        if (error == ErrorType::None || error == ErrorType::TokenExpired ||
                            error == ErrorType::OtherDeviceLoggedIn || error == ErrorType::TokenInvalid ||
                            error == ErrorType::IncorrectUsernameOrPassword)
                            return;
                        core::GameManager::PopupGeneralNetworkErrorPanel(
                            true, true, "CONNECT_TEACHER_APP_FAIL", nullptr,
                            engine::WeakCallback(button, &SelectStudentNameController::StudentLogin));
                    }));
}

void SelectStudentNameController::GoIntoGame() {
    // The program type is stored first, so it is already in place when the level scene is
    // requested.
    account::AccountStore::SetLCSelectedProgramType(core::LCEnum::ProgramType::FullVersion);
    if (GameUtil* util = GameUtil::Instance())
        util->LoadScene(core::SceneMapping::Scene::LearningCenterLevel);
}

// --- Scene ----------------------------------------------------------------------------------------

void CollaborativeClassroomSceneManager::Awake() { instance.Set(*this); }

void CollaborativeClassroomSceneManager::OnDestroy() { instance.Clear(*this); }

void CollaborativeClassroomSceneManager::OnEnable() {
    if (classroom::LCGameSocket* socket = classroom::LCGameSocket::Instance()) {
        studentSelectedListener =
            socket->CollabClassroomStudentSelectedEvent().AddListener(engine::WeakCallback(
                *this, &CollaborativeClassroomSceneManager::OnCollabClassroomStudentSelected));
        // Set only if a socket existed and gave a listener number, so OnDisable never removes a
        // number that was not handed out.
        isListening = true;
    }
}

void CollaborativeClassroomSceneManager::OnDisable() {
    if (!isListening) return;
    isListening = false;
    // The socket is looked up again instead of being kept from OnEnable, since it may be gone by
    // now.
    if (classroom::LCGameSocket* socket = classroom::LCGameSocket::Instance())
        socket->CollabClassroomStudentSelectedEvent().RemoveListener(studentSelectedListener);
}

void CollaborativeClassroomSceneManager::Start() {
    core::GameDataCtx& context = core::GameDataCtx::Current();
    Init(context.isNeedToResetCollabClassroomSocketManager);
    // The request is used up by one start: with true, this start sets up the socket, and a later
    // start finds false and leaves the connection as it is. Clearing it does not affect a retry,
    // because the callback in Init carries its own copy of the value.
    context.isNeedToResetCollabClassroomSocketManager = false;
}

// Besides the first start, this is the retry after a failed list request, so everything in it must
// bear being run again.
void CollaborativeClassroomSceneManager::Init(bool isResetSocket) {
    Overlay(true);
    const std::optional<core::CollaborationCourseDetails>& course =
        core::GameDataCtx::Current().selectedCollaborationCourseDetails;
    if (CollaborativeClassroomSceneUIManager* view = uiManager.Get())
        view->InitUI(course ? course->course : "");
    // The address comes from the selected course, so without a course the socket is left
    // untouched, even when a reset is asked for.
    if (isResetSocket && course) {
        if (classroom::LCGameSocket* socket = classroom::LCGameSocket::Instance())
            socket->InitManagerSocket(course->socketUrl, classroom::LCGameSocket::TransportType::WebSocket);
    }
    const Ref<CollaborativeClassroomSceneManager> self(this);
    account::AccountManager::GetCollabClassroomStudentList<StudentRecord>(
        engine::IfAlive(self,
                        [](CollaborativeClassroomSceneManager& scene, std::vector<StudentRecord> records) {
                            std::vector<Student> students;
                            // Unwraps the records into plain students; the records belong to this
                            // callback, so their strings can be moved.
                            for (StudentRecord& record : records)
                                students.push_back(std::move(record.student));
                            scene.ShowStudents(students);
                        }),
        engine::IfAlive(self, [isResetSocket](CollaborativeClassroomSceneManager& scene, ErrorType) {
            Console::Error("Get student list error");
            // The overlay goes before the popup opens, so that it does not cover the popup's
            // buttons.
            Overlay(false);
            // Offers two ways on: leaving the classroom, or running Init again with the same
            // isResetSocket, so a start that was to set up the socket does so on the retry too.
            core::GameManager::PopupGeneralNetworkErrorPanel(
                true, true, "CONNECT_TEACHER_APP_FAIL",
                engine::WeakCallback(scene, &CollaborativeClassroomSceneManager::LeaveScene),
                engine::IfAlive(Ref<CollaborativeClassroomSceneManager>(&scene),
                                [isResetSocket](CollaborativeClassroomSceneManager& again) {
                                    again.Init(isResetSocket);
                                }));
        }));
}

void CollaborativeClassroomSceneManager::ShowStudents(const std::vector<Student>& students) {
    // A second list replaces the first. The map holds only links, so clearing it alone would leave
    // the old buttons on the screen.
    for (const auto& [id, button] : zebIdToStudentNameDict) {
        if (SelectStudentNameController* live = button.Get()) live->Owner().Destroy();
    }
    zebIdToStudentNameDict.clear();
    for (const Student& student : students) CreateStudentNameBtn(student);
    LayOutButtons();
    Overlay(false);
    // Set last, because routines waiting in ApplyOnceShown look the students up in the map and
    // need it filled. It is not set back to false, so later connection lists need not wait for
    // another list.
    isSceneInited = true;
}

SelectStudentNameController& CollaborativeClassroomSceneManager::CreateStudentNameBtn(
    const Student& student) {
    GameObject& object =
        ui::ColourPanel("Student_" + std::to_string(student.zebID), *studentNameParent.Get(),
                        {kButtonWidth - 14, kButtonHeight - 14}, {0, 0}, ui::theme::hue::White);
    auto& button = object.AddComponent<engine::Button>();
    auto& name = object.AddComponent<SelectStudentNameController>();
    // The click goes through a weak callback to the name component on the same object.
    button.onClick.AddListener(
        engine::WeakCallback(name, &SelectStudentNameController::OnStudentNameBtnClick));
    name.studentNameBtnImg = Ref<engine::Image>(object.GetComponent<engine::Image>());
    name.studentNameTxt =
        Ref(&ui::Label("Name", object, {kButtonWidth - 30, kButtonHeight - 20}, {0, 0}, 26));
    // Lists of connected students are matched by this key, and it also sets the order of the
    // buttons on the screen.
    zebIdToStudentNameDict[student.zebID] = Ref<SelectStudentNameController>(&name);
    // Comes after the links above, because Init writes the name through studentNameTxt, and Write
    // skips an empty link.
    name.Init(*this, student);
    return name;
}

// Places the buttons row by row in rising zebID, the map's order, not in the order in which the
// list named them.
void CollaborativeClassroomSceneManager::LayOutButtons() {
    int index = 0;
    for (const auto& [id, button] : zebIdToStudentNameDict) {
        SelectStudentNameController* live = button.Get();
        if (!live) continue;
        // Centres the four columns on the parent: columns 0 to 3 give -1.5, -0.5, 0.5 and 1.5
        // times 270, so x is -405, -135, 135 or 405.
        const float x = (static_cast<float>(index % kColumns) - (kColumns - 1) / 2.0f) * kButtonWidth;
        // The integer division gives the row, and rows go down from 120. Index 5 is column 1 of
        // row 1, so it lands at x -135, y 44.
        const float y = -static_cast<float>(index / kColumns) * kButtonHeight + 120;
        if (auto* rect = live->Owner().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({x, y});
        // Counts only the buttons that were placed, so a dead link leaves no gap in the grid.
        ++index;
    }
}

namespace {
// The students are taken by value on purpose: the routine can be suspended long after the socket's
// event has returned, and a reference to the event's list would dangle.
engine::Routine ApplyOnceShown(CollaborativeClassroomSceneManager& scene, std::vector<Student> students,
                               std::function<void(const std::vector<Student>&)> apply) {
    co_await engine::WaitUntil{[&scene] { return scene.IsSceneInited(); }};
    apply(students);
}
}  // namespace

void CollaborativeClassroomSceneManager::OnCollabClassroomStudentSelected(
    const std::vector<Student>& students) {
    // A connection list can arrive before the student list has been answered. Applied at once it
    // would find no buttons and be lost, so it waits in a routine.
    StartRoutine(ApplyOnceShown(*this, students,
                                [this](const std::vector<Student>& list) { ApplyConnectedStudents(list); }));
}

void CollaborativeClassroomSceneManager::ApplyConnectedStudents(const std::vector<Student>& students) {
    // The list is the whole state and not a change to it: all names are cleared first, so a
    // student missing from it ends up as not connected, and an empty list clears everyone.
    for (const auto& [id, button] : zebIdToStudentNameDict) {
        if (SelectStudentNameController* live = button.Get()) live->ClearLoginInfo();
    }
    for (const Student& student : students) {
        // Uses find, since the index operator would add an empty entry for an unknown zebID.
        auto it = zebIdToStudentNameDict.find(student.zebID);
        SelectStudentNameController* live = it == zebIdToStudentNameDict.end() ? nullptr : it->second.Get();
        // Covers both an unknown zebID and a button that is gone; the entry is logged and skipped,
        // and the rest of the list is still applied.
        if (!live) {
            Console::Error("zebIdToStudentNameDict does not contain key: " + std::to_string(student.zebID));
            continue;
        }
        live->CopyConnection(student);
    }
}

// Only asks. CANCEL has no callback of its own, and LEAVE goes on to LeaveScene.
void CollaborativeClassroomSceneManager::OnQuitBtnClick() {
    std::vector<AlertPopupButtonDetails> buttons;
    buttons.emplace_back("CANCEL", Style::GeneralWhite_LC, true, true, nullptr);
    buttons.emplace_back("LEAVE", Style::GeneralYellow_LC, true, true,
                         engine::WeakCallback(*this, &CollaborativeClassroomSceneManager::LeaveScene));
    ShowPopup("LEAVE_SOMEONES_CLASSROOM", {Teacher()}, std::move(buttons));
}

// Reached from the leave popup and from the popup after a failed list request, so it cannot assume
// that a student has signed in; hence the token check before the logout.
void CollaborativeClassroomSceneManager::LeaveScene() {
    Overlay(true);
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) return;
    // A student signed in here holds the classroom's token: it must not reach the cloud server.
    if (account::AccountStore::GetHasToken()) accounts->ForceLogout();
    // Comes after the logout, so the token is dropped while the intranet is still on. No course is
    // passed, as none is being entered.
    accounts->ToggleIntranet(false, std::nullopt);
}

void CollaborativeClassroomSceneManager::SetSelectCoursePanelActive(bool isActive) {
    if (SelectCollaborativeClassroomPanelController* panel =
            selectCollaborativeClassroomPanelController.Get())
        panel->SetPanelActive(isActive);
}

}  // namespace tw::screens
