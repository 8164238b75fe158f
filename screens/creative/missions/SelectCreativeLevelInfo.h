// One item of a mission list: the mission's id, its creation or completion line and, in the
// popular list, its rank as a fire picture or a number; a press opens the detail panel. A scene
// component on the item's button; main thread only.
#pragma once

#include <string>
#include <vector>

#include "core/Logable.h"
#include "platform/engine/Ref.h"
#include "screens/creative/missions/CSQuestionDetails.h"
#include "screens/creative/missions/SelectCreativeLevelScrollManager.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::ui {
class TruncateTextController;
}  // namespace tw::ui

namespace tw::screens {

// The item's labels and pictures.
class SelectCreativeLevelInfoUI : public engine::Component {
public:
    static constexpr int popularInfoCharLimit = 40;

    void Start() override { SetStaticLabels(); }
    // The play label and every label's font, in the current language.
    void SetStaticLabels();
    void ShowLatestInfo(const CSQuestionDetails& record, const std::vector<std::string>& createInfos);
    void ShowPopularInfo(const CSQuestionDetails& record, int siblingIndex);

    engine::Ref<ui::TextLabel> uniqueIdTxt;
    engine::Ref<ui::TextLabel> createInfoTxt;
    engine::Ref<engine::Image> fireImg;
    std::vector<std::string> fireSprites;  // picture resources for the top ranks
    engine::Ref<engine::GameObject> gLogoImg;
    engine::Ref<ui::TextLabel> orderNumTxt;
    engine::Ref<ui::TextLabel> playBtnTxt;
    engine::Ref<ui::TruncateTextController> truncateTextController;

private:
    void ApplyTruncation(int maxCharNum);
};

class SelectCreativeLevelInfo : public Tamblewood::LogableMonoBahaviour {
public:
    using ContentType = SelectCreativeLevelScrollManager::ContentType;

    void Init(const CSQuestionDetails& record, engine::Ref<CreativeSpaceQuestionDetailPanelManager> panel,
              ContentType type, int siblingIndex);
    void OnSelectLevelBtnClick();

    const CSQuestionDetails& QuestionDetails() const { return questionDetails; }
    const std::vector<std::string>& CreateInfos() const { return createInfos; }

    engine::Ref<SelectCreativeLevelInfoUI> uiManager;

private:
    engine::Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel;
    CSQuestionDetails questionDetails;
    ContentType contentType = ContentType::LatestMission;
    std::vector<std::string> createInfos;  // the created-time text and the creator
    int siblingIndex = -1;
    ui::LanguageListener langListener;  // relabels the item in a new language

    void Show();
};

}  // namespace tw::screens
