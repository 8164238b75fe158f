// The classroom choice panel: one row a classroom heard on the local network, each with its
// course, its teacher, its address and a join button. The listener (classroom/discovery) adds,
// refreshes and expires the rows once a frame; a row's join signs the device out of its account
// and switches the application to that classroom. Built into the home scene and the intranet
// classroom scene by IntranetClassroomList; main thread only.
#pragma once

#include <map>
#include <string>

#include "classroom/discovery/UDPReceive.h"
#include "core/CollaborationCourseDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "screens/home/HomeSceneLinks.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
}
namespace tw::ui {
class ColorTintImageTextBtn;
class TextLabel;
}  // namespace tw::ui

namespace tw::screens {

class CollaborationCourseController : public engine::Component {
public:
    void Init(const core::CollaborationCourseDetails& courseDetials, double now);
    const core::CollaborationCourseDetails& GetCourseDetails() const { return courseDetials; }
    double GetCreatedTime() const { return updatedTime; }
    void UpdateDateTime(double now) { updatedTime = now; }
    // The row of the classroom already joined: dimmed, and its join button off.
    void SetSelectedUIActive(bool isActive);
    bool IsSelectedUIActive() const;
    void OnJoinBtnClick();

    engine::Ref<ui::TextLabel> courseTitleTxt;
    engine::Ref<ui::TextLabel> teacherNameTxt;
    engine::Ref<ui::TextLabel> addressTxt;
    engine::Ref<ui::ColorTintImageTextBtn> joinBtn;
    engine::Ref<engine::GameObject> dimMask;

protected:
    void Start() override;

private:
    void LanguagePass();

    double updatedTime = 0;  // seconds of the engine's unscaled clock
    bool isInitialized = false;
    core::CollaborationCourseDetails courseDetials;
    ui::LanguageListener languageListener;
};

class SelectCollaborativeClassroomPanelController : public ClassroomListPanel,
                                                    public classroom::ICoursePanel {
public:
    static constexpr const char* PanelName = "SelectCollaborativeClassroomPanel";

    // --- What the listener calls (classroom::ICoursePanel) --------------------------------------
    void UpdateContent(classroom::CourseMap& received) override;
    void UpdateRowTime(const std::string& baseUrl, double now) override;
    std::size_t ExpireRows(double now, double maxAge) override;
    void SetPanelActive(bool isActive) override;
    bool GetPanelActive() const override;
    bool GetHasNewContent() const override { return hasNewContent; }
    void SetHasNewContent(bool value) override { hasNewContent = value; }

    void OnCloseBtnClick() { SetPanelActive(false); }
    const std::map<std::string, engine::Ref<CollaborationCourseController>>& GetControllerDict() const {
        return baseUrlToCourseControllerDict;
    }

    // Set by the builder.
    engine::Ref<ui::TextLabel> headerTxt;
    engine::Ref<engine::GameObject> courseParent;
    engine::Ref<engine::GameObject> panel;

protected:
    void Start() override;

private:
    CollaborationCourseController& CreateRow(const core::CollaborationCourseDetails& course);
    void LayOutRows();

    std::map<std::string, engine::Ref<CollaborationCourseController>> baseUrlToCourseControllerDict;
    bool hasNewContent = false;
    ui::LanguageListener languageListener;
};

}  // namespace tw::screens
