#pragma once

#include <string>

namespace tool {

// Replaces a file with new bytes: they go to a temporary file beside it, which is renamed over
// the target only when completely written, so a failed write leaves the old file as it was.
// It does not wait for the disk (no fsync): the tool writes one working copy per picture, and
// the rename over an existing file already lets the file system keep either the old or the new
// contents; waiting would cost 15 to 50 ms a picture.
class OutputFile
{
public:
    static bool replace(const std::string &path, const std::string &bytes);
};

} // namespace tool
