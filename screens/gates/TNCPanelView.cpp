/*
 * Lays the terms panel out for forced or reading mode and fills in the text one frame later. Show
 * resets the widgets, stops a fill still waiting and starts a new one; the routine reads the file,
 * then shows either the text or the failure message and calls the matching callback. Hide stops
 * the routine, so a panel closed before its fill calls neither. Widget references are checked
 * before use, so an absent widget is skipped.
 */
#include "screens/gates/TNCPanelView.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GameManager.h"
#include "platform/base/Result.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

// Where the content area's centre sits in each mode, in design units from the panel's centre.
constexpr float kForcedContentCentreY = 85;
// Both centres go with the heights in the header. Forced, 85 with height 466 spans 318 to -148 and
// leaves room for the box and the accept button; reading, -30 with height 690 spans 315 to -375
// and uses that room too.
constexpr float kReadingContentCentreY = -30;

tw::Result<std::string> ReadTermsFile(const std::string& path) {
    std::error_code error;
    // The overload with an error code reports trouble without throwing; a missing path and a
    // folder both end up as NotFound.
    if (!std::filesystem::is_regular_file(path, error))
        return tw::Result<std::string>::Failure("no terms file at '" + path + "'",
                                                tw::Status::Code::NotFound);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that exists but cannot be opened leaves the input stream failed and ends here. An
    // empty file does not: it succeeds with an empty text.
    if (!in.good() && !in.eof())
        return tw::Result<std::string>::Failure("cannot read '" + path + "'", tw::Status::Code::Io);
    return tw::Result<std::string>::Success(text.str());
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

}  // namespace

void TNCPanelView::Show(bool isForceAccept, bool isDefaultToggleInteractable,
                        std::function<void()> onShowViewSuccess, std::function<void()> onShowViewFailed) {
    // The scrollable text view is the only content view; the failure message waits for a failure.
    SetLoadFailedShown(false);
    // Reading mode hides the acceptance widgets below, so only forced mode has to reset them.
    if (isForceAccept) {
        SetAcceptToggleInteractable(isDefaultToggleInteractable);
        SetAcceptDisplay(false, true);
    }
    SetActive(closeBtn, !isForceAccept);
    SetActive(acceptToggleBase, isForceAccept);
    if (ui::CustomBtnBase* accept = acceptBtn.Get()) accept->Owner().SetActive(isForceAccept);
    if (engine::RectTransform* area = webView.Get()) {
        area->SetSizeDelta({ContentWidth, isForceAccept ? ForcedContentHeight : ReadingContentHeight});
        area->SetAnchoredPosition({0, isForceAccept ? kForcedContentCentreY : kReadingContentCentreY});
    }
    SetLocalization();
    // A fill still waiting from an earlier Show would otherwise finish too and run its own
    // callbacks beside the new ones.
    StopRoutine(contentRoutine);
    SetActive(wholePanelObject, true);
    contentRoutine = StartRoutine(FillContent(std::move(onShowViewSuccess), std::move(onShowViewFailed)));
}

void TNCPanelView::Hide() {
    StopRoutine(contentRoutine);
    contentRoutine = {};
    SetActive(wholePanelObject, false);
}

// Show passes true to clear the box itself, without notifying, so the manager's toggle handler
// does not run. The handler passes false, because the box already has the state that it reports.
void TNCPanelView::SetAcceptDisplay(bool isAccept, bool isNeedToControlToggle) {
    if (engine::Toggle* box = acceptToggle.Get(); box && isNeedToControlToggle)
        box->SetIsOnWithoutNotify(isAccept);
    if (ui::CustomBtnBase* accept = acceptBtn.Get()) accept->SetIsInteractable(isAccept);
}

void TNCPanelView::SetAcceptToggleInteractable(bool isInteractable) {
    if (engine::Toggle* box = acceptToggle.Get()) box->SetInteractable(isInteractable);
}

// Without a language manager the labels keep the words they have. The list holds plain pointers to
// labels, so it is built and used within this one call.
void TNCPanelView::SetLocalization() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    ui::LanguageManager::LabelKeyList labels;
    auto add = [&labels](const engine::Ref<ui::TextLabel>& label, const char* key) {
        if (ui::TextLabel* live = label.Get()) labels.emplace_back(live, key);
    };
    add(titleText, "TNC_TITLE");
    add(acceptDescText, "TNC_ACCEPT_DESC");
    add(acceptBtnText, "TNC_ACCEPT_BTN_TEXT");
    add(loadFailedText, "TNC_LOAD_FAILED");
    add(retryBtnText, "TRY_AGAIN");
    add(leaveBtnText, "CLOSE");
    language->SetWord(labels);
}

bool TNCPanelView::IsShown() const {
    const engine::GameObject* panel = wholePanelObject.Get();
    return panel && panel->ActiveInHierarchy();
}

bool TNCPanelView::IsShowingLoadFailure() const {
    const engine::GameObject* message = loadFailedObject.Get();
    return message && message->ActiveInHierarchy();
}

// The callbacks are taken by value because the routine outlives the call to Show; references would
// dangle after the wait.
engine::Routine TNCPanelView::FillContent(std::function<void()> onShowViewSuccess,
                                          std::function<void()> onShowViewFailed) {
    // Show returns before the file is read, so its callbacks run in a later frame and not inside
    // Show.
    co_await engine::NextFrame{};
    const std::string path = core::GameManager::GetTNCPPFilePathForDisplay();
    tw::Result<std::string> terms = ReadTermsFile(path);
    // Cleared before the callbacks run: one that calls Show or Hide would otherwise stop the very
    // routine it is called from.
    contentRoutine = {};
    if (!terms.Ok()) {
        engine::Console::Error("TNCPanelView.FillContent : " + terms.Message() +
                               "; the panel offers to retry or to leave.");
        // Drops the text of an earlier successful showing.
        if (ui::TextLabel* text = fileText.Get()) text->SetText("");
        SetLoadFailedShown(true);
        if (onShowViewFailed) onShowViewFailed();
        co_return;
    }
    if (ui::TextLabel* text = fileText.Get()) text->SetText(terms.Value());
    // Back to the top, since an earlier reader may have left the view scrolled down.
    if (engine::ScrollRect* scroll = uiTextScrollView.Get()) scroll->SetVerticalNormalizedPosition(1);
    if (onShowViewSuccess) onShowViewSuccess();
}

// Switches the message and the scroll view in opposite directions, so they never cover each other.
void TNCPanelView::SetLoadFailedShown(bool isShown) {
    SetActive(loadFailedObject, isShown);
    if (engine::ScrollRect* scroll = uiTextScrollView.Get()) scroll->Owner().SetActive(!isShown);
}

}  // namespace tw::screens
