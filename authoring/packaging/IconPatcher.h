#pragma once

#include "authoring/packaging/BinaryFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Replaces the pixel data of one icon image of an executable in place with the image of a
// single-image icon file of exactly the same width, height, bit count and size; nothing else
// in the executable changes. Two kinds of executable are understood:
//   - PE: the first ".rsrc" section's resource tree, type 3 (icon), its first three images;
//   - ELF (quib on this platform): the marked icon block of EmbeddedIcon, found inside the
//     file's loadable segments, as image 0.
// Progress lines go to the diagnostics function (standard output unless told otherwise);
// they carry no decision.
class IconPatcher
{
public:
    using Diagnostics = std::function<void(const std::string &line)>;

    static constexpr int ImageEntries = 3;
    static constexpr std::uint32_t IconResourceType = 3;
    static constexpr std::uint32_t LargestImage = 1u << 20;

    explicit IconPatcher(Diagnostics diagnostics = {});

    bool openTarget(const std::string &path, BinaryFile::Access access = BinaryFile::Access::ReadWrite);
    bool openIcon(const std::string &path);
    // Finds the icon images of the target; false when the target holds none this reads.
    bool locateIconResource();
    // Overwrites image k of the target with the icon file's image; false, with the target
    // unchanged, when the images differ in width, height, bit count or size.
    bool replaceIcon(int k);
    void close();

    // The bytes of located image k, or nothing when it is absent or unreadable.
    std::optional<std::string> imageBytes(int k) const;

    // Reads at an absolute offset of the target; a file error is reported on the diagnostics
    // and yields no bytes.
    std::int64_t readAt(std::int64_t offset, void *buffer, std::size_t count) const;
    bool writeAt(std::int64_t offset, const void *buffer, std::size_t count);

private:
    struct ImageEntry {
        bool present = false;
        std::uint32_t id = 0;
        std::uint32_t entryOffset = 0; // the image entry's offset word, flag bit included
        std::uint32_t dataRva = 0;
        std::uint32_t size = 0;
        std::uint32_t codePage = 0;
    };

    bool readExactAt(std::int64_t offset, void *buffer, std::size_t count) const;
    bool locatePortableExecutable();
    bool readResourceImage(std::int64_t iconDirectory, int k, ImageEntry &entry) const;
    bool locateElfBlock();
    std::int64_t loadableEnd() const;
    std::optional<std::int64_t> findTag(std::int64_t end) const;
    std::optional<std::int64_t> imageOffset(int k) const;
    void printImage(const ImageEntry &entry) const;
    void say(const std::string &line) const;

    Diagnostics m_diagnostics;
    BinaryFile m_target;
    BinaryFile m_icon;
    std::string m_iconPath;
    std::int64_t m_resourceVirtualAddress = 0;
    std::int64_t m_resourceRawOffset = 0;
    std::array<ImageEntry, ImageEntries> m_images {};
};
