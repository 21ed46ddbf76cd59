/*
 * Binds a listening socket on the loopback address to a port the kernel picks, and records that
 * port.
 */
#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackListener::LoopbackListener() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // sin_port is 0, so bind picks a free port and getsockname reads it back; any failure leaves
    // m_port at 0.
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
        ::listen(m_fd, 4) == 0 &&
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        m_port = ntohs(addr.sin_port);
}

LoopbackListener::~LoopbackListener() {
    close();
}

void LoopbackListener::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    // Resetting to -1 makes a later close(), or the destructor, do nothing.
    m_fd = -1;
}
