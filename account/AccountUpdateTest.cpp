// The update decision after the version check: the update popup by the reply's switches and
// address, the content update it leads to, and the Edmodo settings the reply carries.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountTracking.h"
#include "account/AccountUpdate.h"
#include "account/testing/PopupView.h"
#include "core/testing/StorageFixture.h"
#include "net/EdmodoConfig.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/engine/testing/PointerDriver.h"
#include "ui/testing/UiShellFixture.h"

namespace tw::account {
namespace {

using account::testing::PopupView;
using device::DeviceRecorder;
using Json = nlohmann::json;
using Names = std::vector<std::string>;

// A test builds a reply with Reply, hands it to Decide, presses popup buttons with Press and
// compares what was recorded. Callbacks are appended to outcomes, not kept as one flag, so a
// comparison with {true} checks both the value and that it came exactly once. The helpers empty
// neither outcomes nor trackers; a test with several rounds clears them itself.
class AccountUpdateTest : public ui::testing::UiShellFixture {
protected:
    AccountUpdateTest() : pointer(GetEngine()) {
        // The content engine keeps its checksums in the game database.
        tw::testing::InitDatabases(GetEngine());
        AccountTracking::Hooks().logEvent = [this](std::string_view tracker) {
            trackers.emplace_back(tracker);
        };
    }

    // A version reply's "result" with the update members and no content to download.
    static Json Reply(const Json& neeedToUpdate, const Json& isForce,
                      const std::optional<std::string>& appUrl) {
        // The two switches are stored as given, so 1 and true stay different in the reply. An
        // absent address leaves "appUrl" out, while an empty string still writes the key.
        Json result{{"neeedToUpdate", neeedToUpdate}, {"isForce", isForce}, {"content", Json::object()}};
        if (appUrl) result["appUrl"] = *appUrl;
        return result;
    }
    // Hands the reply to the decision; how often and how the start-up was told to go on.
    void Decide(const Json& result) {
        AccountUpdate::Instance()->UpdateContentAndApp(
            result, [this](bool isSuccess) { outcomes.push_back(isSuccess); });
        Frames(1);
    }
    // The frames run whether or not the button was hit, so the caller has to check the result.
    bool Press(const std::string& textKey) {
        const bool pressed = pointer.Click(PopupView::YellowButton(textKey));
        Frames(2);
        return pressed;
    }

    tw::testing::PointerDriver pointer;
    std::vector<bool> outcomes;
    Names trackers;
};

TEST_F(AccountUpdateTest, WithoutAnAppUpdateTheContentUpdateRunsAtOnce) {
    // The empty content lists nothing to download, so the callback hears true without any fetch.
    // The sign-in object is added to show that the same call applies it.
    Json result = Reply(false, 0, "");
    result["externalLogin"] = {{"edmodo",
                                {{"clientID", "cid-7"},
                                 {"redirectUrl", "https://web.example/callback.html"},
                                 {"responseType", "code"},
                                 {"scope", "basic"}}}};
    Decide(result);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_FALSE(PopupView::IsShown());
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "UpdateContentAndApp"));
    EXPECT_EQ(Tamblewood::Networking::EdmodoConfig::ClientId(), "cid-7");
    EXPECT_EQ(Tamblewood::Networking::EdmodoConfig::LoginScope(), "basic");

