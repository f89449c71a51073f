#pragma once

#include "authoring/packaging/BinaryFile.h"
#include "platform/FileSystem.h"

#include <string>

// A file the person owns, written under a temporary name in the target's folder and renamed
// over the target only when complete. Until commit() the target keeps what it held; a
// pending file that is dropped is deleted.
class PendingFile
{
public:
    PendingFile() = default;
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    ~PendingFile();

    // Creates the temporary file with the given permission bits (the umask applies). With
    // Flush::ToDisk commit() waits until the data is on the disk before the rename: for what
    // cannot be made again, the person's projects. Built magazines can be built again from
    // their project and take Flush::Later.
    bool create(const std::string &target, unsigned permissions, platform::Flush flush);

    BinaryFile &file() { return m_file; }
    const std::string &temporaryPath() const { return m_temporaryPath; }
    const std::string &targetPath() const { return m_targetPath; }

    // Closes and renames over the target, after the data reached the disk with
    // Flush::ToDisk; false, with the temporary file deleted and the target untouched, when
    // any step fails.
    bool commit();
    void discard();

private:
    BinaryFile m_file;
    platform::Flush m_flush = platform::Flush::ToDisk;
    std::string m_targetPath;
    std::string m_temporaryPath;
};
