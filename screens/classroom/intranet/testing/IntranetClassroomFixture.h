// Test support for the intranet classroom against the local game server playing the teacher's
// application (its session "default", the server root, is the classroom): the home scene with its
// classroom list, the server's announcement to the home's listener, the join, the classroom's
// test routes and what its scene shows. Test only.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "account/AccountManager.h"
#include "account/testing/PopupView.h"
#include "classroom/discovery/UDPReceive.h"
#include "classroom/rooms/LCGameSocket.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/http/testing/DevServer.h"
#include "screens/classroom/intranet/CollaborativeClassroomScene.h"
#include "screens/classroom/intranet/CollaborativeClassroomSceneManager.h"
#include "screens/classroom/intranet/IntranetClassroomList.h"
#include "screens/classroom/intranet/SelectCollaborativeClassroomPanelController.h"
#include "screens/home/testing/HomeSceneFixture.h"
#include "ui/StandardPanelBase.h"

namespace tw::screens::testing {

class IntranetClassroomFixture : public HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        IntranetClassroomList::InstallIntoHome();
        GetEngine().Scenes().Register("CollaborativeClassroom", [this](engine::Engine&) {
            loadedScenes.push_back("CollaborativeClassroom");
        });
    }
    // The real classroom scene in place of the stand-in, with the classroom opened on the server
    // and the account layer closing the room socket as the game's start-up has it.
    void UseClassroomScene() {
        ClassroomRoute("open", nlohmann::json::object());
        CollaborativeClassroomScene::Register(GetEngine().Scenes());
        account::AccountManager::Peers peers;
        peers.closeSocket = [] {
            if (auto* socket = classroom::LCGameSocket::Instance()) socket->CloseSocket();
        };
        account::AccountManager::Instance()->SetPeers(std::move(peers));
    }
    static bool IsShown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() && object->ActiveSelf();
    }
    static SelectCollaborativeClassroomPanelController* Panel() {
        return dynamic_cast<SelectCollaborativeClassroomPanelController*>(
            Home().selectCollaborativeClassroomPanelController.Get());
    }
    // A route of the classroom's session.
    void ClassroomRoute(const std::string& path, const nlohmann::json& body) {
        Post(tw::testing::DevServerUrl() + "/s/default/test/intranet/" + path, body.dump());
    }
    // The next `count` requests to the classroom's `path` fail as FailNext says ("slow": answered
    // after delayMs).
    void ClassroomFailNext(const std::string& path, const std::string& mode, int count = 1,
                           int delayMs = 1000) {
        const nlohmann::json body{
            {"path", path}, {"mode", mode}, {"code", 500}, {"count", count}, {"delayMs", delayMs}};
        TestRouteAt("POST", tw::testing::DevServerUrl() + "/s/default/test/api/fail", body.dump());
    }
    // The button of the standard popup whose name ends in `suffix` ("_TRY_AGAIN"); "" when none.
    static std::string PopupButtonEndingIn(const std::string& suffix) {
        for (const std::string& name : account::testing::PopupView::Buttons()) {
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return name;
        }
        return {};
    }
    static bool PopupOffers(const std::string& suffix) { return !PopupButtonEndingIn(suffix).empty(); }
    bool PressPopupButton(const std::string& suffix) {
        const std::string name = PopupButtonEndingIn(suffix);
        return !name.empty() && Finger().Click(std::string(account::testing::PopupView::WholeContent) +
                                               "/ButtonsContainer/" + name);
    }
    // The teacher's "list_selected_students": these students of the student list connected, from
    // the device named after each.
    void SendConnectedStudents(const std::vector<std::pair<int, std::string>>& students) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [zebId, name] : students) {
            list.push_back({{"uuid", "student-" + name},
                            {"zebID", zebId},
                            {"name", name},
                            {"studentID", std::to_string(zebId)},
                            {"deviceID", "tablet-" + name},
                            {"appVersion", "1.0.0"},
                            {"online", true}});
        }
        ClassroomRoute("broadcast", {{"event", "list_selected_students"},
                                     {"args", nlohmann::json::array({{{"studentList", list}}})}});
    }
    // The last request the classroom received at `path`.
    nlohmann::ordered_json ClassroomLast(const std::string& path) {
        return TestRouteAt("GET",
                           tw::testing::DevServerUrl() + "/s/default/test/api/last?path=" + path)["result"];
    }
    // The buttons of the popup standing over the scene; empty when none.
    std::vector<engine::GameObject*> PopupButtons() {
        engine::GameObject* popup = GetEngine().Find("LCGeneralPopupCanvas_Type2");
        auto* panel =
            popup ? popup->GetComponentInChildren<Tamblewood::UI::StandardUI::StandardPanelBase>() : nullptr;
        engine::GameObject* row =
            panel ? panel->GetContentContainerTransform()->FindChild("WholeContent/ButtonsContainer")
                  : nullptr;
        return row ? row->Children() : std::vector<engine::GameObject*>{};
    }
    static SelectStudentNameController* NameButton(int zebId) {
        CollaborativeClassroomSceneManager* scene = CollaborativeClassroomSceneManager::Instance();
        if (!scene) return nullptr;
        auto it = scene->GetStudentButtons().find(zebId);
        return it == scene->GetStudentButtons().end() ? nullptr : it->second.Get();
    }
    // The home's listener hears the classroom and the child joins it from the home's panel.
    void JoinFromHome() {
        ASSERT_EQ(StartHome(), Outcome::MainPanel);
        Announce();
        ASSERT_TRUE(WaitFor([] { return Panel()->GetControllerDict().size() == 1; }));
        Home().OnIntranetCollabBtnClick();
        Panel()->GetControllerDict().begin()->second->OnJoinBtnClick();
    }

    // The local game server announces itself to the home's listener.
    void Announce(const nlohmann::json& members = nlohmann::json::object()) {
        classroom::UDPReceive* listener = Panel()->Owner().GetComponent<classroom::UDPReceive>();
        ASSERT_NE(listener, nullptr);
        ASSERT_NE(listener->BoundPort(), 0);
        nlohmann::json body{{"udpPort", listener->BoundPort()}, {"teacher", "Ms Vale"}, {"course", "Owls"}};
        body.update(members);
        ASSERT_TRUE(TestRoute("POST", "/test/intranet/announce", body.dump()).value("success", false));
    }
};

}  // namespace tw::screens::testing
