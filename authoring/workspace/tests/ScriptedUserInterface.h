/*
 * Test double for UserInterface. File dialogs take their answers in turn from fileAnswers, each
 * dialog and notice is logged as a line in shown, and the other calls return fixed results.
 * Confirmation always answers Cancel, the multi-file open returns no files, and the URL, document
 * and dialog requests do nothing.
 */
#pragma once

#include "authoring/workspace/UserInterface.h"

#include <deque>
#include <string>
#include <vector>

// Answers file dialogs from a script and records everything shown, in order:
// "notice <text>", "box <caption>|<text>", "save dialog <filter>", "open dialog <filter>".
struct ScriptedUserInterface : UserInterface {
    // A std::nullopt entry cancels that one dialog and leaves the later answers queued.
    std::deque<std::optional<std::string>> fileAnswers; // one per file dialog; empty deque: cancel
    std::vector<std::string> shown;
    std::string lastSaveExtension;
    int progressCalls = 0;

    // Takes answers from the front; once the queue is empty, every further file dialog is
    // cancelled.
    std::optional<std::string> nextFile()
    {
        if (fileAnswers.empty())
            return std::nullopt;
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> chooseOpenFile(const std::string &filter, const std::string &) override
    {
        shown.push_back("open dialog " + filter);
        return nextFile();
    }
    std::vector<std::string> chooseOpenFiles(const std::string &filter) override
    {
        shown.push_back("open files dialog " + filter);
        return {};
    }
    std::optional<std::string> chooseSaveFile(const std::string &filter, const std::string &defaultExtension,
                                              const std::string &) override
    {
        shown.push_back("save dialog " + filter);
        // Kept so a test can check which default extension the save dialog was given.
        lastSaveExtension = defaultExtension;
        return nextFile();
    }
    void noticeDialog(const std::string &text) override { shown.push_back("notice " + text); }
    void messageBox(const std::string &caption, const std::string &text) override
    {
        shown.push_back("box " + caption + "|" + text);
    }
    Answer confirmDialog(const std::string &) override { return Answer::Cancel; }
    // Only counts the calls; the values passed are dropped.
    void progress(int, int) override { ++progressCalls; }
    void openUrl(const std::string &) override { }
    void openDocument(const std::string &) override { }
    void runDialog(Dialog) override { }
};
