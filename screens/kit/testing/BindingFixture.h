// Test support for the learning kit's binding panels against the local game server: the login
// panel's fixture (real game database, a server session of the test's own, the gate screens, the
// tracker events and usage records recorded, Google through the browser when offered) with the
// confirmed events recorded, and a finger that presses the binding panels' buttons and types into
// their fields by name. Test only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/AccountTracking.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "screens/kit/LKAccountBindingController.h"
#include "screens/kit/LKBindingScreens.h"
#include "screens/login/testing/LoginFixture.h"

namespace tw::screens::testing {

class BindingFixture : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        if (HasFatalFailure()) return;
        account::AccountTracking::Hooks().logEventWithParameter =
            [this](std::string_view tracker, std::string_view name, std::string_view value) {
                events.push_back(std::string(tracker) + " " + std::string(name) + "=" + std::string(value));
            };
        LKAccountBindingController::BindAccConfirmedSuccessEvent().AddListener(
            [this](bool isExisting) { confirmed.push_back(isExisting); });
    }

    // The bind button lives on the scene's screen, the panels on their own canvas.
    static engine::GameObject* BindButton() {
        engine::GameObject* root = PopupView::Find(LKBindingScreens::RootName);
        auto* controller = root ? root->GetComponent<LKAccountBindingController>() : nullptr;
        return controller ? controller->bindingAndLoginBtn.Get() : nullptr;
    }
    static std::string At(const std::string& rest) {
        if (rest == LKBindingScreens::BindButtonName) return BindButton() ? BindButton()->PathName() : rest;
        return std::string(LKBindingScreens::RootName) + "/" + rest;
    }
    static engine::GameObject* Object(const std::string& rest) {
        if (rest == LKBindingScreens::BindButtonName) return BindButton();
        engine::GameObject* root = PopupView::Find(LKBindingScreens::RootName);
        return root ? root->FindChild(rest) : nullptr;
    }
    static bool IsShown(const std::string& rest) {
        engine::GameObject* object = Object(rest);
        return object && object->ActiveInHierarchy();
    }
    static std::string TextOf(const std::string& rest) {
        engine::GameObject* object = Object(rest);
        auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : std::string();
    }
    static std::string FieldText(const std::string& rest) {
        engine::GameObject* object = Object(rest);
        auto* field = object ? object->GetComponent<engine::InputField>() : nullptr;
        return field ? field->GetText() : std::string();
    }
    void Click(const std::string& rest) { LoginFixture::Click(At(rest)); }
    void ClickPath(const std::string& path) { LoginFixture::Click(path); }
    // Focuses the field with the finger, empties it with Backspace and types the text.
    void TypeInto(const std::string& field, const std::string& text) {
        Click(field);
        Retype(FieldText(field).size(), text);
    }

    // The bind button, the chooser's existing-account button, both fields and the login button.
    void BindExisting(const std::string& username, const std::string& password) {
        Click("BindAccountButton");
        Click("BindingAccountPanel/AccountButtons/ExistingAccountButton");
        TypeInto("LoginAndBindPanel/UsernameField", username);
        TypeInto("LoginAndBindPanel/PasswordField", password);
        Click("LoginAndBindPanel/LoginButton");
    }
    void SignUp(const std::string& username, const std::string& password) {
        Click("BindAccountButton");
        Click("BindingAccountPanel/AccountButtons/NewAccountButton");
        TypeInto("NewAccountPanel/UsernameField", username);
        TypeInto("NewAccountPanel/PasswordField", password);
        TypeInto("NewAccountPanel/ConfirmPasswordField", password);
        Click("NewAccountPanel/SignUpButton");
    }
    // Runs frames until an attempt has ended: a panel after it, a popup or a warning line.
    void AwaitAnswer() {
        RunUntil([&] {
            return IsShown("BoundSuccessPanel") || IsShown("SentEmailPanel") || PopupView::IsShown() ||
                   PopupView::Find("LCGeneralPopupCanvas_Type2") ||
                   IsShown("LoginAndBindPanel/LoginFailMessage") ||
                   IsShown("NewAccountPanel/UsernameWarning");
        });
    }
    std::vector<bool> confirmed;
};

}  // namespace tw::screens::testing
