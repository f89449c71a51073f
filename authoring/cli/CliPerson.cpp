/*
 * Answers the editor's dialogs without a person. Each file dialog takes the next answer from its
 * own queue, confirmations always get No, and notices and message boxes are recorded in shown.
 * Progress, links, documents and other dialogs are ignored.
 */
#include "authoring/cli/CliPerson.h"

#include <algorithm>

namespace {

// Removes and returns the first queued answer. An empty queue yields nothing, which the callers
// pass on as a cancelled dialog.
template<typename T> std::optional<T> takeFront(std::deque<T> &queue)
{
    if (queue.empty())
        return std::nullopt;
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

bool CliPerson::sawNotice(const std::string &text) const
{
    // Matches the whole recorded entry, so the text must equal the notice exactly and not just
    // begin it.
    return std::find(shown.begin(), shown.end(), "notice " + text) != shown.end();
}

std::optional<std::string> CliPerson::chooseOpenFile(const std::string &, const std::string &)
{
    return takeFront(openAnswers);
}

std::vector<std::string> CliPerson::chooseOpenFiles(const std::string &)
{
    // An empty queue gives an empty list, the same as choosing no files.
    return takeFront(openManyAnswers).value_or(std::vector<std::string> {});
}

std::optional<std::string> CliPerson::chooseSaveFile(const std::string &, const std::string &, const std::string &)
{
    return takeFront(saveAnswers);
}

void CliPerson::noticeDialog(const std::string &text)
{
    shown.push_back("notice " + text);
}

void CliPerson::messageBox(const std::string &caption, const std::string &text)
{
    shown.push_back("box " + caption + "|" + text);
}

UserInterface::Answer CliPerson::confirmDialog(const std::string &)
{
    return Answer::No;
}

void CliPerson::progress(int, int)
{ }

void CliPerson::openUrl(const std::string &)
{ }

void CliPerson::openDocument(const std::string &)
{ }

void CliPerson::runDialog(Dialog)
{ }
