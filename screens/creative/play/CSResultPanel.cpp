/*
 * Builds the result panel shown after a created mission is run, fills it for a best or a not-best
 * run, and types its two closing texts letter by letter. The manager keeps the run's figures, the
 * three button actions and a table of label keys, which goes to the language manager in one call;
 * the presenter on the same object holds the widgets and runs the typing. Build comes first, then
 * InitAndShowResultPanel for a run, and the buttons then lead to home, to replay or through the
 * solution dialog. Widgets are held by Ref and looked up again at each use, so one that has gone
 * is skipped.
 */
#include "screens/creative/play/CSResultPanel.h"

#include <cstdio>

#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/UiShell.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Vec2;
using ui::TextLabel;

namespace {

namespace theme = ui::theme;
using ui::PlacedRect;

// The panel's white text on its night-blue board.
TextLabel& Label(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, int fontSize) {
    return ui::Label(name, parent, size, position, fontSize, theme::LightInk);
}

// Large enough that the medal still reads in a small window, clear of the centred title.
GameObject& Mark(const std::string& name, GameObject& parent, const std::string& picture) {
    GameObject& mark =
        ui::PictureBox(name, parent, picture, {140, 140}, {300, 235}, ui::PictureFit::KeepAspect).Owner();
    // Starts hidden; the mark that fits the run appears once both texts are typed, or at once when
    // the typing is cut short.
    mark.SetActive(false);
    return mark;
}

// The optional label pointer receives the button's own text label, so the caller can set its words
// or register it for translation. Build passes the same variable for one button after another, so
// the label has to be used or stored before the next call overwrites it.
engine::Button& ButtonIn(GameObject& parent, const std::string& name, engine::Colour colour,
                         engine::Colour labelColour, Vec2 size, Vec2 position, TextLabel** label = nullptr) {
    GameObject& object = *ui::UiShell::BuildGeneralButton(name, colour, labelColour);
    object.SetParent(&parent);
    object.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    if (label != nullptr) *label = object.FindChild("Label")->GetComponent<TextLabel>();
    return *object.GetComponent<engine::Button>();
}

// An empty or dead reference is ignored, so callers need not check their widgets first.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* live = object.Get()) live->SetActive(shown);
}

// The number of characters (code points) of a UTF-8 text, and its first n of them.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::string FirstCharacters(const std::string& text, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == n) return text.substr(0, i);
            ++seen;
        }
    }
    // Reached when n is at least the character count: the whole text is returned, which is how the
    // last typing step shows the full string.
    return text;
}

// Without a language manager the key itself is returned, so a text is still shown rather than left
// blank.
std::string Word(const std::string& key, const std::vector<std::string>& params = {}) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    return language != nullptr ? language->GetWord(key, params) : key;
}

// Only exactly 1 takes the singular, so 0 reads as a plural.
const char* CommandWord(int count) { return count == 1 ? "COMMAND_SINGULAR" : "COMMAND_PLURAL"; }

void PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

}  // namespace

// --- The view -----------------------------------------------------------------------------------

void CSResultPanelViewPresenter::HideAllAnimNoticeObject() {
    SetShown(animObj_Perfect, false);
    SetShown(animObj_Wrong, false);
}

void CSResultPanelViewPresenter::ShowAnimObjectByIsBestSolution(bool isBestSolution) {
    SetShown(animObj_Perfect, isBestSolution);
    SetShown(animObj_Wrong, !isBestSolution);
}

// The solution is offered only after a not-best run; a best run has nothing shorter to look at.
void CSResultPanelViewPresenter::SetGeneralViewByIsBestSolution(bool isBestSolution) {
    if (engine::Button* button = viewSolutionBtn.Get()) button->Owner().SetActive(!isBestSolution);
}

// The time text is written in both cases, but its line is visible only for a best run.
void CSResultPanelViewPresenter::SetUsedTimeByIsBestSolution(bool isBestSolution, int usedTime) {
    SetShown(timeUsedObj, isBestSolution);
    if (TextLabel* time = timeUsedTimeTxt.Get())
        time->SetText(CSResultPanelManager::FormatTimeSpent(usedTime));
}

