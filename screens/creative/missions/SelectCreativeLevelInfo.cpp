#include "screens/creative/missions/SelectCreativeLevelInfo.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"
#include "screens/creative/missions/MissionLabels.h"
#include "screens/creative/missions/MissionLinks.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/TruncateTextController.h"

using MissionLabels::SetLabel;
using MissionLabels::SetShown;
using MissionLabels::Word;

void SelectCreativeLevelInfoUI::SetStaticLabels() {
    SetLabel(playBtnTxt, Word("PLAY"));
    const std::string font = tw::ui::LanguageManager::Instance()->GetFont();
    for (const auto* label : {&uniqueIdTxt, &createInfoTxt, &orderNumTxt, &playBtnTxt}) {
        if (tw::ui::TextLabel* live = label->Get()) live->SetFontName(font);
    }
}

void SelectCreativeLevelInfoUI::ShowLatestInfo(const CSQuestionDetails& record,
                                               const std::vector<std::string>& createInfos) {
    SetLabel(uniqueIdTxt, "# " + record.uniqueId);
    SetShown(gLogoImg, true);
    if (tw::engine::Image* fire = fireImg.Get()) fire->Owner().SetActive(false);
    if (tw::ui::TextLabel* order = orderNumTxt.Get()) order->Owner().SetActive(false);
    SetLabel(createInfoTxt, Word("CS_LATEST_CREATE_INFO", createInfos));
    ApplyTruncation(-1);
}

void SelectCreativeLevelInfoUI::ShowPopularInfo(const CSQuestionDetails& record, int siblingIndex) {
    SetLabel(uniqueIdTxt, "# " + record.uniqueId);
    SetShown(gLogoImg, false);
    tw::engine::Image* fire = fireImg.Get();
    tw::ui::TextLabel* order = orderNumTxt.Get();
    if (siblingIndex >= 0) {
        const bool hasPicture = siblingIndex < static_cast<int>(fireSprites.size()) &&
                                !fireSprites[static_cast<std::size_t>(siblingIndex)].empty() && fire;
        if (hasPicture) fire->sprite = fireSprites[static_cast<std::size_t>(siblingIndex)];
        if (fire) fire->Owner().SetActive(hasPicture);
        if (order) {
            order->Owner().SetActive(!hasPicture);
            order->SetText(std::to_string(siblingIndex + 1));
        }
    }
    if (record.compltedCount <= 0) {
        SetLabel(createInfoTxt, Word("CS_NOT_PLAYED_YET"));
    } else {
        SetLabel(createInfoTxt, Word(record.compltedCount == 1 ? "CS_POPULAR_CREATE_INFO_SINGULAR"
                                                               : "CS_POPULAR_CREATE_INFO_PLURAL",
                                     {std::to_string(record.compltedCount), record.createdBy}));
    }
    ApplyTruncation(popularInfoCharLimit);
}

// maxCharNum below 0 keeps the label's rule as the scene set it.
void SelectCreativeLevelInfoUI::ApplyTruncation(int maxCharNum) {
    tw::ui::TruncateTextController* truncator = truncateTextController.Get();
    tw::ui::TextLabel* info = createInfoTxt.Get();
    if (!truncator || !info) return;
    tw::ui::TruncateTextController::TruncateSet* set = truncator->GetTruncateSetByText(&info->GetText());
    if (!set) {
        truncator->truncateSets.emplace_back(tw::engine::Ref(&info->GetText()),
                                             maxCharNum < 0 ? popularInfoCharLimit : maxCharNum, "...");
    } else if (maxCharNum >= 0) {
        set->maxCharNum = maxCharNum;
    }
    truncator->CheckAndReplaceTailString();
}

void SelectCreativeLevelInfo::Init(const CSQuestionDetails& record,
                                   tw::engine::Ref<CreativeSpaceQuestionDetailPanelManager> panel,
                                   ContentType type, int index) {
    questionDetails = record;
    Owner().SetName("Mission_" + record.uniqueId);  // found by its mission on screen
    detailPanel = panel;
    contentType = type;
    siblingIndex = index;
    if (langListener < 0) {
        tw::engine::Ref<SelectCreativeLevelInfo> self(this);
        langListener = tw::ui::LanguageManager::AddLangChangeListener(
            tw::engine::WeakCallback(self, &SelectCreativeLevelInfo::Show));
    }
    Show();
}

void SelectCreativeLevelInfo::OnDestroy() {
    if (langListener >= 0) tw::ui::LanguageManager::RemoveLangChangeListener(langListener);
}

void SelectCreativeLevelInfo::Show() {
    createInfos = {questionDetails.GetCreatedTimeFormatedString(), questionDetails.createdBy};
    SelectCreativeLevelInfoUI* ui = uiManager.Get();
    if (!ui) return;
    ui->SetStaticLabels();
    if (contentType == ContentType::PopularMission) {
        ui->ShowPopularInfo(questionDetails, siblingIndex);
    } else {
        ui->ShowLatestInfo(questionDetails, createInfos);
    }
}

void SelectCreativeLevelInfo::OnSelectLevelBtnClick() {
    if (CreativeSpaceQuestionDetailPanelManager* panel = detailPanel.Get()) {
        panel->ShowSelectToPlayUI(questionDetails, MissionLinks::PlayLink(questionDetails.uniqueId),
                                  createInfos);
    }
    if (tw::ui::AudioManager* audio = tw::ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}
