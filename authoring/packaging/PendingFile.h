#pragma once

#include "authoring/packaging/BinaryFile.h"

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

    // Creates the temporary file with the given permission bits (the umask applies).
    bool create(const std::string &target, unsigned permissions);

    BinaryFile &file() { return m_file; }
    const std::string &temporaryPath() const { return m_temporaryPath; }
    const std::string &targetPath() const { return m_targetPath; }

    // Makes the data durable, closes and renames over the target; false, with the temporary
    // file deleted and the target untouched, when any step fails.
    bool commit();
    void discard();

private:
    BinaryFile m_file;
    std::string m_targetPath;
    std::string m_temporaryPath;
};
