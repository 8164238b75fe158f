// Test support for the login panel against the local game server: the account flow fixture (real
// game database, a server session of the test's own) with the gate screens installed, the device's
// browser kept closed, Google sign-in set up or not by the settings, the tracker events, usage
// records and success events recorded, and a finger that opens the panel through the home scene's
// button and the age gate, types into the fields and presses the buttons by name. Typing goes
// through the engine's keyboard input; a window test may send it through the window instead.
// Test only.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountTracking.h"
#include "account/testing/AccountFlowFixture.h"
#include "core/testing/CoreFixture.h"
#include "core/util/RandomSource.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/InputField.h"
#include "platform/http/HttpClient.h"
#include "screens/gates/GateScreens.h"
#include "screens/login/LCLoginManager.h"
#include "screens/login/LoginScreens.h"
#include "ui/GeneralLoadingCanvas.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::screens::testing {

class LoginFixture : public account::testing::AccountFlowFixture {
protected:
    using PopupView = account::testing::PopupView;
    using UsageRecord = account::AccountTracking::UsageRecord;
    using Key = engine::KeyboardHandler::Key;

    static constexpr const char* kBoard = "LCLoginCanvas/LoginPanel/Board";
    static constexpr const char* kAgeKeys = "AgeGateCanvas/AgeGatePanel/Board/AgeGateBtnContainer/";

    void SetUp() override {
        AccountFlowFixture::SetUp();
        if (HasFatalFailure()) return;
        device::DeviceSettings::SetLaunchesBrowser(false);
        GateScreens::Install();
        account::AccountTracking::Hooks().logEvent = [this](std::string_view tracker) {
            events.emplace_back(tracker);
        };
        account::AccountTracking::Hooks().addUsageRecord = [this](UsageRecord record) {
            usage.push_back(record);
        };
        LCLoginManager::LoginSuccessEvent().AddListener([this] { ++loginSuccesses; });
    }

    // Google sign-in offered by the settings, its authorisation page the local server's.
    void OfferGoogle() {
        googleClient.emplace("TW_GOOGLE_CLIENT_ID", "desktop-client-7.apps.example");
        googlePage.emplace("TW_GOOGLE_AUTHORIZATION_URL", server + "/oauth/authorize");
    }
    // The panel and its age gate as the home scene builds them, with the home scene's open button.
    LCLoginManager& BuildPanel() {
        LCLoginManager& manager = LoginScreens::BuildLoginPanel();
        panel = engine::Ref(&manager);
        engine::GameObject& home = engine::Canvas::Create("HomeCanvas", 10).Owner();
        ui::TintedButton("OpenLoginButton", home, {240, 80}, {0, 0}, ui::theme::ButtonFace,
                         engine::WeakCallback(manager, &LCLoginManager::OnOpenLoginPanelBtnClick))
            .label.SetText(PopupView::Word("BTN_LOGIN"));
        Frames(1);
        return manager;
    }
    LCLoginManager& Panel() { return *panel.Get(); }
    // The panel, its age gate and the home scene's button go, as with the home scene.
    void DestroyPanel() {
        for (const char* root :
             {LoginScreens::LoginPanelRootName, GateScreens::AgeGateRootName, "HomeCanvas"}) {
            if (engine::GameObject* object = PopupView::Find(root)) object->Destroy();
        }
        Frames(1);
    }

    // The home scene's button, then the age typed on the gate's keypad and Done.
    void OpenThroughAgeGate(int age) {
        Click("HomeCanvas/OpenLoginButton");
        for (char digit : std::to_string(age)) Click(std::string(kAgeKeys) + "Key" + digit);
        Click(std::string(kAgeKeys) + "KeyDone");
    }
    void ClickOnBoard(const std::string& rest) { Click(Path(rest)); }
    static std::string Path(const std::string& rest) { return std::string(kBoard) + "/" + rest; }

    // Focuses the field with the finger, empties it with Backspace and types the text.
    void TypeInto(const std::string& field, const std::string& text) {
        ClickOnBoard(field);
        Retype(FieldText(field).size(), text);
    }
    // In the focused field holding `typed` characters: Backspace for each, then the text.
    void Retype(std::size_t typed, const std::string& text) {
        for (std::size_t i = 0; i < typed; ++i) PressKey(Key::Backspace);
        Type(text);
        Frames(1);
    }
    // The keyboard; a window test sends these through the window.
    virtual void Type(const std::string& text) { engine::EventSystem::Get().TypeText(text); }
    virtual void PressKey(Key key) { engine::EventSystem::Get().PressKey(key); }
    // Types both fields and presses the login button.
    void LogIn(const std::string& username, const std::string& password) {
        TypeInto("UsernameField", username);
        TypeInto("PasswordField", password);
        ClickOnBoard("LoginButton");
    }
    // Runs frames until the panel's sign-in has ended: a success, a popup or the incorrect-login line.
    void AwaitSignIn() {
        const int before = loginSuccesses;
        RunUntil(
            [&] { return loginSuccesses > before || PopupView::IsShown() || IsShown("LoginFailedMessage"); });
    }

