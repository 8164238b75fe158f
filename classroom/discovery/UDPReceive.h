// The listener for classrooms announced on the local network. A background thread receives the
// teacher applications' datagrams (port and bind address are settings: "intranet_udp_port",
// "intranet_bind_address"), checks each one (CourseAnnouncement.h) and records the classrooms
// it hears; once a frame the main thread hands them to the classroom choice panel, refreshes
// the rows heard again, expires the silent ones and decides the home screen's intranet button
// and badge. A component of the home scene and of the intranet classroom scene; its scene's
// builder hands it the panel and, in the home scene, the button's two calls.
//
// Threads: the listener thread and the main thread share the received-classroom map, the
// classrooms heard since the last frame and the three flags, always under `lock`, never held
// during the receive or the sleep. Only the main thread touches the panel and its rows.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/CollaborationCourseDetails.h"
#include "platform/engine/Component.h"
#include "world/GameSessionLinks.h"

namespace tw::classroom {

class UdpDatagramSocket;

using CourseMap = std::map<std::string, core::CollaborationCourseDetails>;

// The classroom choice panel, as the listener drives it. Main thread only.
class ICoursePanel {
public:
    // Adds a row for every classroom of `received` that has none, then removes from `received`
    // every classroom that has a row.
    virtual void UpdateContent(CourseMap& received) = 0;
    // The row of `baseUrl`, when there is one, was heard at `now` (seconds of the listener's clock).
    virtual void UpdateRowTime(const std::string& baseUrl, double now) = 0;
    // Removes every row not heard for more than `maxAge` seconds; how many rows are left.
    virtual std::size_t ExpireRows(double now, double maxAge) = 0;
    virtual void SetPanelActive(bool isActive) = 0;
    virtual bool GetPanelActive() const = 0;
    virtual bool GetHasNewContent() const = 0;
    virtual void SetHasNewContent(bool hasNewContent) = 0;

protected:
    ~ICoursePanel() = default;
};

class UDPReceive : public engine::Component {
public:
    static constexpr int udpPort = 18475;
    static constexpr int listenIntervalMilliSec = 500;
    static constexpr double btnRefreshCounterMax = 30.0;
    static constexpr double courseCheckInterval = 30.0;
    static constexpr double courseControllerExpireTime = 30.0;

    // Set by the scene's builder before the first frame. The two home calls are left empty
    // outside the home scene.
    world::InterfaceRef<ICoursePanel> selectCollaborativeClassroomPanelController;
    std::function<void(bool)> setIntranetCollabButtonActive;
    std::function<void(bool)> setIntranetCollabButtonBadgeActive;

    UDPReceive();
    ~UDPReceive() override;

    // Starts listening (again): a running listener is stopped first.
    void init();
    // Stops the listener and waits for its thread, at once even while it waits for a datagram.
    void AbortListenerThread();

    void SetIntranetBtnActive(bool isActive);
    void SetCoursePanelActive(bool isActive);
    void UpdatePanelContent();

    // The port the listener is bound to, once bound (0 before, or when binding failed); for tests
    // that let the settings pick a free port.
    int BoundPort() const;
    bool IsListening() const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen();
    void Hear(const std::string& text, const std::string& senderIp);
    void RunExpiryCheck(ICoursePanel& panel);

    mutable std::mutex lock;
    std::condition_variable wake;
    std::thread receiveThread;
    std::unique_ptr<UdpDatagramSocket> client;  // made and destroyed on the main thread
    bool isStopping = false;

    // Guarded by `lock`.
    CourseMap* received = nullptr;  // the current GameDataCtx's map
    std::map<std::string, double> heardSinceLastFrame;
    double now = 0;  // the engine's unscaled time, published every frame
    bool isShowBtn = false;
    bool willUpdatePanelContent = false;
    double btnRefreshCounter = 0;
    int boundPort = 0;

    // Main thread only.
    double courseTimer = 0;
};

}  // namespace tw::classroom
