#pragma once

#include <string>

class TerminationWatch;

// Starts the unpacked player with an empty command line (its own path only), in its own
// folder, and waits for it to end without a time limit. A termination signal noted by the
// watch meanwhile is passed on: the player gets SIGTERM, and SIGKILL if it has not ended
// after a grace period.
class PlayerProcess
{
public:
    static constexpr int GraceMilliseconds = 3000;

    struct Ending {
        bool started = false;
        bool interrupted = false;
    };

    static Ending run(const std::string &program, const std::string &workingFolder, const TerminationWatch &watch);
};
