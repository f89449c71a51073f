#pragma once

#include <string>

// The fixed folder tree beside the running executable that holds the magazine being
// edited. Every path in it is one of the formats of FileNames.h with the root in place
// of the leading "%s".
class Workspace
{
public:
    // root: the folder of the running executable, without a trailing separator.
    explicit Workspace(std::string root);

    const std::string &root() const { return m_root; }

    // The format with the root in place of its leading "%s" and, in the second form, the
    // number in place of its "%d"; separators normalised.
    std::string path(const char *format) const;
    std::string path(const char *format, int number) const;

    // Deletes every file in the folder and in all its sub-folders, keeping the folders.
    // Links are deleted, never followed. Failures are ignored.
    void clearFolderFiles(const char *folderFormat) const;
    static void clearFolderFiles(const std::string &folder);

    // Deletes the four preview files: the preview manifest, the picture page, the cover
    // picture and the movie page, in this order.
    void discardPreviewFiles() const;

    // Creates the Workspace folders that are missing; false when one cannot be made.
    bool createMissingFolders() const;

private:
    std::string m_root;
};
