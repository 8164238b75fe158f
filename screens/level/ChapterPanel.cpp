/*
 * Fills a stage card from its details and keeps its texts in step with the language.
 * SetChapterDetails stores the stage first, because the star bar and the titles read that stored
 * copy, then makes the tiles, fits them to the card and writes the texts. OnLangChanged runs at
 * the end of that and again on every language change, so it holds all that depends on the
 * language, the tile order included. The program chosen in AccountStore decides the background,
 * the star bar and which labels show. The row and scale sums are static functions that need no
 * card.
 */
#include "screens/level/ChapterPanel.h"

#include <algorithm>
#include <vector>

#include "account/AccountStore.h"
#include "core/GameSetting.h"
#include "core/util/ScrollRectExtension.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/level/SelectQuestionPanel.h"
#include "screens/level/ShowObject.h"
#include "ui/LanguageManager.h"
#include "ui/OWJLocaleUtil.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using ProgramType = core::LCEnum::ProgramType;
using ui::TextLabel;

namespace {

// A label is a component, so its whole object is switched. An unset or destroyed label is passed
// over.
void SetLabelShown(const engine::Ref<TextLabel>& label, bool shown) {
    if (TextLabel* live = label.Get()) live->Owner().SetActive(shown);
}

}  // namespace

// 3 of 12 stars give 0.25. The result is not clamped, so more stars than the total give a fill
// above 1.
float ChapterPanel::StarFill(int collectedStars, int totalStars) {
    if (totalStars <= 0) return 0;
    return static_cast<float>(collectedStars) / static_cast<float>(totalStars);
}

// Both divisions round up: first the fewest rows that hold the tiles, then the tiles in each of
// them. With 9 tiles at most 4 wide, (9 + 3) / 4 gives 3 rows and (9 + 2) / 3 gives 3 a row,
// instead of 4, 4 and 1. Without tiles or a limit the result is still at least 1.
int ChapterPanel::TilesPerRow(int tileCount, int maxPerRow) {
    if (tileCount <= 0 || maxPerRow <= 0) return std::max(1, maxPerRow);
    const int rows = (tileCount + maxPerRow - 1) / maxPerRow;
    return (tileCount + rows - 1) / rows;
}

// Five tiles of 200 with gaps of 20 need 1000 + 80 = 1080, so a row of 864 gives 0.8. The scale
// never exceeds 1: a short row is not stretched.
float ChapterPanel::RowScale(int tileCount, float tileWidth, float spacing, float rowWidth) {
    if (tileCount <= 0 || tileWidth <= 0) return 1;
    const float needed =
        static_cast<float>(tileCount) * tileWidth + static_cast<float>(tileCount - 1) * spacing;
    return needed > rowWidth ? rowWidth / needed : 1;
}

// Runs after the tiles are made, since the row case measures the first child and takes the others
// to be as wide. A grid only gets its column count.
void ChapterPanel::BalanceTileRows(int tileCount) {
    engine::GameObject* parent = missionParent.Get();
    if (!parent) return;
    auto* grid = parent->GetComponent<engine::GridLayoutGroup>();
    if (grid && maxTilesPerRow > 0) grid->constraintCount = TilesPerRow(tileCount, maxTilesPerRow);
    // A single row of more tiles than it holds shrinks, tiles and all, instead of running off the card:
    // it is widened to hold them (the layout lines up an overfull row from its left edge) and scaled
    // back to the width it shows.
    auto* row = parent->GetComponent<engine::HorizontalLayoutGroup>();
    auto* rect = parent->GetComponent<engine::RectTransform>();
    if (!row || !rect || parent->Children().empty()) return;
    auto* tile = parent->Children().front()->GetComponent<engine::RectTransform>();
    if (!tile) return;
    // The width is taken as shown, size times scale, so a second call starts from the same figure.
    // A row of 864 scaled by 0.8 becomes 1080 wide, and 1080 * 0.8 gives 864 again.
    const float width = rect->SizeDelta().x * parent->GetTransform().LocalScale().x;
    const float scale = RowScale(tileCount, tile->SizeDelta().x, row->spacing, width);
    rect->SetSizeDelta({width / scale, rect->SizeDelta().y});
    parent->GetTransform().SetLocalScale({scale, scale, 1});
}

