/*
 * Launches the image tool on a single file and chains the copy, make-writable, convert and
 * preview-copy steps used whenever a cover or page picture is taken in.
 */
#include "authoring/editing/ImageTool.h"

#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/Workspace.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

void RunImageTool(const Workspace &workspace, const std::string &requestPath, ToolMode mode)
{
    // The mode's underlying value is the digit character itself, so Page on a copy at w/p.jpg
    // gives the argument "w/p.jpg/1".
    const std::string argument = requestPath + "/" + static_cast<char>(mode);
    platform::runAndWait(workspace.path(names::ImageTool), {argument});
}

void TakeInPicture(const Workspace &workspace, const std::string &source, const std::string &workspaceCopy,
                   ToolMode mode, const std::string &previewPicture)
{
    platform::copyFile(source, workspaceCopy, true);
    platform::makeWritable(workspaceCopy);
    RunImageTool(workspace, workspaceCopy, mode);
    platform::copyFile(workspaceCopy, previewPicture, true);
}
