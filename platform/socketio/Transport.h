// What the socket client needs of a transport: frames out, a queue of what happened in, and a
// close that lets the frames already handed over go first. Implementations are owned by the
// socket client and touched on the main thread only; whatever they do in the background they
// report through TakeEvents, which the client calls from its Poll.
#pragma once

#include <string>
#include <vector>

namespace tw::socketio {

struct TransportEvent {
    enum class Kind {
        Opened,  // the connection stands (polling: after the frames of the handshake response)
        Frame,   // one Engine.IO frame in `text`
        Paused,  // polling only: nothing is in flight any more after Pause()
        Closed,  // the peer closed the connection normally
        Failed,  // the connection could not be made or broke; `text` says why
    };
    Kind kind = Kind::Frame;
    std::string text;
    bool binary = false;  // a binary WebSocket message
};

class Transport {
public:
    Transport() = default;
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;
    // Drops the connection without reporting anything.
    virtual ~Transport() = default;

    // Frames go out in order; frames sent before the connection stands wait for it.
    virtual void Send(std::vector<std::string> frames) = 0;
    // Sends what was handed over, then closes; no event is reported after this.
    virtual void Close() = 0;
    // Drops the connection at once, for a peer that is gone or misbehaving; nothing more is
    // sent and no event is reported after this.
    virtual void Abandon() = 0;
    // Moves what happened since the last call, in order, to the end of `out`.
    virtual void TakeEvents(std::vector<TransportEvent>& out) = 0;
};

}  // namespace tw::socketio
