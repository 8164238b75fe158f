/*
 * Pairs a bound IPv4 UDP socket with a pipe and waits on both, so that another thread can end the
 * wait. Bind acquires the descriptors and hands them to the object, whose destructor closes them.
 * Receive loops over poll until it has a datagram, an error, or a wake, which it reports as an
 * empty optional. isWoken is never cleared, so a woken socket stays finished and listening again
 * takes a new one.
 */
#include "classroom/discovery/UdpDatagramSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tw::classroom {
namespace {

// Reads errno, so it must run before another system call can overwrite it; the failure branches in
// Bind therefore take the text first and close afterwards.
std::string LastError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

tw::Result<std::unique_ptr<UdpDatagramSocket>> UdpDatagramSocket::Bind(const std::string& address, int port) {
    // Tested before the cast to 16 bits, which would turn 65536 into 0 and so ask for any free
    // port.
    if (port < 0 || port > 65535)
        return Status::Invalid("port " + std::to_string(port) + " is not in 0-65535");
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
        return Status::Invalid("bind address '" + address + "' is not an IPv4 address");
    }
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Status::Io(LastError("socket"));
    if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        std::string error = LastError("bind");
        close(fd);
        return Status::Io(error);
    }
    // With port 0 the system chooses the port, so the port handed to the object is read back from
    // the socket.
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    int pipeFds[2];
    // O_NONBLOCK keeps the write in Wake from blocking its caller. Until the object exists nothing
    // else owns the descriptors, so this branch has to close the socket itself.
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::string error = LastError("pipe");
        close(fd);
        return Status::Io(error);
    }
    return std::unique_ptr<UdpDatagramSocket>(
        new UdpDatagramSocket(fd, pipeFds[0], pipeFds[1], ntohs(bound.sin_port)));
}

UdpDatagramSocket::UdpDatagramSocket(int socketFd, int wakeRead, int wakeWrite, int port)
    : socketFd(socketFd), wakeRead(wakeRead), wakeWrite(wakeWrite), port(port) {}

// No thread may still be in Receive or Wake here: the system can give a closed descriptor's number
// to something else.
UdpDatagramSocket::~UdpDatagramSocket() {
    close(socketFd);
    close(wakeRead);
    close(wakeWrite);
}

void UdpDatagramSocket::Wake() {
    // Only the first call gets past the exchange, so repeated calls write nothing more to the
    // pipe.
    if (isWoken.exchange(true)) return;
    const char byte = 1;
    // The pipe is empty until now, so the one byte fits; a failure leaves isWoken for the next wait.
    [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
}

tw::Result<std::optional<UdpDatagramSocket::Datagram>> UdpDatagramSocket::Receive(std::size_t maxBytes) {
    pollfd watched[2] = {{socketFd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
    while (!isWoken.load()) {
        // The timeout of one second bounds the wait even if the byte never reaches the pipe, since
        // the loop condition then looks at isWoken again.
        const int ready = poll(watched, 2, 1000);
        if (ready < 0 && errno != EINTR) return Status::Io(LastError("poll"));
        // The wake is looked at before the socket, so a datagram that arrives together with it is
        // not returned.
        if (isWoken.load() || (watched[1].revents & POLLIN)) break;
        if (ready <= 0 || !(watched[0].revents & POLLIN)) continue;

        std::vector<char> buffer(maxBytes + 1);
        sockaddr_in sender{};
        socklen_t length = sizeof sender;
        // MSG_TRUNC gives the datagram's whole length, so one too long for the buffer is known as such.
        const ssize_t got = recvfrom(socketFd, buffer.data(), buffer.size(), MSG_TRUNC,
                                     reinterpret_cast<sockaddr*>(&sender), &length);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return Status::Io(LastError("recvfrom"));
        }
        Datagram datagram;
        const auto size = static_cast<std::size_t>(got);
        // With maxBytes 2048, a datagram of 3000 bytes gives a size of 3000: it is marked, and the
        // copy stops at the 2049 bytes the buffer holds.
        datagram.isTruncated = size > maxBytes;
        datagram.bytes.assign(buffer.data(), std::min(size, buffer.size()));
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &sender.sin_addr, text, sizeof text);
        datagram.senderIp = text;
        return std::optional<Datagram>(std::move(datagram));
    }
    return std::optional<Datagram>();
}

}  // namespace tw::classroom
