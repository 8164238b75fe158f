// Test support: reads the alert popup on screen (the default template the account layer uses),
// its title, its text and its buttons by name, in the words of the current language. Test only.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "ui/LanguageManager.h"

namespace tw::account::testing {

class PopupView {
public:
    static constexpr const char* Canvas = "LCGeneralPopupCanvas";
    static constexpr const char* WholeContent =
        "LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent";

    static engine::GameObject* Find(const std::string& path) { return engine::Engine::Current().Find(path); }
    static bool IsShown() { return Find(Canvas) != nullptr; }
    static std::string Title() { return TextAt("LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/TitleText"); }
    static std::string Content() { return TextAt(std::string(WholeContent) + "/ContentText"); }
    // The button objects' names, "GeneralYellowButton_CONFIRM" and the like, in order.
    static std::vector<std::string> Buttons() {
        std::vector<std::string> names;
        if (engine::GameObject* container = Find(std::string(WholeContent) + "/ButtonsContainer")) {
            for (engine::GameObject* child : container->Children()) names.push_back(child->Name());
        }
        return names;
    }
    // The path of a yellow button with that text key, for a pointer to click.
    static std::string YellowButton(const std::string& textKey) {
        return std::string(WholeContent) + "/ButtonsContainer/GeneralYellowButton_" + textKey;
    }
    static std::string Word(const std::string& key) { return ui::LanguageManager::Instance()->GetWord(key); }

private:
    static std::string TextAt(const std::string& path) {
        engine::GameObject* object = Find(path);
        engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
};

}  // namespace tw::account::testing
