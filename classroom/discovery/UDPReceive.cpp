/*
 * Hears classroom announcements on a background thread and hands them to the main thread once a
 * frame. init binds a socket from the settings and starts Listen, which passes each whole datagram
 * to Hear; Hear checks it and records the classroom, the time and the flags. Update drains these
 * records into the panel, expires silent rows and drives the button. A listener is ended by
 * AbortListenerThread, which has to wake the thread out of its pause or its receive before it can
 * join it.
 */
#include "classroom/discovery/UDPReceive.h"

#include <charconv>
#include <chrono>
#include <optional>
#include <utility>

#include "classroom/discovery/CourseAnnouncement.h"
#include "classroom/discovery/UdpDatagramSocket.h"
#include "core/DeploymentSettings.h"
#include "core/GameDataCtx.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace tw::classroom {
namespace {

using Console = engine::Console;
using Key = Tamblewood::Core::DeploymentSettings::Key;

// The datagram as a log line: control characters shown as '?', cut to a line's length.
std::string Printable(const std::string& text) {
    constexpr std::size_t kShown = 300;
    std::string line = text.substr(0, kShown);
    // A line break becomes '?', so one datagram stays on one log line. Bytes from 0x80 up pass
    // unchanged; the cast keeps them from counting as negative where char is signed.
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    if (text.size() > kShown) line += "...";
    return line;
}

// The whole text must be digits of one number, so an empty setting, blanks or "80x" give nothing.
// 0 is accepted: the system then picks a port, which BoundPort reports.
std::optional<int> ReadPort(const std::string& text) {
    int port = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace

UDPReceive::UDPReceive() = default;
// The thread works on this object, and destroying a joinable std::thread terminates the program,
// so the join must happen here even if no other hook ran before.
UDPReceive::~UDPReceive() { AbortListenerThread(); }

void UDPReceive::Start() { init(); }
void UDPReceive::OnDisable() { AbortListenerThread(); }
void UDPReceive::OnDestroy() { AbortListenerThread(); }

// The order matters: the old thread is joined, the shared state reset, the socket bound, and the
// new thread started last, when `client` is complete. A bad port setting or a failed bind leaves
// no thread running.
void UDPReceive::init() {
    if (!selectCollaborativeClassroomPanelController) {
        Console::Error("SelectCollaborativeClassroomPanelController is not properly set!!");
        return;
    }
    AbortListenerThread();
    {
        std::lock_guard guard(lock);
        received = &core::GameDataCtx::Current().receivedCollaborationCourseDetailsDict;
        received->clear();
        heardSinceLastFrame.clear();
        // Sets the clock now, so that a datagram heard before the first Update is not stamped with
        // an outdated time.
        now = engine::Engine::Current().GetTime().UnscaledTime();
        // AbortListenerThread has left this true; without the reset the new thread would return at
        // its first wait.
        isStopping = false;
    }

    const Tamblewood::Core::DeploymentSettings settings = Tamblewood::Core::DeploymentSettings::Load();
    const std::string bindAddress = settings.Get(Key::IntranetBindAddress);
    const std::optional<int> port = ReadPort(settings.Get(Key::IntranetUdpPort));
    if (!port) {
        Console::Error(
            "ReceiveData client Exception ........ the setting intranet_udp_port is not a port number");
        return;
    }
    tw::Result<std::unique_ptr<UdpDatagramSocket>> bound = UdpDatagramSocket::Bind(bindAddress, *port);
    if (!bound) {
        Console::Error("ReceiveData client Exception ........ " + bound.Message());
        return;
    }
    client = std::move(bound.Value());
    {
        std::lock_guard guard(lock);
        boundPort = client->Port();
    }
    Console::Log("UDPSend.init()");
    receiveThread = std::thread([this] { Listen(); });
}

// May be called repeatedly and with no listener running. The flag ends the pause between receives
// and Wake ends a blocked receive. `lock` is released before the join because the thread takes it
// too and could otherwise never finish, and the socket is destroyed only after the join because
// the thread uses it until then.
void UDPReceive::AbortListenerThread() {
    {
        std::lock_guard guard(lock);
        isStopping = true;
        boundPort = 0;
    }
    wake.notify_all();
    if (client) client->Wake();
    if (receiveThread.joinable()) receiveThread.join();
    client.reset();
}

int UDPReceive::BoundPort() const {
    std::lock_guard guard(lock);
    return boundPort;
}

bool UDPReceive::IsListening() const { return receiveThread.joinable() && BoundPort() != 0; }

void UDPReceive::Listen() {
    while (true) {
        {
            std::unique_lock guard(lock);
            // Pauses before every receive, so at most two datagrams a second are handled. The
            // predicate covers spurious wake-ups and a stop that was signalled before the wait
            // began.
            if (wake.wait_for(guard, std::chrono::milliseconds(listenIntervalMilliSec),
                              [this] { return isStopping; }))
                return;
        }
        tw::Result<std::optional<UdpDatagramSocket::Datagram>> got = client->Receive(kMaxDatagramBytes);
        if (!got) {
            Console::Error("UDP Receive failed: " + got.Message());
            return;
        }
        if (!got.Value()) return;  // woken to stop
        const UdpDatagramSocket::Datagram& datagram = *got.Value();
        if (datagram.isTruncated) {
            Console::Warning("UDP Receive: a datagram from " + datagram.senderIp + " is larger than " +
                             std::to_string(kMaxDatagramBytes) + " bytes; ignored.");
            continue;
        }
        Hear(datagram.bytes, datagram.senderIp);
    }
}

// Runs on the listener thread. Logging and parsing are done before `lock` is taken, so the main
// thread waits only for the few assignments at the end.
void UDPReceive::Hear(const std::string& text, const std::string& senderIp) {
    Console::Log("UDP Receive: " + Printable(text));
    tw::Result<HeardAnnouncement> heard = ReadCourseAnnouncement(text, senderIp);
    if (!heard) {
        Console::Warning("UDP Receive: the announcement from " + senderIp +
                         " is ignored: " + heard.Message());
        return;
    }
    std::lock_guard guard(lock);
    // A valid announcement without a classroom raises this flag but does not restart the
    // countdown; if the countdown has already run out, the next Update clears the flag again.
    isShowBtn = true;
    const std::optional<core::CollaborationCourseDetails>& course = heard.Value().course;
    if (!course || !received) return;
    btnRefreshCounter = btnRefreshCounterMax;
    // The details heard first are kept until the panel takes them over; a repeat only renews the
    // time.
    if (!received->contains(course->baseUrl)) received->emplace(course->baseUrl, *course);
    heardSinceLastFrame[course->baseUrl] = now;
    willUpdatePanelContent = true;
}

// The button and the panel's visibility are decided under `lock` but applied after its release, so
// the scene's callbacks run without it.
void UDPReceive::Update() {
    ICoursePanel* panel = selectCollaborativeClassroomPanelController.Get();
    if (!panel) return;
    const double frameTime = engine::Engine::Current().GetTime().UnscaledDeltaTime();
    bool isButtonWanted = false;
    bool isHidingPanel = false;
    {
        std::lock_guard guard(lock);
        now = engine::Engine::Current().GetTime().UnscaledTime();
        // The new times reach the rows before the expiry check, so a classroom heard again since
        // the last frame is not judged by its old time.
        for (const auto& [baseUrl, heardAt] : heardSinceLastFrame) panel->UpdateRowTime(baseUrl, heardAt);
        heardSinceLastFrame.clear();

        // The check runs in the first frame that finds the timer below 0, and the timer then
        // starts again from courseCheckInterval.
        if (courseTimer >= 0) {
            courseTimer -= frameTime;
        } else {
            courseTimer = courseCheckInterval;
            RunExpiryCheck(*panel);
        }
        if (willUpdatePanelContent && received) {
            willUpdatePanelContent = false;
            panel->UpdateContent(*received);
        }
        // While the countdown runs, the button follows isShowBtn. The first frame that finds it
        // below 0 clears the flag, which also closes an open panel.
        if (btnRefreshCounter >= 0) {
            btnRefreshCounter -= frameTime;
            isButtonWanted = isShowBtn;
        } else {
            isShowBtn = false;
        }
        isHidingPanel = !isShowBtn;
    }
    SetIntranetBtnActive(isButtonWanted);
    if (isHidingPanel && panel->GetPanelActive()) panel->SetPanelActive(false);
}

// The caller must hold `lock`, and this must not take it again, since std::mutex is not recursive.
// With no row left the flag falls before Update reads it, so the button goes in the same frame.
void UDPReceive::RunExpiryCheck(ICoursePanel& panel) {
    Console::Log("Check Expiry");
    if (panel.ExpireRows(now, courseControllerExpireTime) == 0) {
        isShowBtn = false;
        btnRefreshCounter = 0;
    }
}

// The badge is raised once for each batch of new content, because the mark is cleared afterwards;
// with the panel already open the mark is cleared without a badge. Where no button call is set,
// the early return leaves the mark as it is.
void UDPReceive::SetIntranetBtnActive(bool isActive) {
    if (!setIntranetCollabButtonActive) return;
    setIntranetCollabButtonActive(isActive);
    ICoursePanel* panel = selectCollaborativeClassroomPanelController.Get();
    if (!panel || !panel->GetHasNewContent()) return;
    if (!panel->GetPanelActive() && setIntranetCollabButtonBadgeActive)
        setIntranetCollabButtonBadgeActive(true);
    panel->SetHasNewContent(false);
}

void UDPReceive::SetCoursePanelActive(bool isActive) {
    if (ICoursePanel* panel = selectCollaborativeClassroomPanelController.Get())
        panel->SetPanelActive(isActive);
}

// Only leaves a request; the next Update with a panel and a map carries it out.
void UDPReceive::UpdatePanelContent() {
    std::lock_guard guard(lock);
    willUpdatePanelContent = true;
}

}  // namespace tw::classroom