void ChapterPanel::OrderTiles(bool rightToLeft) {
    engine::GameObject* parent = missionParent.Get();
    if (!parent) return;
    if (auto* grid = parent->GetComponent<engine::GridLayoutGroup>()) {
        using Corner = engine::GridLayoutGroup::Corner;
        // A grid needs only its start corner changed; the tiles keep their child order.
        grid->startCorner = rightToLeft ? Corner::UpperRight : Corner::UpperLeft;
        return;
    }
    // A single row lays its children out from the left only, so their order turns instead.
    if (rightToLeft == isTileRowReversed) return;
    // Reversing twice restores the order, so the flag has to tell which way the row lies now.
    // Without it, two calls for the same direction would turn the row back.
    isTileRowReversed = rightToLeft;
    // The list is copied because each SetAsFirstSibling changes the parent's children during the
    // loop. Tiles 1, 2, 3 go through 2, 1, 3 to 3, 2, 1.
    const std::vector<engine::GameObject*> tiles = parent->Children();
    for (engine::GameObject* tile : tiles) tile->SetAsFirstSibling();
}

void ChapterPanel::SetChapterDetails(const learning::LCStageDetails& details,
                                     const TileTemplate& singleTemplate,
                                     const TileTemplate& collaborationTemplate) {
    stageDetails = details;
    const ProgramType program = account::AccountStore::LCSelectedProgramType();
    learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager();
    // Without a level manager the card counts as locked.
    isUnlock = levels && levels->GetStageStatus(details.id, program)->isUnlocked;
    SetShown(imgLock, !isUnlock);
    SetBackgroundAndStars();

    OrderTiles(false);  // new tiles follow the old in reading order
    // The flags start true and each tile can only clear them, so a stage without questions ends up
    // completed and perfectly completed.
    bool allCompleted = true, allPerfect = true, allLocked = true;
    for (const learning::QuestionInLCStageDetails& question : details.questions) {
        const TileTemplate& make = question.IsCollaboration() ? collaborationTemplate : singleTemplate;
        if (!make || !missionParent) {
            engine::Console::Error("No mission panel template. Cannot SetChapterDetails.");
            // The tiles stop here, but the card keeps its name: an untitled card tells a child nothing.
            WriteTexts();
            return;
        }
        // The three flags of the tile are read only after its Init, which gets the card's own lock
        // state along with the question.
        SelectQuestionPanelBase& tile = make(*missionParent.Get());
        tile.Owner().GetTransform().SetLocalScale({1, 1, 1});
        tile.Init(question, isUnlock);
        allCompleted = allCompleted && tile.isQuestionCompleted;
        allPerfect = allPerfect && tile.isQuestionPerfectlyCompleted;
        allLocked = allLocked && !tile.isUnlocked;
    }
    BalanceTileRows(static_cast<int>(details.questions.size()));
    // An unlocked stage still shows the lock when every one of its tiles is locked. Only the
    // picture changes here: isUnlock keeps the stage's own state.
    if (allLocked && !details.questions.empty() && program != ProgramType::Pebblerun) SetShown(imgLock, true);
    isStageCompleted = allCompleted;
    isStagePerfectlyCompleted = allPerfect;
    // A card without tiles shows a message in their place. One label serves both reading
    // directions, so the separate right-to-left label stays off.
    if (details.questions.empty()) {
        SetShown(missionMask, false);
        SetShown(collaborationMessage, true);
        SetLabelShown(collaborationMessageText, true);
        SetLabelShown(collaborationMessageText_RTL, false);
    }
    // Comes after the last tile, because the language step also turns the finished row for a
    // right-to-left language.
    WriteTexts();
}

