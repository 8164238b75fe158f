// The full-screen loading screen that screens show before loading a scene and hide once content
// has arrived: the word "LOADING", the animated dot (mirrored for Arabic), the version, the
// textbook-edition line in the partner edition and the maker's logo (not in the classroom
// edition). A scene component; the last one made is the class-level instance until it goes.
// Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class RectTransform;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::ui {

class GeneralLoadingScreen : public engine::Component {
public:
    // The current loading screen, or none.
    static GeneralLoadingScreen* instance() { return current.Get(); }

    void ShowLoadingScreen();
    void HideLoadingScreen();
    bool IsShown() const;

    engine::Ref<engine::GameObject> canvas;  // the overlay switched on and off
    engine::Ref<engine::GameObject> tamblewoodLogo;
    engine::Ref<TextLabel> loadingText;
    engine::Ref<engine::RectTransform> loadingDot;
    engine::Ref<TextLabel> textBookEditionText;
    engine::Ref<TextLabel> versionNumText;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyTexts();
    void PlaceDot();

    static constexpr engine::SceneInstance<GeneralLoadingScreen> current{};
    LanguageListener langListener;
};

}  // namespace tw::ui
