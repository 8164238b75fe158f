// The classroom's QR-code sign-in panel. Opening it checks the application version and then
// connects the room socket, whose server answers with a picture of a code for the teacher to
// scan ("qrcode"); the panel decodes that picture (a PNG or JPEG, as base64 text or a data
// address, bounded in size) and shows it. Once the teacher has paired the device the server sends
// the account's token and name ("loginSuccess"), which the panel stores before it closes and
// disconnects. A failed version check shows the network popup, whose retry checks again and whose
// close leaves the panel. The token is never logged. A scene component built by ClassroomScene;
// main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/rooms/RoomScreens.h"
#include "core/Logable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class ClassroomModeCommonUIObjectManager;

class ClassroomLoginPanelController : public Tamblewood::LogableMonoBahaviour,
                                      public classroom::IClassroomSignInPanel {
public:
    // Past this much text the code picture is refused (a code is a few kilobytes).
    static constexpr std::size_t kMaxCodeText = 512 * 1024;
    // Longest side of a code picture the panel shows.
    static constexpr int kMaxCodeSide = 1024;

    static constexpr engine::SceneInstance<ClassroomLoginPanelController> instance{};
    static ClassroomLoginPanelController* Instance() { return instance.Get(); }

    // The picture's bytes from base64 text, with or without a "data:image/...;base64," prefix;
    // none for text that is not base64 or is too long.
    static std::optional<std::vector<unsigned char>> DecodeCodeText(std::string_view text);

    void ShowQRCodeImageByBase64Data(const std::string& base64Data) override;
    void OnLoginSuccessEventReceived(const std::string& userToken,
                                     const std::string& userDisplayName) override;
    void OnLoginPanelBackBtnClick();
    void OnJoinEdmodoGroupBtnClick();

    bool IsCodeShown() const;
    bool IsWaiting() const;

    engine::Ref<ClassroomModeCommonUIObjectManager> commonUIManager;
    engine::Ref<engine::Image> qrCodeRawImage;
    engine::Ref<engine::GameObject> loadingIndicatorObj;
    engine::Ref<ui::TextLabel> titleText;
    engine::Ref<ui::TextLabel> descText;
    engine::Ref<ui::TextLabel> functionText1;
    engine::Ref<ui::TextLabel> functionText2;
    engine::Ref<ui::TextLabel> functionText3;
    engine::Ref<ui::TextLabel> joinEdmodoGroupBtnText;

protected:
    void Awake() override { instance.Set(*this); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override { instance.Clear(*this); }

private:
    void CheckVersion();
    void OnVersionChecked(bool isSuccess);
    void ClearCode();
    void SetIndicatorActive(bool isActive);

    int codePictures = 0;  // names each decoded picture afresh, so the cache never shows an old one
    float spin = 0;
};

}  // namespace tw::screens