    // The object on the panel's board, shown or not; null when there is no such object.
    static engine::GameObject* OnBoard(const std::string& rest) {
        engine::GameObject* root = PopupView::Find(LoginScreens::LoginPanelRootName);
        std::string path =
            std::string(kBoard).substr(std::string(LoginScreens::LoginPanelRootName).size() + 1);
        if (!rest.empty()) path += "/" + rest;
        return root ? root->FindChild(path) : nullptr;
    }
    static std::string FieldText(const std::string& field) {
        engine::GameObject* object = OnBoard(field);
        engine::InputField* input = object ? object->GetComponent<engine::InputField>() : nullptr;
        return input ? input->GetText() : std::string();
    }
    static bool IsShown(const std::string& rest) {
        engine::GameObject* object = OnBoard(rest);
        return object && object->ActiveInHierarchy();
    }
    static bool IsPanelShown() { return IsShown(""); }
    static bool IsOverlayShown() {
        engine::GameObject* overlay = PopupView::Find("LCGeneralLoadingCanvas");
        auto* canvas = overlay ? overlay->GetComponent<ui::GeneralLoadingCanvas>() : nullptr;
        return canvas && canvas->IsCanvasEnabled();
    }
    bool Tracked(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    bool Recorded(UsageRecord record) const {
        return std::find(usage.begin(), usage.end(), record) != usage.end();
    }
    // The parental gate's next question is 6 x 7 with the wrong answers 40, 24 and 54, shown
    // unshuffled: its right answer is "ParentalGateCanvas/.../AnsBtn4".
    void ScriptGateQuestion() {
        gateDraws = 0;
        Tamblewood::Core::RandomSource::Inject([this](int from, int to) {
            static constexpr int kDraws[] = {6, 7, 40, 24, 54, 0, 0, 0};
            const int value = gateDraws < 8 ? kDraws[gateDraws++] : from;
            return value == 0 ? to - 1 : value;
        });
    }
    static constexpr const char* kGateRightAnswer =
        "ParentalGateCanvas/ParentalGatePanel/Board/AnsBtnContainer/AnsBtn4";

    // The page the system browser was last asked to open.
    static std::string BrowserPage() {
        const std::vector<std::string> opened = device::DeviceRecorder::OpenedUrls();
        return opened.empty() ? std::string() : opened.back();
    }

    // What a browser gets for the address, with the game's frames running meanwhile.
    http::HttpResponse Browse(const std::string& url) {
        using namespace std::chrono_literals;
        std::optional<http::HttpResponse> response;
        browser.Send(http::HttpRequest::Get(url).WithTimeouts(5s, 10s),
                     [&](const http::HttpResponse& got) { response = got; });
        for (int i = 0; i < 5000 && !response; ++i) {
            browser.PollFor(2ms);
            Frames(1);
        }
        EXPECT_TRUE(response) << "no answer for the browser";
        return response.value_or(http::HttpResponse{});
    }
    // The child goes through Google's page in the browser, which sends the code back to the game.
    void SignInOnGooglesPage(const std::string& extraQuery = "") {
        const http::HttpResponse page = Browse(BrowserPage() + extraQuery);
        ASSERT_EQ(page.statusCode, 302) << page.body;
        Browse(page.headers.Find("Location").value_or(""));
    }

    // Declared first, so the machine's own setting comes back after the tests' are undone.
    tw::testing::ScopedEnvironment noGoogleClient{"TW_GOOGLE_CLIENT_ID", std::nullopt};
    std::optional<tw::testing::ScopedEnvironment> googleClient;
    std::optional<tw::testing::ScopedEnvironment> googlePage;
    std::vector<std::string> events;
    std::vector<UsageRecord> usage;
    int loginSuccesses = 0;
    int gateDraws = 0;  // draws the scripted gate question has taken

private:
    engine::Ref<LCLoginManager> panel;
    http::HttpClient browser;
};

}  // namespace tw::screens::testing