    // An out-of-date item is downloaded; one that cannot be fetched fails the update.
    outcomes.clear();
    result = Reply(false, 0, "");
    // One item of 3 * 1048576 + 5 = 3145733 bytes: divided by 1048576 that is just above 3, and
    // with the fraction dropped the size check expects 3. The loopback URL is meant to give no
    // answer, so the download has to end in failure.
    result["content"] = {{"assetBundle",
                          {{{"fileName", "bundle_a"},
                            {"checksum", "v2"},
                            {"url", "http://127.0.0.1:1/bundle_a"},
                            {"size", 3 * 1048576 + 5}}}}};
    AccountUpdate& accounts = *AccountUpdate::Instance();
    // Called directly instead of through Decide, which would run a frame first: the count and size
    // are read before the download has had a frame to fail in.
    accounts.UpdateContentAndApp(result, [this](bool isSuccess) { outcomes.push_back(isSuccess); });
    EXPECT_EQ(accounts.GetNeedUpdateItemsCount(), 1);
    EXPECT_EQ(accounts.GetTotalUpdateItemSize(), 3);
    // The failure may take many frames. The limit of 3000 turns a missing callback into a failed
    // comparison, {} against {false}, instead of an endless loop.
    for (int frame = 0; frame < 3000 && outcomes.empty(); ++frame) Frames(1);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(AccountUpdateTest, AnOptionalUpdateCanBeSkippedAndAForcedOneCannot) {
    const std::string store = "https://store.example/app?id=57";
    Decide(Reply(true, 0, store));
    ASSERT_TRUE(PopupView::IsShown());
    EXPECT_EQ(PopupView::Title(), PopupView::Word("NEW_VERSION_AVAILABLE"));
    EXPECT_EQ(PopupView::Buttons(), (Names{"GeneralYellowButton_SKIP", "GeneralYellowButton_UPDATE"}));
    ASSERT_TRUE(Press("UPDATE"));
    EXPECT_EQ(DeviceRecorder::OpenedUrls(), Names{store});
    EXPECT_TRUE(PopupView::IsShown()) << "the popup stays for the child's return";
    ASSERT_TRUE(Press("SKIP"));
    EXPECT_FALSE(PopupView::IsShown());
    EXPECT_EQ(outcomes, std::vector<bool>{true}) << "skipping goes on with the content update";
    EXPECT_EQ(trackers, (Names{"tap_app_update_soft", "tap_app_update_skip"}));

    // Forced, whether the server writes a number or a boolean.
    for (const Json& isForce : {Json(1), Json(true)}) {
        SCOPED_TRACE(isForce.dump());
        trackers.clear();
        outcomes.clear();
        Decide(Reply(true, isForce, store));
        EXPECT_EQ(PopupView::Buttons(), Names{"GeneralYellowButton_UPDATE"});
        ASSERT_TRUE(Press("UPDATE"));
        EXPECT_TRUE(PopupView::IsShown());
        EXPECT_EQ(trackers, Names{"tap_app_update_force"});
        EXPECT_TRUE(outcomes.empty()) << "a forced update never lets the start-up go on";
        // A forced popup offers no button that closes it, so its canvas is destroyed here and a
        // frame run; the next round then reads its own popup.
        PopupView::Find(PopupView::Canvas)->Destroy();
        Frames(1);
    }
}

TEST_F(AccountUpdateTest, WithoutAWebAddressAForcedUpdateOffersOnlyToCloseTheApp) {
    const struct {
        std::optional<std::string> appUrl;
        std::string warning;
    } cases[] = {
        {std::nullopt, "app update URL is null or empty."},
        {"", "app update URL is null or empty."},
        {"javascript:alert(1)", "is not an http or https address; it is not opened."},
        {"file:///etc/passwd", "is not an http or https address; it is not opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appUrl.value_or("(absent)"));
        // Without this, a warning left by the previous case could satisfy the check for this one.
        console.Clear();
        outcomes.clear();
        Decide(Reply(true, 1, c.appUrl));
        EXPECT_TRUE(LoggedWarning(c.warning));
        EXPECT_EQ(PopupView::Content(), PopupView::Word("UPDATE_VERSION_TEXT"));
        EXPECT_EQ(PopupView::Buttons(), Names{"GeneralYellowButton_QUIT"}) << "never a dead end";
        PopupView::Find(PopupView::Canvas)->Destroy();
        Frames(1);

        // The same reply with an optional update is passed over.
        Decide(Reply(true, 0, c.appUrl));
        EXPECT_FALSE(PopupView::IsShown());
        // outcomes was last cleared before the forced decision, so a single true also shows that
        // the forced one reported nothing.
        EXPECT_EQ(outcomes, std::vector<bool>{true});
    }
    // Covers all eight decisions above, a forced and an optional one for each of the four
    // addresses.
    EXPECT_EQ(DeviceRecorder::OpenedUrls(), Names{}) << "nothing was opened";

    Decide(Reply(true, 1, "intent://store"));
    ASSERT_TRUE(Press("QUIT"));
    EXPECT_TRUE(GetEngine().QuitRequested());
    // trackers is not cleared in this test, so this covers the loop as well as the QUIT press.
    EXPECT_TRUE(trackers.empty());
}

}  // namespace

}  // namespace tw::account
