#include "screens/home/ProgramButtonController.h"

#include "learning/LCProgramDetails.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

struct ClickEvent {
    engine::Event<core::LCEnum::ProgramType> event;
};

std::string KeyOf(const std::map<core::LCEnum::ProgramType, std::string_view>& table,
                  core::LCEnum::ProgramType type) {
    auto found = table.find(type);
    return found == table.end() ? std::string() : std::string(found->second);
}

}  // namespace

engine::Event<core::LCEnum::ProgramType>& ProgramButtonController::BtnClickEvent() {
    return engine::PerEngine<ClickEvent>::Get("ProgramButtonController").event;
}

void ProgramButtonController::Start() { Init(); }

void ProgramButtonController::OnDestroy() {
    if (isInitialized) ui::LanguageManager::RemoveLangChangeListener(langListener);
}

void ProgramButtonController::Init() {
    if (isInitialized) return;
    if (programType == ProgramType::Undefined) {
        engine::Console::Error("Cannot assign Undefined program type. Please check.");
        return;
    }
    titleStrKey = KeyOf(learning::LCProgramDetails::TitleStrKeyDict, programType);
    subTitleStrKey = KeyOf(learning::LCProgramDetails::DefaultSubtitleStrKeyDict, programType);
    RememberDesignLayout();
    engine::Ref<ProgramButtonController> self(this);
    langListener = ui::LanguageManager::AddLangChangeListener(
        engine::WeakCallback(self, &ProgramButtonController::RefreshLabels));
    RefreshLabels();
    isInitialized = true;
}

void ProgramButtonController::RefreshLabels() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    ui::LanguageManager::LabelKeyList labels;
    if (ui::TextLabel* title = titleText.Get()) labels.emplace_back(title, titleStrKey);
    if (ui::TextLabel* subtitle = subTitleText.Get()) labels.emplace_back(subtitle, subTitleStrKey);
    language->SetWord(labels);
    MirrorLayout(language->IsRTL());
}

void ProgramButtonController::MirrorLayout(bool isRightToLeft) {
    const auto place = [isRightToLeft](engine::GameObject* object, float designX) {
        auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return;
        rect->SetAnchoredPosition({isRightToLeft ? -designX : designX, rect->AnchoredPosition().y});
    };
    place(iconObject.Get(), designX[0]);
    place(titleText.Get() ? &titleText->Owner() : nullptr, designX[1]);
    place(subTitleText.Get() ? &subTitleText->Owner() : nullptr, designX[2]);
}

void ProgramButtonController::RememberDesignLayout() {
    const auto x = [](engine::GameObject* object) {
        auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->AnchoredPosition().x : 0.0f;
    };
    designX = {x(iconObject.Get()), x(titleText.Get() ? &titleText->Owner() : nullptr),
               x(subTitleText.Get() ? &subTitleText->Owner() : nullptr)};
}

void ProgramButtonController::OnBtnClick() {
    engine::Event<ProgramType>& event = BtnClickEvent();
    if (event.ListenerCount() > 0) event.Invoke(programType);
}

}  // namespace tw::screens
