#pragma once

// A listening TCP socket on a free loopback port, closed when the object goes
// (or on close()). Stands in for a reachable server in connectivity checks.
class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // 0 when no port could be had.
    int port() const { return m_port; }
    void close();

private:
    int m_fd = -1;
    int m_port = 0;
};
