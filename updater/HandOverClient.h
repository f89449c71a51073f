#pragma once

#include <string>

// The updater's side of the hand-over to a running editor. The editor listens on a local
// socket named "kk" plus the user id in the user's runtime folder (authoring/app/
// HandOverServer); the updater sends the command "328" and waits, without a time limit, for
// the answer "closed" that the editor sends once its main window has closed.
class HandOverClient
{
public:
    static constexpr const char *kCommand = "328\n";
    static constexpr const char *kAnswer = "closed\n";

    enum class Result { NoEditor, EditorClosed, EditorLeft };

    // The socket of this user's editor.
    static std::string socketPath();

    // NoEditor when nobody listens at socketPath; EditorLeft when the connection ended
    // without the answer.
    static Result handOver(const std::string &socketPath);
};
