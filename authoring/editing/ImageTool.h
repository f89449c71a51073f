#pragma once

#include <string>

class Workspace;

// The image tool's modes as the editor uses them.
enum class ToolMode : char {
    Cover = '0',      // rewritten in place as 350 x 525
    Page = '1',       // width clamped to 700 and height to 525, in place
    ToBitmap = '2',   // a BMP beside the input
    ToPicture = '3',  // a JPEG beside the input
};

// Runs the Workspace's tool on one file and waits for it without a time limit. The one
// argument is the path, "/" and the mode digit. Nothing is examined afterwards: the caller
// goes on with whatever the file then holds.
void RunImageTool(const Workspace &workspace, const std::string &requestPath, ToolMode mode);

// Takes a picture in: copies the person's file over the Workspace copy (their own file is
// never changed), makes the copy writable, runs the tool on it and copies the result over
// the preview picture. When the tool cannot run, the unconverted copy is what is shown.
void TakeInPicture(const Workspace &workspace, const std::string &source, const std::string &workspaceCopy,
                   ToolMode mode, const std::string &previewPicture);
