/*
 * Writes the contents list file. record builds one entry from listNumText and contentsInfoText,
 * appendRecord adds it to the end of the file, and remove deletes the file.
 */
#include "authoring/workspace/ContentsList.h"

#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/ProjectState.h"
#include "authoring/workspace/Workspace.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <memory>

std::string ContentsList::record(const ProjectState &state)
{
    // For example, listNumText "3" and contentsInfoText "a,b" give "3&listlist=a,b&".
    return state.listNumText + "&listlist=" + state.contentsInfoText + "&";
}

void ContentsList::appendRecord(const Workspace &workspace, ProjectState &state)
{
    // The path is stored even when the open below fails.
    state.contentsListPath = workspace.path(names::ContentsList);
    // "ab" appends in binary mode, so earlier records stay and the bytes are written unchanged;
    // the fclose deleter closes the file on every return.
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(state.contentsListPath.c_str(), "ab"),
                                                                &std::fclose);
    if (!file)
        return;
    const std::string bytes = record(state);
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
}

void ContentsList::remove(const Workspace &workspace)
{
    platform::deleteFile(workspace.path(names::ContentsList));
}
