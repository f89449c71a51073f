#pragma once

// While it lives, SIGINT and SIGTERM do not end the process: they are noted, whatever thread
// they reach, so that magazine mode can stop its player and clean up first. The handlers
// that were installed before are put back when it goes away. One at a time per process.
class TerminationWatch
{
public:
    TerminationWatch();
    TerminationWatch(const TerminationWatch &) = delete;
    TerminationWatch &operator=(const TerminationWatch &) = delete;
    ~TerminationWatch();

    bool isActive() const { return m_active; }

    // The first signal that arrived, 0 while none did.
    int received() const;

    // A descriptor that becomes readable when a signal arrives, for poll().
    int descriptor() const;

private:
    bool m_active = false;
};
