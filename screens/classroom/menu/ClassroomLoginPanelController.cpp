/*
 * Runs one sign-in attempt from opening to closing. Enabling the panel clears any old code, starts
 * the indicator and checks the version; only a successful check starts the socket. The code
 * picture and the account's token then come in through the two sign-in panel overrides. Success,
 * the back button and the popup's close all leave through OnLoginPanelBackBtnClick, which also
 * disconnects the room. Replies can arrive after the panel is hidden or destroyed, so the
 * callbacks hold a Ref and test that the panel is active.
 */
#include "screens/classroom/menu/ClassroomLoginPanelController.h"

#include <filesystem>
#include <fstream>

#include "account/AccountStore.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/GameManager.h"
#include "core/files/FrameworkConstant.h"
#include "net/APICallHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Image.h"
#include "screens/classroom/menu/ClassroomMenuLabels.h"
#include "screens/classroom/menu/ClassroomModeCommonUIObjectManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"

namespace tw::screens {

using Tamblewood::Core::FrameworkConstant;
using Tamblewood::Networking::APICallHandler;

namespace {

// One full turn takes 1.5 s.
constexpr float kSpinDegreesPerSecond = 240;
// The code pictures are written under the temporary folder, which the menu empties at its start.
constexpr const char* kCodePictureFolder = "Temp";

// Value 0 to 63 of a character in the standard base64 alphabet, or -1 for any other. '=' also
// gives -1, so the caller has to deal with padding first.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The persistent data folder is where downloaded pictures are read from by name.
void EnsureDataFolderRoot() {
    engine::ResourceManager& resources = engine::ResourceManager::Get();
    const std::filesystem::path folder = FrameworkConstant::PersistentDataPath();
    // Runs after each picture is written, so a folder that is already listed must not be added
    // twice.
    for (const std::filesystem::path& root : resources.Roots()) {
        if (root == folder) return;
    }
    resources.AddRoot(folder);
}

}  // namespace

// Each character adds six bits, and a byte leaves as soon as eight are waiting. "TWFu" has the
// values 19, 22, 5 and 46: after W there are 12 bits, giving 77 with 4 left; after F 10 bits,
// giving 97 with 2 left; after u 8 bits, giving 110. The result is "Man".
std::optional<std::vector<unsigned char>> ClassroomLoginPanelController::DecodeCodeText(
    std::string_view text) {
    // The limit counts the text as received, with its prefix and line breaks, and comes before any
    // memory is reserved.
    if (text.size() > kMaxCodeText) return std::nullopt;
    if (text.starts_with("data:")) {
        // A data address is accepted only if ";base64" stands before its first comma; everything
        // after that comma is the payload.
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos ||
            text.substr(0, comma).find(";base64") == std::string_view::npos)
            return std::nullopt;
        text.remove_prefix(comma + 1);
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned int buffer = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (char c : text) {
        // Base64 text may be wrapped into lines. Spaces and tabs are not skipped and make the text
        // invalid.
        if (c == '\n' || c == '\r') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = Sextet(c);
        if (value < 0 || padding > 0) return std::nullopt;  // a stray character, or data after padding
        // Bits already used are shifted out at the top, which is well defined for an unsigned
        // value. Only the lowest `bits` bits still count, and the mask below cuts out one byte.
        buffer = (buffer << 6) | static_cast<unsigned int>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    // Padding may be missing: "TWE" and "TWE=" both give "Ma", and the two bits left over are
    // dropped. Empty text, or text of padding alone, gives none.
    if (padding > 2 || bytes.empty()) return std::nullopt;
    return bytes;
}

void ClassroomLoginPanelController::OnEnable() {
    ClearCode();
    if (ui::LanguageManager* language = ui::LanguageManager::Instance()) {
        language->SetWord({{titleText.Get(), "CS_LOGIN_TITLE"},
                           {descText.Get(), "CS_LOGIN_DESC"},
                           {functionText1.Get(), "CS_LOGIN_FUNCTION1"},
                           {functionText2.Get(), "CS_LOGIN_FUNCTION2"},
                           {functionText3.Get(), "CS_LOGIN_FUNCTION3"},
                           {joinEdmodoGroupBtnText.Get(), "CS_JOIN_OUR_EDMODO_GROUP"}});
    }
    // The indicator stays on through a failed check and its retry; the arrival of a code picture
    // switches it off.
    SetIndicatorActive(true);
    CheckVersion();
}

void ClassroomLoginPanelController::OnDisable() { ClearCode(); }

void ClassroomLoginPanelController::Update() {
    engine::GameObject* indicator = loadingIndicatorObj.Get();
    if (!indicator || !indicator->ActiveSelf()) return;
    // Unscaled time keeps the indicator turning when the game's time scale changes. At 60 frames a
    // second each step is 4 degrees.
    spin -=
        kSpinDegreesPerSecond * static_cast<float>(engine::Engine::Current().GetTime().UnscaledDeltaTime());
    // Keeps the angle small however long the wait: -362 becomes -2, which is the same position.
    if (spin < -360) spin += 360;
    indicator->GetTransform().SetLocalRotation(engine::Quat::AngleAxis(spin, {0, 0, 1}));
}

void ClassroomLoginPanelController::CheckVersion() {
    APICallHandler* requests = APICallHandler::Instance();
    // With no request handler no reply would ever come, so this counts as a failed check and the
    // user still gets the popup.
    if (!requests) {
        OnVersionChecked(false);
        return;
    }
    engine::Ref<ClassroomLoginPanelController> self(this);
    requests->VersionCheck(
        [self](const Tamblewood::Networking::ServerResponse& reply) {
            // A reply that arrives but reports no success is treated like a network error.
            if (auto* live = self.Get()) live->OnVersionChecked(reply.success);
        },
        [self](const Tamblewood::Networking::ErrorResponse&) {
            if (auto* live = self.Get()) live->OnVersionChecked(false);
        });
}

void ClassroomLoginPanelController::OnVersionChecked(bool isSuccess) {
    if (!Owner().ActiveInHierarchy()) return;  // the panel was left while the check was out
    if (isSuccess) {
        if (classroom::LCGameSocket* socket = classroom::LCGameSocket::Instance())
            socket->StartSocketAndLogin();
        return;
    }
    TWLOG_Important("ClassroomLoginPanelController: the version check failed.", Category::Network);
    engine::Ref<ClassroomLoginPanelController> self(this);
    core::GameManager::PopupGeneralNetworkErrorPanel(
        true, true, "", engine::WeakCallback(self, &ClassroomLoginPanelController::OnLoginPanelBackBtnClick),
        engine::IfAlive(self, [](ClassroomLoginPanelController& live) {
            // The popup can outlast the panel, so a retry checks again that the panel is still
            // open.
            if (live.Owner().ActiveInHierarchy()) live.CheckVersion();
        }));
}

void ClassroomLoginPanelController::ShowQRCodeImageByBase64Data(const std::string& base64Data) {
    // Goes off before the picture is examined, so a refused picture ends the wait too. A refusal
    // leaves the sprite as it was.
    SetIndicatorActive(false);
    engine::Image* picture = qrCodeRawImage.Get();
    if (!picture) return;
    const std::optional<std::vector<unsigned char>> bytes = DecodeCodeText(base64Data);
    int width = 0;
    int height = 0;
    // The order matters: `bytes` must be known to hold a value before it is read, and the sides
    // are filled in by DecodeImageSize. A side of 1024 passes and 1025 is refused.
    if (!bytes || !engine::DecodeImageSize(bytes->data(), bytes->size(), width, height) ||
        width > kMaxCodeSide || height > kMaxCodeSide) {
        TWLOG_Important(
            "ClassroomLoginPanelController: the code picture received is not a picture the "
            "panel shows (" +
                std::to_string(base64Data.size()) + " characters); it is refused.",
            Category::Network);
        return;
    }
    // The same relative name serves twice: under the data folder it is the file to write, and
    // below it is the sprite's name. The first picture is "Temp/ClassroomCode_1.png".
    const std::string name =
        std::string(kCodePictureFolder) + "/ClassroomCode_" + std::to_string(++codePictures) + ".png";
    const std::filesystem::path file = std::filesystem::path(FrameworkConstant::PersistentDataPath()) / name;
    std::error_code error;
    // The error is not examined here, because without the folder the file cannot open and the
    // check after close() reports it.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    out.close();
    // Tested after close(), so that a failure to flush the last bytes is caught as well.
    if (!out) {
        TWLOG_Important("ClassroomLoginPanelController: the code picture could not be written.",
                        Category::System);
        return;
    }
    // The folder has to be a resource root before the sprite names a file in it.
    EnsureDataFolderRoot();
    picture->sprite = name;
    picture->colour = ui::theme::Untinted;
    picture->Owner().SetActive(true);
}

void ClassroomLoginPanelController::OnLoginSuccessEventReceived(const std::string& userToken,
                                                                const std::string& userDisplayName) {
    // The account is stored before the button text changes to the signed-in state and before
    // leaving disconnects the room.
    account::AccountStore::SetToken(userToken);
    account::AccountStore::SetDisplayName(userDisplayName);
    if (auto* common = commonUIManager.Get()) common->SetButtonTextByLoginStatus(true);
    OnLoginPanelBackBtnClick();
}

void ClassroomLoginPanelController::OnLoginPanelBackBtnClick() {
    if (auto* common = commonUIManager.Get()) {
        common->SetLoginQRCodePanelActive(false);
    } else {
        // Without the common manager the panel hides itself, so it can still be left.
        Owner().SetActive(false);
    }
    if (classroom::LCGameSocket* socket = classroom::LCGameSocket::Instance()) socket->DisconnectRoom();
    PlayClassroomConfirmSound();
}

void ClassroomLoginPanelController::OnJoinEdmodoGroupBtnClick() {
    Owner().SetActive(false);
    if (auto* common = commonUIManager.Get()) common->SetJoinEdmodoGroupDialogueActive(true);
    PlayClassroomConfirmSound();
}

bool ClassroomLoginPanelController::IsCodeShown() const {
    const engine::Image* picture = qrCodeRawImage.Get();
    // ClearCode empties the sprite and hides the picture, and either one is enough to make this
    // false. ActiveSelf looks at the picture's own flag, not at its parents.
    return picture && !picture->sprite.empty() && picture->Owner().ActiveSelf();
}

bool ClassroomLoginPanelController::IsWaiting() const {
    const engine::GameObject* indicator = loadingIndicatorObj.Get();
    return indicator && indicator->ActiveSelf();
}

void ClassroomLoginPanelController::ClearCode() {
    if (engine::Image* picture = qrCodeRawImage.Get()) {
        // Emptying the sprite as well as hiding it keeps the last code from returning when the
        // panel opens again. The file itself stays on disk.
        picture->sprite.clear();
        picture->Owner().SetActive(false);
    }
}

void ClassroomLoginPanelController::SetIndicatorActive(bool isActive) {
    if (engine::GameObject* indicator = loadingIndicatorObj.Get()) indicator->SetActive(isActive);
}

}  // namespace tw::screens