// Four buttons exist for two actions; this shows one home and one replay button and hides the
// other two. The blue button of the pair stands first: replay for a best run, home for a not-best
// one.
void CSResultPanelViewPresenter::SetBottomBtnGroup(bool isBestSolution) {
    engine::HorizontalLayoutGroup* row = bottomBtnsLayoutGroup.Get();
    // The layout is off while buttons are hidden and reordered and comes back on below, so it
    // arranges only the finished row.
    if (row != nullptr) row->SetEnabled(false);
    const auto place = [](const Ref<GameObject>& button, int index) {
        if (GameObject* live = button.Get()) {
            live->SetActive(true);
            live->SetSiblingIndex(index);
        }
    };
    if (isBestSolution) {
        SetShown(btnParent_HomeBlue, false);
        SetShown(btnParent_ReplayWhite, false);
        // Sibling indexes count hidden buttons too. HomeBlue stays at 0 though hidden, so
        // ReplayBlue goes to 1 and HomeWhite to 2; the not-best pair takes 0 and 1.
        place(btnParent_ReplayBlue, 1);
        place(btnParent_HomeWhite, 2);
    } else {
        SetShown(btnParent_HomeWhite, false);
        SetShown(btnParent_ReplayBlue, false);
        place(btnParent_HomeBlue, 0);
        place(btnParent_ReplayWhite, 1);
    }
    if (row != nullptr) row->SetEnabled(true);
}

// Types the title, then the description, then shows the mark. The description is taken by value
// because the routine is suspended between letters and outlives the caller's string.
engine::Routine CSResultPanelViewPresenter::SetShowAnimatedTextFlow(bool isBestSolution,
                                                                    std::string solutionTypeDescStr) {
    const std::string title =
        Word(isBestSolution ? "ARBOARDGAME_ENDGAMEPANEL_PERFECT" : "ARBOARDGAME_ENDGAMEPANEL_CAN_DO_BETTER");
    // The full texts are stored before typing begins, so ForceCompleteShowPanelAnim can fill in
    // both labels at whatever point the typing is stopped.
    TextAndFullStringDict.clear();
    const auto hold = [this](const Ref<TextLabel>& label, const std::string& full) {
        if (TextLabel* live = label.Get()) TextAndFullStringDict[live] = {label, full};
    };
    hold(solutionTypeText, title);
    hold(solutionTypeDescriptionText, solutionTypeDescStr);
    const auto shows = [](const Ref<TextLabel>& label, const std::string& full) {
        const TextLabel* live = label.Get();
        // A label that no longer exists counts as finished; otherwise the wait loops below would
        // never end.
        return live == nullptr || live->Value().find(full) != std::string::npos;
    };
    // The typing runs as a routine of its own, and this one learns of its end only by looking at
    // the label's text. Anything that replaces that text during the typing therefore affects the
    // wait.
    StartRoutine(ShowTypingText(solutionTypeText, title));
    while (!shows(solutionTypeText, title))
        co_await engine::WaitSeconds{core::GameDataConstant::typeWriterDelay};
    StartRoutine(ShowTypingText(solutionTypeDescriptionText, solutionTypeDescStr));
    while (!shows(solutionTypeDescriptionText, solutionTypeDescStr)) {
        co_await engine::WaitSeconds{core::GameDataConstant::typeWriterDelay};
    }
    ShowAnimObjectByIsBestSolution(isBestSolution);
}

// Both arguments are copies, since they are used again after each wait. An empty text clears the
// label at once, without the opening delay.
engine::Routine CSResultPanelViewPresenter::ShowTypingText(Ref<TextLabel> targetText, std::string fullText) {
    if (fullText.empty()) {
        if (TextLabel* target = targetText.Get()) target->SetText("");
        co_return;
    }
    co_await engine::WaitSeconds{FIRST_TIME_SHOW_DELAY};
    const std::size_t length = CharacterCount(fullText);
    // Starts at 0 and includes the full length: "Perfect!" has 8 characters and gets 9 writes,
    // from the empty text to the whole word. The last write is what lets SetShowAnimatedTextFlow
    // go on.
    for (std::size_t n = 0; n <= length; ++n) {
        // Looked up anew on each round, because the label may have been destroyed during the wait.
        TextLabel* target = targetText.Get();
        if (target == nullptr) co_return;
        target->SetText(FirstCharacters(fullText, n));
        co_await engine::WaitSeconds{core::GameDataConstant::typeWriterDelay};
    }
}

