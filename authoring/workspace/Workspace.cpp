/*
 * Turns name formats into paths under the root and does the folder housekeeping. path replaces a
 * leading "%s" with the root and, in the numbered form, the first "%d" after it with the number,
 * then normalises separators. clearFolderFiles deletes files recursively but keeps the folders.
 * discardPreviewFiles and createMissingFolders work through fixed name lists.
 */
#include "authoring/workspace/Workspace.h"

#include "authoring/workspace/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <cstring>
#include <sys/stat.h>

namespace {

constexpr const char kRootField[] = "%s";
constexpr const char kNumberField[] = "%d";

std::string withRoot(const std::string &root, const char *format)
{
    const bool startsWithRoot = std::strncmp(format, kRootField, 2) == 0;
    // With root "C:\q" and format "%s\\2.swf" the result is "C:\q\2.swf". A format without a
    // leading "%s" is returned as it is.
    return startsWithRoot ? root + (format + 2) : std::string(format);
}

} // namespace

Workspace::Workspace(std::string root) : m_root(std::move(root)) {}

std::string Workspace::path(const char *format) const
{
    return platform::normalizePath(withRoot(m_root, format));
}

std::string Workspace::path(const char *format, int number) const
{
    std::string formatted = withRoot(m_root, format);
    // Only the format part after the root is searched, so a root holding "%d" stays as it is.
    const auto field = formatted.find(kNumberField, formatted.size() - std::strlen(format) + 2);
    if (field != std::string::npos)
        formatted.replace(field, 2, std::to_string(number));
    return platform::normalizePath(formatted);
}

void Workspace::clearFolderFiles(const char *folderFormat) const
{
    clearFolderFiles(path(folderFormat));
}

void Workspace::clearFolderFiles(const std::string &folder)
{
    for (const std::string &name : platform::folderEntries(folder)) {
        const std::string entry = platform::joinPath(folder, name);
        struct stat st {};
        // lstat does not follow links, so a link to a folder is deleted like a file. Real
        // subfolders are emptied but kept.
        if (::lstat(entry.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            clearFolderFiles(entry);
        else
            platform::deleteFile(entry);
    }
}

void Workspace::discardPreviewFiles() const
{
    for (const char *file : {names::PreviewManifest, names::PreviewPicture, names::CoverPreviewPicture,
                             names::PreviewMovieFile})
        platform::deleteFile(path(file));
}

bool Workspace::createMissingFolders() const
{
    bool allThere = true;
    for (const char *folder : names::AllFolders)
        allThere = platform::makeFolders(path(folder)) && allThere;
    return allThere;
}
