// One program button of the home scene: it knows its program, shows the program's title and
// subtitle in the current language (relabelled on every change), and on a tap announces its
// program through the class's one click event, which the home scene handles. A scene component,
// one per button, living with the home scene; main thread only.
#pragma once

#include <string>

#include "core/LCEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
}
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class ProgramButtonController : public engine::Component {
public:
    using ProgramType = core::LCEnum::ProgramType;

    // Raised by every button's tap with its program; the current engine's.
    static engine::Event<ProgramType>& BtnClickEvent();

    // Sets the button up once: its keys from the program tables, then its labels. A button left
    // at Undefined logs an error and stays unset.
    void Init();
    void OnBtnClick();
    void RefreshLabels();

    ProgramType programType = ProgramType::Undefined;  // set in the layout
    std::string titleStrKey;
    std::string subTitleStrKey;
    engine::Ref<ui::TextLabel> titleText;
    engine::Ref<ui::TextLabel> subTitleText;
    // The program's picture; may be none.
    engine::Ref<engine::GameObject> iconObject;
    bool isInitialized = false;

protected:
    void Start() override;

private:
    ui::LanguageListener langListener;
};

}  // namespace tw::screens
