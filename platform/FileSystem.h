#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// File operations on UTF-8 paths. Every path is normalised first, so either separator
// spelling works. Results are plain values: true on success, nothing thrown.
namespace platform {

bool fileExists(const std::string &path);
bool isDirectory(const std::string &path);

// Whether a write waits until its bytes are on the disk before renaming them into place.
// Flushing keeps the new bytes across a crash of the whole machine; working files that
// can be made again (Workspace copies, a program's temporary files) leave it to the
// system, since each flush waits for every other pending write of the file system too.
enum class Flush { ToDisk, Later };

// Length in bytes of a regular file; nothing when it cannot be examined.
std::optional<std::int64_t> fileLength(const std::string &path);

// Copies through a temporary file beside the target and renames it over the target
// only when complete, so a failed copy leaves the target as it was. Copies are working
// copies unless flushing is asked for.
bool copyFile(const std::string &source, const std::string &target, bool overwrite = true, Flush flush = Flush::Later);

// Renames; falls back to copy and delete when source and target lie on different devices,
// and then the copy is on the disk before the source is deleted.
bool moveFile(const std::string &source, const std::string &target);

bool deleteFile(const std::string &path);

// Gives the owner write permission (the counterpart of clearing a read-only attribute).
bool makeWritable(const std::string &path);
bool isWritable(const std::string &path);

// Gives the owner, group and others the run bit where they have read permission.
bool makeExecutable(const std::string &path);

// Creates the folder and its missing parents.
bool makeFolders(const std::string &path);

// Names (not paths) of the entries of a folder, "." and ".." left out; empty on failure.
std::vector<std::string> folderEntries(const std::string &path);

// Removes a folder with everything in it. Symbolic links are removed, never followed.
bool removeTree(const std::string &path);

// Reads or writes a whole small file (settings, records). Writing goes through a
// temporary file and a rename, so the target holds either its old or its new bytes.
std::optional<std::string> readSmallFile(const std::string &path, std::size_t maxBytes);
bool writeFileAtomically(const std::string &path, const std::string &bytes, Flush flush = Flush::ToDisk);

} // namespace platform
