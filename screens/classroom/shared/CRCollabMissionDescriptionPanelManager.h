// The three-page introduction to playing together, shown when the shared-device game's scene
// starts: a picture, its caption and one or two tip lines a page, arrows to page back and on (not
// past the first or the last page) and a start button that works only on the last page and
// closes the description. A scene component on the description; main thread only.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class CustomBtnBase;
class TextLabel;
}  // namespace tw::ui

namespace tw::screens {

class CRCollabMissionDescriptionPanelManager : public engine::Component {
public:
    static constexpr int MAX_PAGE = 3;

    struct Page {
        const char* caption;
        const char* tipLine1;
        const char* tipLine2;  // "" hides line 2
        const char* picture;
    };
    static const std::array<Page, MAX_PAGE>& Pages();

    void UpdatePageContent();
    void OnPreArrowBtnClick();
    void OnNextArrowBtnClick();
    void ShowNeighborPage(bool isGoPrev);
    void OnStartBtnClick();
    int GetCurrentPage() const { return currentPage; }

    engine::Ref<engine::Image> descImg;
    engine::Ref<ui::TextLabel> descImgText, bottomTipsTextLine1, bottomTipsTextLine2;
    engine::Ref<engine::GameObject> leftArrowBtnObj, rightArrowBtnObj, bottomTipsLine2Obj;
    engine::Ref<ui::CustomBtnBase> startBtn;

protected:
    void OnEnable() override;

private:
    int currentPage = 1;
};

}  // namespace tw::screens
