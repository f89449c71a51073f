#pragma once

#include <optional>
#include <string>

namespace platform {

// A folder only this user can enter (mode 0700), made fresh for one run and removed with
// everything in it when the object goes away (unless released).
class PrivateTempFolder
{
public:
    enum class Use { DataOnly, RunsPrograms };

    // Made under $TMPDIR or /tmp. When programs are to run from it and that place is
    // mounted noexec, $XDG_RUNTIME_DIR and then the user cache folder are tried.
    static std::optional<PrivateTempFolder> create(const std::string &namePrefix, Use use = Use::DataOnly);

    // The base folder create() would choose.
    static std::string baseFolder(Use use);

    PrivateTempFolder(PrivateTempFolder &&other) noexcept;
    PrivateTempFolder &operator=(PrivateTempFolder &&other) noexcept;
    PrivateTempFolder(const PrivateTempFolder &) = delete;
    PrivateTempFolder &operator=(const PrivateTempFolder &) = delete;
    ~PrivateTempFolder();

    const std::string &path() const { return m_path; }

    // Keeps the folder on disk after this object goes away.
    void release() { m_path.clear(); }

private:
    explicit PrivateTempFolder(std::string path) : m_path(std::move(path)) {}
    std::string m_path;
};

} // namespace platform
