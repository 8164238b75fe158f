// The classroom menu without a window: the demo gate against the deployment's values (and without
// any), and the sign-in panel's reading of the code picture it receives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/GameDataCtx.h"
#include "core/files/FrameworkConstant.h"
#include "core/testing/CoreFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/InputField.h"
#include "screens/classroom/menu/ClassroomLoginPanelController.h"
#include "screens/classroom/menu/ClassroomManager.h"
#include "screens/classroom/menu/ClassroomScene.h"
#include "ui/UiShell.h"

namespace tw::screens {
namespace {

class ClassroomMenuTest : public tw::testing::CoreFixture {
protected:
    // The shipped folder is named before the restart, so that it is already in place when the
    // engine comes up again. The shell is installed afterwards, on the new engine.
    void SetUp() override {
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        ui::UiShell::Install();
    }
    // The menu's objects, before its first frame starts the shipped-data handling.
    ClassroomManager& BuildMenu() {
        ClassroomScene::Build();
        ClassroomManager* manager = GetEngine().FindObjectOfType<ClassroomManager>();
        // An EXPECT, because gtest's ASSERT macros return without a value and so cannot stand in a
        // function that returns a reference.
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before the test goes on to read the settings.
    void WriteSettings(const std::string& json) {
        std::ofstream(GetEngine().GetFolders().persistentData / "settings.json") << json;
    }
    // Looks at the object's own active flag, not at its parents'. An object that has gone counts
    // as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() && object.Get()->ActiveSelf();
    }
};

// Each case gets a menu of its own: the flag is reset, the gate opened, the fields filled and the
// login pressed. A refusal must leave the gate up with its warning, a pass must do the opposite
// and empty both fields.
TEST_F(ClassroomMenuTest, TheDemoGatePassesOnlyTheExactValuesOfTheSettings) {
    WriteSettings(R"({"zorv_login_username": "TEST1234", "zorv_login_password": "PLAINCHALK"})");
    struct Case {
        std::string username, password;
        bool passes;
    };
    // Besides empty fields, the refused cases are near misses: a user name in lower case, a
    // password whose last letter differs in case, and a user name with a trailing space. They pin
    // down that nothing is trimmed and that case counts.
    for (const Case& c : {Case{"", "", false}, Case{"TEST1234", "", false}, Case{"", "PLAINCHALK", false},
                          Case{"test1234", "PLAINCHALK", false}, Case{"TEST1234", "PLAINCHALk", false},
                          Case{"TEST1234 ", "PLAINCHALK", false}, Case{"TEST1234", "PLAINCHALK", true}}) {
        SCOPED_TRACE(c.username + " / " + c.password);
        // The flag belongs to the game data and not to the scene, so a rebuilt menu would still
        // see the value of the case before.
        core::GameDataCtx::Current().CRIsZorvLogin = false;
        ClassroomManager& manager = BuildMenu();
        // The gate is built hidden and no frame has run that could open it, so the lock button's
        // handler is used to bring it up.
        manager.OnZORVLogoutBtnClick();
        manager.zorvLoginUsernameInputField.Get()->SetText(c.username);
        manager.zorvLoginPasswordInputField.Get()->SetText(c.password);
        manager.OnZORVLoginBtnClick();
        EXPECT_EQ(core::GameDataCtx::Current().CRIsZorvLogin, c.passes);
        EXPECT_EQ(Shown(manager.zorvLoginPanelObj), !c.passes);
        EXPECT_EQ(Shown(manager.zorvLoginWarnTextObj), !c.passes);
        if (c.passes) {
            EXPECT_EQ(manager.zorvLoginUsernameInputField.Get()->GetText(), "") << "the fields are emptied";
            EXPECT_EQ(manager.zorvLoginPasswordInputField.Get()->GetText(), "");
            manager.OnZORVLogoutBtnClick();
            EXPECT_FALSE(core::GameDataCtx::Current().CRIsZorvLogin);
            EXPECT_TRUE(Shown(manager.zorvLoginPanelObj)) << "the lock asks again";
        }
        // The old menu has to be gone before the next case builds one, since BuildMenu finds the
        // manager by type; the frame lets the destruction take effect.
        GetEngine().Find(ClassroomScene::CanvasName)->Destroy();
        Frames(1);
    }
}

// A deployment without the values has no way through, whatever is typed (empty fields included).
TEST_F(ClassroomMenuTest, WithoutSettingsNothingPassesTheDemoGate) {
    EXPECT_FALSE(ClassroomManager::ZorvLoginSettings());
    ClassroomManager& manager = BuildMenu();
    // The same text goes into both fields. The empty one matters most: if missing settings were
    // read as empty strings, two empty fields would match them.
    for (const char* typed : {"", "MOLK5836"}) {
        manager.zorvLoginUsernameInputField.Get()->SetText(typed);
        manager.zorvLoginPasswordInputField.Get()->SetText(typed);
        manager.OnZORVLoginBtnClick();
        EXPECT_FALSE(core::GameDataCtx::Current().CRIsZorvLogin);
        EXPECT_TRUE(Shown(manager.zorvLoginWarnTextObj));
    }
}

// The start empties the temporary folder (its files, not its folders), prepares the shipped data and
// then lifts the loading overlay onto the gate, which a pass earlier in the run skips.
TEST_F(ClassroomMenuTest, TheStartClearsTheTemporaryFilesThenShowsTheGateOnlyWhenNotYetPassed) {
    const std::filesystem::path temp = Tamblewood::Core::FrameworkConstant::LocalTempFolderPath();
    std::filesystem::create_directories(temp / "Kept");
    std::ofstream(temp / "ClassroomCode_1.png") << "old";
    // The first round is a start with the gate still closed, the second one with the flag already
    // set, where the overlay must lift without the gate appearing.
    for (const bool passed : {false, true}) {
        SCOPED_TRACE(passed ? "gate passed before" : "first start");
        core::GameDataCtx::Current().CRIsZorvLogin = passed;
        ClassroomManager& manager = BuildMenu();
        EXPECT_TRUE(Shown(manager.loadingScreen));
        // An ASSERT, as the checks below mean nothing while the shipped data is still being
        // handled.
        ASSERT_TRUE(WaitFor([&] { return manager.IsReady(); }));
        EXPECT_FALSE(Shown(manager.loadingScreen));
        EXPECT_EQ(Shown(manager.zorvLoginPanelObj), !passed);
        EXPECT_FALSE(std::filesystem::exists(temp / "ClassroomCode_1.png"));
        EXPECT_TRUE(std::filesystem::is_directory(temp / "Kept"));
        GetEngine().Find(ClassroomScene::CanvasName)->Destroy();
        Frames(1);
    }
}

TEST_F(ClassroomMenuTest, TheCodeTextIsReadAsBase64WithOrWithoutADataAddress) {
    using Panel = ClassroomLoginPanelController;
    // Six bytes encode to eight characters without padding; the two bytes of "Hi" further down
    // need one padding sign, which covers that path.
    const std::vector<unsigned char> hello{'H', 'e', 'l', 'l', 'o', '!'};
    EXPECT_EQ(Panel::DecodeCodeText("SGVsbG8h"), hello);
    EXPECT_EQ(Panel::DecodeCodeText("data:image/png;base64,SGVsbG8h"), hello);
    EXPECT_EQ(Panel::DecodeCodeText("SGVs\nbG8h"), hello) << "line breaks are skipped";
    EXPECT_EQ(Panel::DecodeCodeText("SGk="), (std::vector<unsigned char>{'H', 'i'}));
    // In order: no text, a space inside (unlike a line break, not skipped), padding before the
    // end, too much padding, a data address without the base64 mark, one without a comma and so
    // without content, and a text four characters over the limit.
    for (const std::string& bad :
         std::vector<std::string>{"", "SGVs bG8h", "SG=Vs", "SGk===", "data:image/png,SGVsbG8h",
                                  "data:image/png;base64", std::string(Panel::kMaxCodeText + 4, 'A')}) {
        // The message is cut to 40 characters so that the overlong case does not flood the output.
        EXPECT_FALSE(Panel::DecodeCodeText(bad)) << bad.substr(0, 40);
    }
}

}  // namespace
}  // namespace tw::screens
