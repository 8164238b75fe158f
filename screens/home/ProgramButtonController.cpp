#include "screens/home/ProgramButtonController.h"

#include "learning/LCProgramDetails.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace {

struct ClickEvent {
    tw::engine::Event<tw::core::LCEnum::ProgramType> event;
};

std::string KeyOf(const std::map<tw::core::LCEnum::ProgramType, std::string_view>& table,
                  tw::core::LCEnum::ProgramType type) {
    auto found = table.find(type);
    return found == table.end() ? std::string() : std::string(found->second);
}

}  // namespace

tw::engine::Event<tw::core::LCEnum::ProgramType>& ProgramButtonController::BtnClickEvent() {
    return tw::engine::PerEngine<ClickEvent>::Get("ProgramButtonController").event;
}

void ProgramButtonController::Start() { Init(); }

void ProgramButtonController::OnDestroy() {
    if (isInitialized) tw::ui::LanguageManager::RemoveLangChangeListener(langListener);
}

void ProgramButtonController::Init() {
    if (isInitialized) return;
    if (programType == ProgramType::Undefined) {
        tw::engine::Console::Error("Cannot assign Undefined program type. Please check.");
        return;
    }
    titleStrKey = KeyOf(tw::learning::LCProgramDetails::TitleStrKeyDict, programType);
    subTitleStrKey = KeyOf(tw::learning::LCProgramDetails::DefaultSubtitleStrKeyDict, programType);
    RememberDesignLayout();
    tw::engine::Ref<ProgramButtonController> self(this);
    langListener = tw::ui::LanguageManager::AddLangChangeListener(
        tw::engine::WeakCallback(self, &ProgramButtonController::RefreshLabels));
    RefreshLabels();
    isInitialized = true;
}

void ProgramButtonController::RefreshLabels() {
    tw::ui::LanguageManager* language = tw::ui::LanguageManager::Instance();
    if (!language) return;
    tw::ui::LanguageManager::LabelKeyList labels;
    if (tw::ui::TextLabel* title = titleText.Get()) labels.emplace_back(title, titleStrKey);
    if (tw::ui::TextLabel* subtitle = subTitleText.Get()) labels.emplace_back(subtitle, subTitleStrKey);
    language->SetWord(labels);
    MirrorLayout(language->IsRTL());
}

void ProgramButtonController::MirrorLayout(bool isRightToLeft) {
    const auto place = [isRightToLeft](tw::engine::GameObject* object, float designX) {
        auto* rect = object ? object->GetComponent<tw::engine::RectTransform>() : nullptr;
        if (!rect) return;
        rect->SetAnchoredPosition({isRightToLeft ? -designX : designX, rect->AnchoredPosition().y});
    };
    place(iconObject.Get(), designX[0]);
    place(titleText.Get() ? &titleText->Owner() : nullptr, designX[1]);
    place(subTitleText.Get() ? &subTitleText->Owner() : nullptr, designX[2]);
}

void ProgramButtonController::RememberDesignLayout() {
    const auto x = [](tw::engine::GameObject* object) {
        auto* rect = object ? object->GetComponent<tw::engine::RectTransform>() : nullptr;
        return rect ? rect->AnchoredPosition().x : 0.0f;
    };
    designX = {x(iconObject.Get()), x(titleText.Get() ? &titleText->Owner() : nullptr),
               x(subTitleText.Get() ? &subTitleText->Owner() : nullptr)};
}

void ProgramButtonController::OnBtnClick() {
    tw::engine::Event<ProgramType>& event = BtnClickEvent();
    if (event.ListenerCount() > 0) event.Invoke(programType);
}
