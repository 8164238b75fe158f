// The classroom menu's account corner: the pair-account button (its caption and red dot when
// signed out, the account's name when signed in), the profile popup with its logout, the QR-code
// sign-in panel and the group dialogue, with the dimming overlay behind the panel and the dialogue.
// The look follows the account store's token. A logout goes through the account layer, so the
// server ends the session; the name shown is cleared with it. A scene component built by
// ClassroomScene; main thread only.
#pragma once

#include "core/Logable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
}
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class ClassroomLoginPanelController;

class ClassroomModeCommonUIObjectManager : public Tamblewood::LogableMonoBahaviour {
public:
    static constexpr engine::SceneInstance<ClassroomModeCommonUIObjectManager> instance{};
    static ClassroomModeCommonUIObjectManager* Instance() { return instance.Get(); }

    void SetButtonTextByLoginStatus(bool isLogin);
    void OnPairAccountBtnClick();
    void OnProfileCloseBtnClick();
    void OnLogoutBtnClick();
    void OnProfileJoinEdmodoGroupBtnClick();
    void OnJoinEdmodoGroupCloseBtnClick();
    void SetLoginQRCodePanelActive(bool isActive);
    void SetJoinEdmodoGroupDialogueActive(bool isActive);
    void SetProfilePopupActive(bool isActive);
    void SetOverlayActive(bool isActive);

    engine::Ref<ClassroomLoginPanelController> loginPanelCtrl;
    engine::Ref<engine::GameObject> profilePopupObj;
    engine::Ref<ui::TextLabel> profileUserDisplayNameText;
    engine::Ref<ui::TextLabel> profileLogoutBtnText;
    engine::Ref<engine::GameObject> joinEdmodoGroupDialogueObj;
    engine::Ref<ui::TextLabel> joinEdmodoGroupTitleText;
    engine::Ref<ui::TextLabel> joinEdmodoGroupDescText;
    engine::Ref<ui::TextLabel> joinEdmodoGroupDontHaveAppText;
    engine::Ref<ui::TextLabel> joinEdmodoGroupScanText;
    engine::Ref<ui::TextLabel> buttonText;
    engine::Ref<ui::TextLabel> buttonDisplayNameText;
    engine::Ref<engine::GameObject> buttonDisplayNameMaskObj;
    engine::Ref<engine::GameObject> redDotObj;
    engine::Ref<engine::GameObject> overlayObj;

protected:
    void Awake() override { instance.Set(*this); }
    void Start() override;
    void OnDestroy() override;

private:
    void Relabel();
    ui::LanguageListener langListener;
};

}  // namespace tw::screens
