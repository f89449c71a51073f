/*
 * Gives tests a UserInterface whose dialogs take answers from queues filled beforehand, one front
 * answer per call. Each dialog is also recorded as one log line that count() tallies by exact
 * text. Progress reports go to their own list, not to the log.
 */
#pragma once

#include "authoring/workspace/UserInterface.h"

#include <deque>
#include <string>
#include <vector>

// A person who answers every dialog from a script and whose every sight is logged:
// "open <filter>", "open many <filter>", "save <filter>", "notice <text>",
// "box <caption>|<text>", "confirm <question>", "url <address>", "document <path>",
// "dialog <n>". An empty script answers Cancel.
struct ScriptedPerson : UserInterface {
    // Each open-file dialog pops one; an empty optional, or an empty queue, stands for a cancelled
    // dialog.
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::vector<std::string>> openManyAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<Answer> confirmAnswers;
    std::vector<std::string> log;
    std::vector<std::pair<int, int>> progressReports;

    // Answers are used in push order, each only once.
    template<typename T>
    static T next(std::deque<T> &queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T answer = queue.front();
        queue.pop_front();
        return answer;
    }

    std::optional<std::string> chooseOpenFile(const std::string &filter, const std::string &) override
    {
        log.push_back("open " + filter);
        return next(openAnswers, std::optional<std::string>());
    }
    std::vector<std::string> chooseOpenFiles(const std::string &filter) override
    {
        log.push_back("open many " + filter);
        return next(openManyAnswers, std::vector<std::string>());
    }
    std::optional<std::string> chooseSaveFile(const std::string &filter, const std::string &,
                                              const std::string &) override
    {
        log.push_back("save " + filter);
        return next(saveAnswers, std::optional<std::string>());
    }
    void noticeDialog(const std::string &text) override { log.push_back("notice " + text); }
    void messageBox(const std::string &caption, const std::string &text) override
    {
        log.push_back("box " + caption + "|" + text);
    }
    Answer confirmDialog(const std::string &question) override
    {
        log.push_back("confirm " + question);
        return next(confirmAnswers, Answer::Cancel);
    }
    // Progress is kept apart from the log, so count() never sees it.
    void progress(int done, int total) override { progressReports.emplace_back(done, total); }
    void openUrl(const std::string &url) override { log.push_back("url " + url); }
    void openDocument(const std::string &path) override { log.push_back("document " + path); }
    void runDialog(Dialog dialog) override { log.push_back("dialog " + std::to_string(static_cast<int>(dialog))); }

    // Matches whole log lines only, so "notice X" does not count "notice XY".
    int count(const std::string &entry) const
    {
        int found = 0;
        for (const auto &line : log)
            found += line == entry;
        return found;
    }
};
