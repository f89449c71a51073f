#pragma once

#include "authoring/packaging/BinaryFile.h"

#include <string>

// A file the person owns, written under a temporary name in the target's folder and renamed
// over the target only when complete. Until commit() the target keeps what it held; a
// pending file that is dropped is deleted.
class PendingFile
{
public:
    // Whether commit() waits until the data is on the disk before the rename. Without the
    // wait a crash of the whole machine soon after the rename may leave an empty file at
    // the target (on file systems that do not flush renamed-over files themselves); the
    // program's own failures never can.
    enum class Durability {
        OnDisk, // what cannot be made again: the person's projects
        Renamed, // what can be made again from a project: built magazines
    };

    PendingFile() = default;
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    ~PendingFile();

    // Creates the temporary file with the given permission bits (the umask applies).
    bool create(const std::string &target, unsigned permissions, Durability durability);

    BinaryFile &file() { return m_file; }
    const std::string &temporaryPath() const { return m_temporaryPath; }
    const std::string &targetPath() const { return m_targetPath; }

    // Closes and renames over the target, after the data reached the disk when it has to be
    // durable; false, with the temporary file deleted and the target untouched, when any
    // step fails.
    bool commit();
    void discard();

private:
    BinaryFile m_file;
    Durability m_durability = Durability::OnDisk;
    std::string m_targetPath;
    std::string m_temporaryPath;
};