// Listening starts once, while the texts are written on every call.
void ChapterPanel::WriteTexts() {
    if (!langListener.Listening()) langListener.Listen(*this, &ChapterPanel::OnLangChanged);
    OnLangChanged();
}

void ChapterPanel::SetBackgroundAndStars() {
    const ProgramType program = account::AccountStore::LCSelectedProgramType();
    // Only these two programs have the star bar and its matching background. For the others the
    // lock is moved to a fixed place instead.
    const bool withStars = program == ProgramType::LearningKit || program == ProgramType::FullVersion;
    if (engine::Image* image = background.Get()) {
        image->sprite = withStars ? backgroundPanelSprite_FullVersion : backgroundPanelSprite_Explorer;
    }
    SetShown(overallStarStatusObject, withStars);
    if (withStars) {
        int collected = 0;
        if (learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager())
            collected = levels->GetStageStatus(stageDetails.id, program)->collectedStars;
        if (engine::Image* bar = greenBar.Get())
            bar->fillAmount = StarFill(collected, stageDetails.totalStars);
        if (TextLabel* total = totalNumberOfStars.Get())
            total->SetText(std::to_string(collected) + "/" + std::to_string(stageDetails.totalStars));
    } else if (engine::GameObject* lock = imgLock.Get()) {
        if (auto* rect = lock->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 270});
    }
}

// Sets which labels show before writing them, since the chapter number is written only while its
// label is active.
void ChapterPanel::OnLangChanged() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    OrderTiles(language->IsRTL());
    const ProgramType program = account::AccountStore::LCSelectedProgramType();
    const bool daily = program == ProgramType::Pebblerun;
    SetLabelShown(chapterNoText, !daily);
    SetLabelShown(chapterName, !daily);
    SetLabelShown(chapterName_PBRN, daily);
    TextLabel* title = (daily ? chapterName_PBRN : chapterName).Get();
    // This program takes both texts from the word list and ignores the stage's own name and
    // objective.
    if (program == ProgramType::HourOfCode) {
        if (TextLabel* number = chapterNoText.Get()) number->SetText(language->GetWord("HOC_STAGE_TITLE"));
        if (title) title->SetText(language->GetWord("HOUR_OF_CODE"));
    } else {
        TextLabel* number = chapterNoText.Get();
        if (number && number->Owner().ActiveSelf()) {
            number->SetText(language->GetWord(program == ProgramType::Explorer ? "LESSON" : "CHAPTER",
                                              {stageDetails.name}));
        }
        // The objective falls back to the root language when the current one has no text. The font
        // is chosen along with it, so that it fits the language the text is in.
        std::optional<std::string> objective = stageDetails.learningObjective.GetCurrentLangValue();
        std::string font = ContentFont(language->Lang());
        if (!objective) {
            const core::LangType root = core::GameSetting::GetRootLanguage();
            objective = stageDetails.learningObjective.GetValue(root);
            font = ContentFont(root);
        }
        std::string text = objective.value_or("");
        // A text known to the chapter name table is replaced by its translated word, but only when
        // that word is not empty. Otherwise the objective itself stays as the title.
        if (auto key = ui::OWJLocaleUtil::getLanKey(text, ui::OWJLocaleUtil::chapterNameDic())) {
            if (std::string word = language->GetWord(*key); !word.empty()) text = std::move(word);
        }
        if (title) {
            title->SetFontName(font);
            title->SetText(text);
        }
    }
    if (TextLabel* message = collaborationMessageText.Get())
        message->SetText(language->GetWord("COLLABORATION_MESSAGE"));
}

void ChapterPanel::ShowOverlay(bool isShow) { SetShown(greyOverlay, isShow); }

void ChapterPanel::ScrollToCell(int index) {
    using Tamblewood::Extension::UI::Scroll::ScrollRectExtension;
    if (engine::ScrollRect* scroll = scrollRect.Get())
        ScrollRectExtension::ScrollToCell(*scroll, index, ScrollRectExtension::ScrollToCellType::Last);
}

}  // namespace tw::screens
