#pragma once

#include "authoring/workspace/UserInterface.h"

#include <deque>
#include <string>
#include <vector>

// The person behind quib-cli: every file dialog is answered from a queue filled from the
// command line (nothing queued: cancelled), the save question is answered "no", and what the
// operations show is kept, in order, as "notice <text>" or "box <caption>|<text>".
class CliPerson : public UserInterface
{
public:
    std::deque<std::string> openAnswers;
    std::deque<std::vector<std::string>> openManyAnswers;
    std::deque<std::string> saveAnswers;
    std::vector<std::string> shown;

    bool sawNotice(const std::string &text) const;

    std::optional<std::string> chooseOpenFile(const std::string &filter, const std::string &initialFolder) override;
    std::vector<std::string> chooseOpenFiles(const std::string &filter) override;
    std::optional<std::string> chooseSaveFile(const std::string &filter, const std::string &defaultExtension,
                                              const std::string &initialFolder) override;
    void noticeDialog(const std::string &text) override;
    void messageBox(const std::string &caption, const std::string &text) override;
    Answer confirmDialog(const std::string &question) override;
    void progress(int done, int total) override;
    void openUrl(const std::string &url) override;
    void openDocument(const std::string &path) override;
    void runDialog(Dialog dialog) override;
};
