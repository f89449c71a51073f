#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TerminationWatch;

// Magazine mode: a built magazine unpacks its player and files into a private folder, runs
// the player, waits for it and removes the folder again, also when SIGINT or SIGTERM ends
// the wait. Folders left by runs that were killed are swept at the start.
class MagazineMode
{
public:
    // How the reader is told about a magazine that cannot be played: the platform's
    // message box with a caption.
    using MessageBox = std::function<void(const std::string &caption, const std::string &text)>;

    static constexpr const char *FolderUnavailable = "无法创建临时文件夹!";

    struct Outcome {
        bool playerRan = false;
        bool interrupted = false;
    };

    // Without a message box the messages go to standard error.
    explicit MagazineMode(MessageBox messageBox = {});

    // The whole run. Returns the exit code: 0, or 128 + the signal that interrupted it.
    int play(const std::string &magazinePath, std::uint32_t authoringLength);

    // The run inside the folder T: the folders "temp", "temp/swf", "temp/pic" and "temp/mp3"
    // are made when missing, the player and files written (over any left there), the player
    // run and waited for, then "temp1.exe" deleted and the folders removed when empty.
    Outcome playIn(const std::string &magazinePath, std::uint32_t authoringLength, const std::string &folder,
                   const TerminationWatch &watch);

private:
    MessageBox m_messageBox;
};

// The entry point of magazine mode, called at start-up when the running executable is a
// built magazine: plays the magazine appended at offset authoringLength and returns the
// process exit code when the reader has closed it.
int PlayBoundMagazine(const std::string &modulePath, std::uint32_t authoringLength,
                      const MagazineMode::MessageBox &messageBox = {});