void CSResultPanelViewPresenter::ForceCompleteShowPanelAnim() {
    // Stopped first, so that a typing routine still under way cannot write a shorter piece over
    // the full texts set next.
    StopAllRoutines();
    for (auto& [key, entry] : TextAndFullStringDict) {
        if (TextLabel* label = entry.first.Get()) label->SetText(entry.second);
    }
    // The not-best mark is shown whatever the run was, so this suits only a not-best panel, the
    // one kind that offers the solution and so may be left and reopened.
    SetShown(animObj_Wrong, true);
    SetShown(animObj_Perfect, false);
    TextAndFullStringDict.clear();
}

// --- The panel --------------------------------------------------------------------------------

std::string CSResultPanelManager::FormatTimeSpent(int milliseconds) {
    const int seconds = milliseconds / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%d\u2019%02d\u201D", seconds / 60, seconds % 60);
    return text;
}

// Creates the mask, the panel and the solution dialog side by side under one root, all hidden, and
// wires the buttons. The manager and the presenter both sit on the panel object, so Owner() in the
// manager's methods means the panel alone, not the mask or the dialog.
CSResultPanelManager& CSResultPanelManager::Build(GameObject& canvas) {
    RectTransform& root = RectTransform::Create("CSResultPanelRoot", canvas);
    root.Stretch();
    RectTransform& mask = RectTransform::Create("BlackBackgroundMask", root);
    mask.Stretch();
    mask.Owner().AddComponent<engine::Image>("", theme::DimDeep);
    mask.Owner().SetActive(false);

    RectTransform& panel = PlacedRect("CSResultPanel", root.Owner(), {760, 620}, {0, 0});
    panel.Owner().AddComponent<engine::Image>("", theme::hue::Sapphire);
    auto& manager = panel.Owner().AddComponent<CSResultPanelManager>();
    auto& view = panel.Owner().AddComponent<CSResultPanelViewPresenter>();
    manager.viewPresenter = Ref<CSResultPanelViewPresenter>(&view);
    GameObject& p = panel.Owner();
    view.blackBackgroundMaskObj = Ref<GameObject>(&mask.Owner());
    view.missionCompletedTitleText = Ref(&Label("MissionCompletedTitle", p, {700, 60}, {0, 260}, 40));
    view.uniqueIdText = Ref(&Label("UniqueId", p, {700, 36}, {0, 215}, 22));
    view.solutionTypeText = Ref(&Label("SolutionType", p, {700, 56}, {0, 160}, 36));
    view.solutionTypeDescriptionText = Ref(&Label("SolutionTypeDescription", p, {700, 70}, {0, 100}, 24));
    view.collectedCrystalCountText = Ref(&Label("CollectedCrystalCount", p, {700, 44}, {0, 30}, 28));
    view.commandCountText = Ref(&Label("CommandCount", p, {700, 44}, {0, -20}, 28));
    RectTransform& time = PlacedRect("TimeUsed", p, {700, 44}, {0, -70});
    view.timeUsedObj = Ref<GameObject>(&time.Owner());
    view.timeUsedTxt = Ref(&Label("Label", time.Owner(), {300, 44}, {-100, 0}, 26));
    view.timeUsedTimeTxt = Ref(&Label("Time", time.Owner(), {200, 44}, {120, 0}, 28));
    view.animObj_Perfect = Ref<GameObject>(&Mark("AnimPerfect", p, "Images/CreativeSpace/Mark_Perfect"));
    view.animObj_Wrong = Ref<GameObject>(&Mark("AnimWrong", p, "Images/CreativeSpace/Mark_NotBest"));
    TextLabel* label = nullptr;
    view.viewSolutionBtn = Ref(&ButtonIn(p, "ViewSolutionButton", theme::hue::Yellow, theme::hue::Sapphire,
                                         {320, 64}, {0, -140}, &label));
    view.viewSolutionBtnText = Ref(label);

    RectTransform& row = PlacedRect("BottomButtons", p, {700, 90}, {0, -240});
    auto& layout = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 30;
    layout.childAlignment = engine::TextAnchor::MiddleCentre;
    view.bottomBtnsLayoutGroup = Ref(&layout);
    // One row of the table below: the look of a button, the presenter's reference to fill with it,
    // and the manager method its click calls.
    struct Bottom {
        const char* name;
        engine::Colour colour, ink;
        Ref<GameObject>* slot;
        void (CSResultPanelManager::*click)();
    };
    // Creation order sets the first sibling order; SetBottomBtnGroup rearranges it for each run.
    const Bottom bottoms[] = {
        {"HomeBlue", theme::hue::Sky, theme::LightInk, &view.btnParent_HomeBlue,
         &CSResultPanelManager::OnHomeBtnClick},
        {"ReplayBlue", theme::hue::Sky, theme::LightInk, &view.btnParent_ReplayBlue,
         &CSResultPanelManager::OnReplayBtnClick},
        {"ReplayWhite", theme::hue::White, theme::hue::Sapphire, &view.btnParent_ReplayWhite,
         &CSResultPanelManager::OnReplayBtnClick},
        {"HomeWhite", theme::hue::White, theme::hue::Sapphire, &view.btnParent_HomeWhite,
         &CSResultPanelManager::OnHomeBtnClick},
    };
    for (const Bottom& bottom : bottoms) {
        engine::Button& button =
            ButtonIn(row.Owner(), bottom.name, bottom.colour, bottom.ink, {220, 70}, {0, 0}, &label);
        // The caption comes from the start of the name, so "HomeBlue" and "HomeWhite" both read
        // "Home". It is set here once and is not in the key table, so ApplyLabels leaves it alone.
        label->SetText(std::string(bottom.name).starts_with("Home") ? "Home" : "Replay");
        *bottom.slot = Ref<GameObject>(&button.Owner());
        button.onClick.AddListener(engine::WeakCallback(manager, bottom.click));
    }
    view.viewSolutionBtn->onClick.AddListener(
        engine::WeakCallback(manager, &CSResultPanelManager::OnViewSolutionBtnClick));

    // A child of the root rather than of the panel, because the panel is hidden while the dialog
    // is open.
    RectTransform& dialog = PlacedRect("ViewSolutionDialog", root.Owner(), {640, 400}, {0, 0});
    dialog.Owner().AddComponent<engine::Image>("", theme::hue::Sapphire);
    view.viewSolutionObj = Ref<GameObject>(&dialog.Owner());
    view.viewSolutionTitleText = Ref(&Label("Title", dialog.Owner(), {600, 60}, {0, 140}, 34));
    view.viewSolutionDescriptionText = Ref(&Label("Description", dialog.Owner(), {600, 120}, {0, 40}, 26));
    view.viewSolutionViewBtn = Ref(&ButtonIn(dialog.Owner(), "ViewButton", theme::hue::Yellow,
                                             theme::hue::Sapphire, {260, 70}, {0, -120}, &label));
    view.viewBtnText = Ref(label);
    view.viewSolutionCloseBtn = Ref(&ButtonIn(dialog.Owner(), "CloseButton", theme::hue::White,
                                              theme::hue::Sapphire, {60, 60}, {270, 160}, &label));
    ui::ShowPicture(*label, ui::icon::Close);
    view.viewSolutionViewBtn->onClick.AddListener(
        engine::WeakCallback(manager, &CSResultPanelManager::OnViewSolutionViewBtnClick));
    view.viewSolutionCloseBtn->onClick.AddListener(
        engine::WeakCallback(manager, &CSResultPanelManager::OnViewSolutionCloseBtnClick));
    dialog.Owner().SetActive(false);
    p.SetActive(false);
    return manager;
}

