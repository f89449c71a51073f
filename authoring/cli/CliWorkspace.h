#pragma once

#include "platform/PrivateTempFolder.h"

#include <optional>
#include <string>

// quib-cli's own Workspace: a private folder seeded from the program folder with what the
// operations read (the editor program a magazine is made from, the image tool, the player
// template, the player movie, the filler, the default pictures and icon), so that it never
// touches the Workspace of a running editor. Programs and the player template are linked,
// the small data files copied. Removed with everything in it when the object goes away.
class CliWorkspace
{
public:
    // The Workspace, or nothing with the reason in error.
    static std::optional<CliWorkspace> create(const std::string &programFolder, std::string &error);

    // The editor program of the Workspace: the module path operations work from.
    std::string modulePath() const;
    const std::string &root() const { return m_folder.path(); }

private:
    explicit CliWorkspace(platform::PrivateTempFolder folder)
        : m_folder(std::move(folder))
    { }

    platform::PrivateTempFolder m_folder;
};
