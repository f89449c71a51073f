#include "tool/formats/OutputFile.h"

#include "platform/FileSystem.h"

namespace tool {

bool OutputFile::replace(const std::string &path, const std::string &bytes)
{
    // One picture per run: the system writes it out in its own time; the rename alone keeps
    // the target whole.
    return platform::writeFileAtomically(path, bytes, platform::Flush::Later);
}

} // namespace tool
