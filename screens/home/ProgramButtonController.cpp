/*
 * Labels a program button and passes its tap on. Start runs Init, which turns the program into two
 * text keys, prepares the layout for right-to-left reading and subscribes to language changes
 * before the first labelling. A tap goes out through one event held for each engine, so all
 * buttons of an engine share its listeners.
 */
#include "screens/home/ProgramButtonController.h"

#include "learning/LCProgramDetails.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PerEngine.h"
#include "ui/LanguageManager.h"
#include "ui/RightToLeftMirror.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

struct ClickEvent {
    engine::Event<core::LCEnum::ProgramType> event;
};

std::string KeyOf(const std::map<core::LCEnum::ProgramType, std::string_view>& table,
                  core::LCEnum::ProgramType type) {
    // A program without an entry gets an empty key; find leaves the table unchanged.
    auto found = table.find(type);
    return found == table.end() ? std::string() : std::string(found->second);
}

}  // namespace

engine::Event<core::LCEnum::ProgramType>& ProgramButtonController::BtnClickEvent() {
    return engine::PerEngine<ClickEvent>::Get("ProgramButtonController").event;
}

void ProgramButtonController::Start() { Init(); }

void ProgramButtonController::Init() {
    // A repeated call would attach the mirrors and the listener again. The flag is set only at the
    // end, so a button refused as Undefined can still be set up later.
    if (isInitialized) return;
    if (programType == ProgramType::Undefined) {
        engine::Console::Error("Cannot assign Undefined program type. Please check.");
        return;
    }
    titleStrKey = KeyOf(learning::LCProgramDetails::TitleStrKeyDict, programType);
    subTitleStrKey = KeyOf(learning::LCProgramDetails::DefaultSubtitleStrKeyDict, programType);
    // The picture and the labels change sides with the reading direction: the layout is drawn
    // left to right.
    for (engine::GameObject* object : {iconObject.Get(), titleText.Get() ? &titleText->Owner() : nullptr,
                                       subTitleText.Get() ? &subTitleText->Owner() : nullptr}) {
        if (object) ui::RightToLeftMirror::Attach(*object);
    }
    langListener.Listen(*this, &ProgramButtonController::RefreshLabels);
    RefreshLabels();
    isInitialized = true;
}

void ProgramButtonController::RefreshLabels() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    ui::LanguageManager::LabelKeyList labels;
    // Labels that are not set are left out, so a button can do without either.
    if (ui::TextLabel* title = titleText.Get()) labels.emplace_back(title, titleStrKey);
    if (ui::TextLabel* subtitle = subTitleText.Get()) labels.emplace_back(subtitle, subTitleStrKey);
    language->SetWord(labels);
}

void ProgramButtonController::OnBtnClick() {
    engine::Event<ProgramType>& event = BtnClickEvent();
    if (event.ListenerCount() > 0) event.Invoke(programType);
}

}  // namespace tw::screens
