// A UDP socket bound for receiving, whose blocking receive another thread can end at once:
// Wake() makes the waiting Receive() (and every later one) return with no datagram. Closing a
// socket does not reliably end a receive blocked on it, so the wait also watches a pipe.
// Receive() on one thread; Wake() from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Result.h"

namespace tw::classroom {

class UdpDatagramSocket {
public:
    struct Datagram {
        std::string bytes;  // at most maxBytes + 1: longer ones are cut and marked
        bool isTruncated = false;
        std::string senderIp;  // dotted IPv4 text
    };

    // Binds `address` (an IPv4 literal, "0.0.0.0" for every local address) and `port` (0: any free port).
    static tw::Result<std::unique_ptr<UdpDatagramSocket>> Bind(const std::string& address, int port);
    ~UdpDatagramSocket();
    UdpDatagramSocket(const UdpDatagramSocket&) = delete;
    UdpDatagramSocket& operator=(const UdpDatagramSocket&) = delete;

    // Waits for one datagram of up to `maxBytes`; none once woken.
    tw::Result<std::optional<Datagram>> Receive(std::size_t maxBytes);
    void Wake();
    int Port() const { return port; }

private:
    UdpDatagramSocket(int socketFd, int wakeRead, int wakeWrite, int port);

    int socketFd;
    int wakeRead;
    int wakeWrite;
    int port;
    std::atomic<bool> isWoken{false};
};

}  // namespace tw::classroom