void CSResultPanelManager::AddOrUpdateLabelToKeyDict(TextLabel* label, std::string keyStr,
                                                     const std::vector<std::string>* paramStrArr) {
    if (label == nullptr) return;
    // The raw pointer serves only as the lookup key; the Ref beside it tells ApplyLabels whether
    // the label still exists. A label registered again gets the new key.
    labelToKeyDict[label] = {Ref<TextLabel>(label), std::move(keyStr)};
    // Without parameters, those given in an earlier call for this label stay in force.
    if (paramStrArr != nullptr) labelToParamsDict[label] = *paramStrArr;
}

std::string CSResultPanelManager::KeyOf(const TextLabel* label) const {
    const auto found = labelToKeyDict.find(label);
    return found == labelToKeyDict.end() ? std::string{} : found->second.second;
}

std::vector<std::string> CSResultPanelManager::ParamsOf(const TextLabel* label) const {
    const auto found = labelToParamsDict.find(label);
    return found == labelToParamsDict.end() ? std::vector<std::string>{} : found->second;
}

// Sends every registered label, not just those added last, so texts set for the panel are
// refreshed too when the dialog opens. Without a language manager the labels keep the text they
// have.
void CSResultPanelManager::ApplyLabels() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (language == nullptr) return;
    ui::LanguageManager::LabelKeyList labels;
    ui::LanguageManager::LabelParamsMap params;
    for (const auto& [key, entry] : labelToKeyDict) {
        TextLabel* label = entry.first.Get();
        if (label == nullptr) continue;
        labels.emplace_back(label, entry.second);
        if (const auto found = labelToParamsDict.find(key); found != labelToParamsDict.end()) {
            params[label] = found->second;
        }
    }
    language->SetWord(labels, &params);
}

