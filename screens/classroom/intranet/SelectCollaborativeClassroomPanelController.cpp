/*
 * Keeps one row for each classroom heard on the local network, keyed by base URL, and takes a
 * press on a row's join button through logout to the intranet classroom. The listener hands new
 * classrooms to UpdateContent, refreshes a row's time stamp with UpdateRowTime and drops stale
 * rows with ExpireRows. Those times must come from the engine's unscaled clock, since CreateRow
 * stamps new rows with it. Rows are held as weak references next to the map, so the code checks
 * that a row is still alive before using it.
 */
#include "screens/classroom/intranet/SelectCollaborativeClassroomPanelController.h"

#include <iterator>
#include <optional>
#include <vector>

#include "account/AccountManager.h"
#include "core/GameDataCtx.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using engine::GameObject;
using engine::Ref;
using Console = engine::Console;

// Rows are 100 high, so a step of 112 leaves a gap of 12 between them.
constexpr float kRowHeight = 112;
constexpr float kRowsTop = 150;

// Sets the font with every text, because a change of language can also change the font. A label
// that is gone is skipped.
void Write(const Ref<ui::TextLabel>& label, const std::string& text) {
    if (ui::TextLabel* live = label.Get()) {
        live->SetFontName(ui::LanguageManager::Instance()->GetFont());
        live->SetText(text);
    }
}

// The join's last step: intranet login on for this classroom, which loads its scene.
void SwitchToClassroom(const core::CollaborationCourseDetails& course) {
    if (account::AccountManager* accounts = account::AccountManager::Instance()) {
        accounts->ToggleIntranet(true, course);
    }
}

}  // namespace

// --- Row ------------------------------------------------------------------------------------------

void CollaborationCourseController::Init(const core::CollaborationCourseDetails& details, double now) {
    // Must be set before LanguagePass, which does nothing on a row without details.
    isInitialized = true;
    courseDetials = details;
    updatedTime = now;
    LanguagePass();
}

void CollaborationCourseController::Start() {
    languageListener.Listen(*this, &CollaborationCourseController::LanguagePass);
    LanguagePass();
}

// Runs from Init, from Start and on each language change, so it has to be repeatable. Only the
// teacher line is translated, with the name filled into the phrase; course and address are shown
// as received.
void CollaborationCourseController::LanguagePass() {
    if (!isInitialized) return;
    Write(courseTitleTxt, courseDetials.course);
    Write(teacherNameTxt,
          ui::LanguageManager::Instance()->GetWord("TEACHERS_CLASSROOM", {courseDetials.teacher}));
    // The address tells two classrooms of one name apart, and shows where the device will connect.
    Write(addressTxt, courseDetials.ip + ":" + std::to_string(courseDetials.port));
}

// The mask and the button change together, because IsSelectedUIActive judges by the mask alone.
void CollaborationCourseController::SetSelectedUIActive(bool isActive) {
    if (GameObject* mask = dimMask.Get()) mask->SetActive(isActive);
    if (ui::ColorTintImageTextBtn* button = joinBtn.Get()) button->SetIsInteractable(!isActive);
}

bool CollaborationCourseController::IsSelectedUIActive() const {
    const GameObject* mask = dimMask.Get();
    return mask && mask->ActiveSelf();
}

void CollaborationCourseController::OnJoinBtnClick() {
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
    // The logout answers later, when this row may already have expired, so the callbacks capture
    // this copy and never the row itself.
    const core::CollaborationCourseDetails course = courseDetials;
    account::AccountManager* accounts = account::AccountManager::Instance();
    // Without a token there is no session to end, so the switch happens at once.
    if (!accounts || !account::AccountStore::GetHasToken()) {
        SwitchToClassroom(course);
        return;
    }
    // Signed out before the classroom hears from this device, so its cloud token never reaches it;
    // a failed logout still clears the token and the user here.
    accounts->Logout([course] { SwitchToClassroom(course); },
                     [course](account::AccountManager::ErrorType) {
                         // Comes before the switch, because the token must be gone by the time
                         // intranet mode is on. The manager is looked up again, as the answer may
                         // arrive after the earlier pointer has become stale.
                         if (account::AccountManager* live = account::AccountManager::Instance())
                             live->ForceLogout();
                         SwitchToClassroom(course);
                     },
                     true);
}

// --- Panel ----------------------------------------------------------------------------------------

void SelectCollaborativeClassroomPanelController::Start() {
    // The callback is tied to the panel's lifetime, so a language change after the panel is
    // destroyed does not touch it.
    languageListener.Listen(engine::IfAlive(
        Ref<SelectCollaborativeClassroomPanelController>(this),
        [](SelectCollaborativeClassroomPanelController& self) {
            Write(self.headerTxt, ui::LanguageManager::Instance()->GetWord("SELECT_A_CLASSROOM"));
        }));
    Write(headerTxt, ui::LanguageManager::Instance()->GetWord("SELECT_A_CLASSROOM"));
}

