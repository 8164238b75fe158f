// The speech panel of every tutorial: a dimming overlay with a framed text typed out character by
// character and a close button. Its close is also the tutorials' main step trigger: the first tap
// completes the typing, the next one closes the panel and leads on to the next step of the
// current scene (the level screen's introduction, the stage map's arrow, the level map's stored
// state, or the in-game tutorial's script). One per scene that shows tutorials, built by the
// scene's builder; other scenes' code and tests reach it through Instance(). A scene component;
// main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneInstance.h"

namespace tw::engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::tutorial {

class TutorialManager : public engine::Component {
public:
    static constexpr engine::SceneInstance<TutorialManager> instance{};
    static TutorialManager* Instance() { return instance.Get(); }

    // Where the right-to-left label sits under the panel when the builder does not hand it over.
    static constexpr const char* kArabLabelPath = "Overlay/Panel/Frame/Text_content_arab";
    static constexpr float kDimAlpha = 0.823f;
    // Not 0, so that the overlay keeps catching touches while it shows no dim.
    static constexpr float kNoDimAlpha = 0.003f;

    // Shows the whole panel.
    void OpenTutorialPanel();
    // Types `msg` into the text label after the first-show delay. A text already being typed is
    // dropped, so two texts never write into the label at once.
    void SetTutorialTexts(const std::string& msg);
    // The text typed in an opened panel, as every tutorial step shows one.
    void ShowTutorialText(const std::string& msg);
    // The close button: completes the typing, or closes and leads on (see the header comment).
    void CloseTutorialPanel();
    // The text frame's width: 2100 when `goShorter`, else 2350.
    void AdjustFrameSize(bool goShorter);
    // The text frame at the top of the screen, as far above the middle as it normally stands
    // below it, so a text about the controls along the bottom leaves them in sight.
    void PlaceFrameAtTop(bool atTop);
    // The overlay's dim on or off (its colour kept, the alpha changed).
    void SetDim(bool isDimmed);

    bool GetIsShowAll() const { return isShowAll; }
    bool IsOverlayShown() const;
    const std::string& ShownText() const;

    // Set by the scene's builder.
    engine::Ref<ui::TextLabel> tutorialText;
    engine::Ref<ui::TextLabel> ArabtutorialText;
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::Image> overlayImage;  // the dimming picture of the overlay
    engine::Ref<engine::RectTransform> entireFrame;
    float firstTimeShowDelay = 0.4f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine TypeWriter(std::string msg);
    void RouteClose();

    bool isShowAll = true;
    engine::RoutineHandle typing;
};

}  // namespace tw::tutorial