void CSResultPanelManager::InitAndShowResultPanel(bool isBest, int collectedCrystalCnt, int usedCmdsCnt,
                                                  int totalCrystals, int bestCmds, int usedTime,
                                                  Action onHome, Action onReplay, Action onView) {
    // The figures and actions are stored before the view is checked, as the button handlers read
    // them later; bestCmdsCnt, for one, fills the dialog's description.
    isBestSolution = isBest;
    totalCrystalCnt = totalCrystals;
    bestCmdsCnt = bestCmds;
    onHomeBtnClickAction = std::move(onHome);
    onReplayBtnClickAction = std::move(onReplay);
    onViewBtnClickAction = std::move(onView);
    CSResultPanelViewPresenter* view = viewPresenter.Get();
    if (view == nullptr) return;
    view->HideAllAnimNoticeObject();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    // These two labels are typed rather than registered, so ApplyLabels never reaches them; they
    // are emptied here and given the language's font by hand.
    for (const Ref<TextLabel>& typed : {view->solutionTypeText, view->solutionTypeDescriptionText}) {
        if (TextLabel* label = typed.Get()) {
            label->SetText("");
            if (language != nullptr) label->SetFontName(language->GetFont());
        }
    }
    view->SetGeneralViewByIsBestSolution(isBest);
    view->SetUsedTimeByIsBestSolution(isBest, usedTime);
    view->SetBottomBtnGroup(isBest);

    const auto colour = [isBest](bool matches) {
        // Reads as (isBest || matches): a best run has both counts in the best colour, while a
        // not-best run is judged count by count. With 0 of 0 crystals and 2 commands too many, the
        // crystals keep the best colour and the commands lose it.
        return isBest || matches ? TEXT_COLOR_CODE_BEST_SOLUTION : TEXT_COLOR_CODE_NOT_BEST_SOLUTION;
    };
    AddOrUpdateLabelToKeyDict(view->missionCompletedTitleText.Get(), "MISSION_COMPLETED");
    AddOrUpdateLabelToKeyDict(view->viewSolutionBtnText.Get(), "ARBOARDGAME_VIEW_SOLUTION");
    AddOrUpdateLabelToKeyDict(view->timeUsedTxt.Get(), "CS_TIME_USED");
    const std::vector<std::string> crystals = {
        colour(collectedCrystalCnt == totalCrystals), std::to_string(collectedCrystalCnt),
        Word(collectedCrystalCnt == 1 ? "CRYSTAL_SINGULAR" : "CRYSTAL_PLURAL")};
    AddOrUpdateLabelToKeyDict(view->collectedCrystalCountText.Get(), "CS_COLLECTED_CRYSTAL", &crystals);
    const std::vector<std::string> commands = {colour(usedCmdsCnt == bestCmds), std::to_string(usedCmdsCnt),
                                               Word(CommandWord(usedCmdsCnt))};
    AddOrUpdateLabelToKeyDict(view->commandCountText.Get(), "CS_USED_COMMAND", &commands);
    const std::string description =
        isBest ? Word("ARBOARDGAME_ENDGAMEPANEL_CONGRATULATION")
               : Word("CS_NOT_BEST_SOLUTION", {std::to_string(bestCmds), Word(CommandWord(bestCmds))});

    if (TextLabel* id = view->uniqueIdText.Get()) {
        // With no mission id selected the line is just "# ".
        id->SetText("# " + core::GameDataCtx::Current().SelectedCreativeSpaceQuestionUniqueId.value_or(""));
    }
    // The translated labels are filled while the panel is still being prepared; only then are the
    // mask and the panel shown and the typing started.
    ApplyLabels();
    SetShown(view->blackBackgroundMaskObj, true);
    Owner().SetActive(true);
    view->StartRoutine(view->SetShowAnimatedTextFlow(isBest, description));
}