// Leaves the caller's map empty, since each entry either had a row already or gets one here. With
// A already listed and A and B received, only B gets a row and raises hasNewContent, then both are
// removed from the map.
void SelectCollaborativeClassroomPanelController::UpdateContent(classroom::CourseMap& received) {
    const std::optional<core::CollaborationCourseDetails>& joined =
        core::GameDataCtx::Current().selectedCollaborationCourseDetails;
    for (const auto& [baseUrl, course] : received) {
        // A classroom heard again keeps its row as it was first built: a changed teacher or course
        // is not taken over, and the new-content flag stays as it is.
        if (baseUrlToCourseControllerDict.contains(baseUrl)) continue;
        CollaborationCourseController& row = CreateRow(course);
        row.SetSelectedUIActive(joined && joined->baseUrl == baseUrl);
        baseUrlToCourseControllerDict.emplace(baseUrl, Ref<CollaborationCourseController>(&row));
        hasNewContent = true;
    }
    std::erase_if(received,
                  [&](const auto& entry) { return baseUrlToCourseControllerDict.contains(entry.first); });
    LayOutRows();
}

// An address without a row is ignored; rows are created only in UpdateContent.
void SelectCollaborativeClassroomPanelController::UpdateRowTime(const std::string& baseUrl, double now) {
    auto it = baseUrlToCourseControllerDict.find(baseUrl);
    if (it == baseUrlToCourseControllerDict.end()) return;
    if (CollaborationCourseController* row = it->second.Get()) row->UpdateDateTime(now);
}

// Returns how many rows are left. The limit is inclusive: with maxAge 10, a row aged 10 stays and
// one aged 10.5 goes.
std::size_t SelectCollaborativeClassroomPanelController::ExpireRows(double now, double maxAge) {
    for (auto it = baseUrlToCourseControllerDict.begin(); it != baseUrlToCourseControllerDict.end();) {
        CollaborationCourseController* row = it->second.Get();
        // A row destroyed elsewhere counts as one second over the limit, so its leftover entry is
        // removed in the same pass.
        const double age = row ? now - row->GetCreatedTime() : maxAge + 1;
        Console::Log("TS SEC: " + std::to_string(age));
        if (age <= maxAge) {
            ++it;
            continue;
        }
        if (row) row->Owner().Destroy();
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = baseUrlToCourseControllerDict.erase(it);
    }
    LayOutRows();
    return baseUrlToCourseControllerDict.size();
}

void SelectCollaborativeClassroomPanelController::SetPanelActive(bool isActive) {
    if (GameObject* shown = panel.Get()) shown->SetActive(isActive);
}

bool SelectCollaborativeClassroomPanelController::GetPanelActive() const {
    const GameObject* shown = panel.Get();
    return shown && shown->ActiveSelf();
}

CollaborationCourseController& SelectCollaborativeClassroomPanelController::CreateRow(
    const core::CollaborationCourseDetails& course) {
    // The builder must have set courseParent before the first classroom arrives; it is
    // dereferenced without a check.
    GameObject& parent = *courseParent.Get();
    // The name holds address and port, so two classrooms on one device get distinct objects. The
    // window test finds rows by this name.
    GameObject& object = ui::ColourPanel("Course_" + course.ip + "_" + std::to_string(course.port), parent,
                                         {680, 100}, {0, 0}, ui::theme::hue::White);
    auto& row = object.AddComponent<CollaborationCourseController>();
    row.courseTitleTxt = Ref(&ui::Label("CourseTitle", object, {420, 44}, {-110, 20}, 30, ui::theme::Ink,
                                        engine::TextAnchor::MiddleLeft));
    row.teacherNameTxt = Ref(&ui::Label("TeacherName", object, {420, 32}, {-110, -22}, 22, ui::theme::Ink,
                                        engine::TextAnchor::MiddleLeft));
    row.addressTxt = Ref(&ui::Label("Address", object, {180, 24}, {210, -34}, 16, ui::theme::PlaceholderInk));
    ui::ButtonParts join =
        ui::TintedButton("JoinButton", object, {180, 60}, {210, 10}, ui::theme::ButtonFace,
                         engine::WeakCallback(row, &CollaborationCourseController::OnJoinBtnClick), 24);
    join.label.SetText(ui::LanguageManager::Instance()->GetWord("JOIN_NOW"));
    row.joinBtn = Ref<ui::ColorTintImageTextBtn>(&join.button);
    GameObject& mask = ui::ColourPanel("DimMask", object, {680, 100}, {0, 0}, ui::theme::Dim);
    mask.SetActive(false);
    row.dimMask = Ref(&mask);
    // Init writes the labels, so it has to follow their creation. The time given here is what
    // ExpireRows measures the first age from.
    row.Init(course, engine::Engine::Current().GetTime().UnscaledTime());
    return row;
}

// Rows follow the map's order, sorted by base URL and not by arrival, so a new classroom can move
// others down. Three rows land at 150, 38 and -74; a dead reference takes up no place.
void SelectCollaborativeClassroomPanelController::LayOutRows() {
    float y = kRowsTop;
    for (auto& [baseUrl, ref] : baseUrlToCourseControllerDict) {
        CollaborationCourseController* row = ref.Get();
        if (!row) continue;
        if (auto* rect = row->Owner().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, y});
        y -= kRowHeight;
    }
}

}  // namespace tw::screens
