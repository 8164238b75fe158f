// Screens whose labels are bound by position in a label array: when they start, and on every
// language change, every label present takes the current language's font and the labels at the
// screen's positions take their keys' texts; the others keep their text. They unsubscribe when
// destroyed. Components of their screens; the arrays are filled by the screens' builders. Main
// thread only.
#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::ui {
class TextLabel;
}

namespace tw::ui {

class LabelArrayLanguageManager : public engine::Component {
public:
    using Positions = std::vector<std::pair<int, const char*>>;  // label position -> text key

    void Relabel();

    std::vector<engine::Ref<TextLabel>> localizedLabels;

protected:
    // The positions that get a text, read on every relabel.
    virtual Positions KeyedPositions() const = 0;
    void Start() override;

private:
    LanguageListener langChangeListener;
};

// The partner edition's login scene: 20 labels, positions 1 and 5 keep their text.
class LoginLanguageManager : public LabelArrayLanguageManager {
protected:
    Positions KeyedPositions() const override;
};

// The general error screen: 5 labels, position 0 keeps its text.
class GeneralErrorLanguageManager : public LabelArrayLanguageManager {
protected:
    Positions KeyedPositions() const override;
};

}  // namespace tw::ui
