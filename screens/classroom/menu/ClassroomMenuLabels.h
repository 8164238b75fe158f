// The classroom menu's label views: each sets its labels from their keys when it starts, again on
// every language change, and stops listening when it goes. The menu's own labels, one entry
// button's, the bottom bar's and the assignment panel's (with the panel's close button). Scene
// components built by ClassroomScene; main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Logable.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

// The general confirm sound every button of the classroom's screens plays.
void PlayClassroomConfirmSound();

class ClassroomLabelView : public Tamblewood::LogableMonoBahaviour {
public:
    using KeyedLabels = std::vector<std::pair<engine::Ref<ui::TextLabel>, std::string>>;

    void Relabel();

protected:
    void Start() override;
    virtual KeyedLabels Labels() const = 0;

private:
    ui::LanguageListener langListener;
};

// Labels of a panel that has no view of its own, listed by its builder.
class ClassroomKeyedLabels : public ClassroomLabelView {
public:
    KeyedLabels labels;

protected:
    KeyedLabels Labels() const override { return labels; }
};

class ClassroomSceneUIManager : public ClassroomLabelView {
public:
    engine::Ref<ui::TextLabel> logoSubtitleText;
    engine::Ref<ui::TextLabel> comingSoonText;

protected:
    KeyedLabels Labels() const override;
};

class CSClassroomSceneButtonBehaviour : public ClassroomLabelView {
public:
    enum class ClassroomScnBtnType { Lesson = 0, Collaboration = 1, CreativeSpace = 2, Assignment = 3 };

    // The title and description keys of an entry.
    static std::pair<std::string, std::string> KeysOf(ClassroomScnBtnType type);

    ClassroomScnBtnType btnType = ClassroomScnBtnType::Lesson;
    engine::Ref<ui::TextLabel> titleText;
    engine::Ref<ui::TextLabel> descText;

protected:
    KeyedLabels Labels() const override;
};

class ClassroomGeneralBottomBarManager : public ClassroomLabelView {
public:
    engine::Ref<ui::TextLabel> logoSubtitleText;

protected:
    KeyedLabels Labels() const override;
};

class CRAssignmentPanelUIManager : public ClassroomLabelView {
public:
    engine::Ref<ui::TextLabel> titleText;
    engine::Ref<ui::TextLabel> comingSoonText;
    engine::Ref<ui::TextLabel> objectiveTexts[3];

protected:
    KeyedLabels Labels() const override;
};

class CRAssignmentPanelManager : public Tamblewood::LogableMonoBahaviour {
public:
    engine::Ref<CRAssignmentPanelUIManager> uiManager;

    void Show();
    void OnCloseBtnClick();
};

}  // namespace tw::screens
