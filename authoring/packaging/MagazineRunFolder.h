#pragma once

#include "platform/PrivateTempFolder.h"

#include <optional>
#include <string>

// The private folder one run of a magazine unpacks into (mode 0700, where programs may run),
// held under a lock for as long as the run lasts and removed with everything in it when the
// object goes away. The lock descriptor is deliberately left to the player, so a folder stays
// locked while a player runs even when its magazine process was killed.
class MagazineRunFolder
{
public:
    static constexpr const char *NamePrefix = "quib-magazine-";

    static std::optional<MagazineRunFolder> create(const std::string &namePrefix = NamePrefix);

    // Removes the folders of earlier runs that a killed run could not remove: this user's
    // folders in baseFolder named as create() names them (namePrefix and six letters or
    // digits) that no running magazine or player holds. Returns how many were removed.
    static int sweepStale(const std::string &baseFolder, const std::string &namePrefix = NamePrefix);

    MagazineRunFolder(MagazineRunFolder &&other) noexcept;
    MagazineRunFolder &operator=(MagazineRunFolder &&) = delete;
    MagazineRunFolder(const MagazineRunFolder &) = delete;
    MagazineRunFolder &operator=(const MagazineRunFolder &) = delete;
    ~MagazineRunFolder();

    const std::string &path() const { return m_folder.path(); }

private:
    MagazineRunFolder(platform::PrivateTempFolder folder, int lock);

    platform::PrivateTempFolder m_folder;
    int m_lock = -1;
};