// The mask is not a child of the panel, so it has to be switched off separately.
void CSResultPanelManager::HidePanelAndMask() {
    Owner().SetActive(false);
    if (CSResultPanelViewPresenter* view = viewPresenter.Get()) SetShown(view->blackBackgroundMaskObj, false);
}

void CSResultPanelManager::OnHomeBtnClick() {
    // Hidden before the action runs, so that anything the action shows, this panel included, is
    // not hidden again afterwards. The replay button keeps the same order.
    HidePanelAndMask();
    if (onHomeBtnClickAction) onHomeBtnClickAction();
    PlayConfirmSound();
}

void CSResultPanelManager::OnReplayBtnClick() {
    HidePanelAndMask();
    if (onReplayBtnClickAction) onReplayBtnClickAction();
    PlayConfirmSound();
}

void CSResultPanelManager::OnViewSolutionBtnClick() {
    if (CSResultPanelViewPresenter* view = viewPresenter.Get()) {
        AddOrUpdateLabelToKeyDict(view->viewSolutionTitleText.Get(), "ARBOARDGAME_VIEW_SOLUTION");
        const std::vector<std::string> params = {std::to_string(bestCmdsCnt), Word(CommandWord(bestCmdsCnt))};
        AddOrUpdateLabelToKeyDict(view->viewSolutionDescriptionText.Get(), "CS_VIEW_SOLN_DESC", &params);
        AddOrUpdateLabelToKeyDict(view->viewBtnText.Get(), "ARBOARDGAME_VIEW_SOLUTION_BUTTON");
        ApplyLabels();
        // Only the panel gives way to the dialog; the mask stays on behind it, which is why
        // closing the dialog need not switch it on again.
        Owner().SetActive(false);
        SetShown(view->viewSolutionObj, true);
    }
    PlayConfirmSound();
}

void CSResultPanelManager::OnViewSolutionCloseBtnClick() {
    if (CSResultPanelViewPresenter* view = viewPresenter.Get()) SetShown(view->viewSolutionObj, false);
    // The panel returns with the texts and buttons it had; nothing is filled in or typed afresh.
    Owner().SetActive(true);
    PlayConfirmSound();
}

void CSResultPanelManager::OnViewSolutionViewBtnClick() {
    if (CSResultPanelViewPresenter* view = viewPresenter.Get()) SetShown(view->viewSolutionObj, false);
    // The panel was already hidden when the dialog opened, so this call mainly clears the mask.
    // The dialog and the mask must both be gone before the action puts the solution on the screen.
    HidePanelAndMask();
    if (onViewBtnClickAction) onViewBtnClickAction();
    PlayConfirmSound();
}

}  // namespace tw::screens
