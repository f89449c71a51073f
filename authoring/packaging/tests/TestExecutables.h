#pragma once

#include "authoring/packaging/ByteOrder.h"
#include "authoring/packaging/EmbeddedIcon.h"

#include <cstdint>
#include <string>
#include <vector>

// Small executables and icon files made in code for the icon replacement tests.
namespace testexe {

inline void put16(std::string &bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void put32(std::string &bytes, std::size_t at, std::uint32_t value)
{
    byteorder::writeLe32(reinterpret_cast<unsigned char *>(bytes.data() + at), value);
}

inline void put64(std::string &bytes, std::size_t at, std::uint64_t value)
{
    put32(bytes, at, static_cast<std::uint32_t>(value));
    put32(bytes, at + 4, static_cast<std::uint32_t>(value >> 32));
}

// One icon image: BITMAPINFOHEADER (height doubled), palette for 8 bits and less, pixels
// filled with one byte value, AND mask.
inline std::string iconImage(int width, int height, int bitCount, char fill)
{
    const int paletteBytes = bitCount <= 8 ? (1 << bitCount) * 4 : 0;
    const int pixelBytes = ((width * bitCount + 31) / 32) * 4 * height;
    const int maskBytes = ((width + 31) / 32) * 4 * height;
    std::string image(40, '\0');
    put32(image, 0, 40);
    put32(image, 4, static_cast<std::uint32_t>(width));
    put32(image, 8, static_cast<std::uint32_t>(height * 2));
    put16(image, 12, 1);
    put16(image, 14, static_cast<std::uint16_t>(bitCount));
    put32(image, 20, static_cast<std::uint32_t>(pixelBytes + maskBytes));
    image += std::string(paletteBytes, '\x11');
    image += std::string(pixelBytes, fill);
    image += std::string(maskBytes, '\0');
    return image;
}

// An icon file with a directory entry per image and the images one after the other.
inline std::string iconFile(const std::vector<std::string> &images)
{
    std::string file(6 + 16 * images.size(), '\0');
    put16(file, 2, 1);
    put16(file, 4, static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(file.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        file[entry] = 32;
        file[entry + 1] = 32;
        put16(file, entry + 4, 1);
        put16(file, entry + 6, 32);
        put32(file, entry + 8, static_cast<std::uint32_t>(images[i].size()));
        put32(file, entry + 12, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto &image : images)
        file += image;
    return file;
}

// A 32-bit PE file with a ".text" section and a resource section whose tree holds the icon
// images (type 3), each under one language.
struct PeShape {
    std::vector<std::string> images;
    std::string resourceName = ".rsrc";
    bool bitmapTypeFirst = false; // a type 2 directory before the icon type
    bool firstRootEntryIsData = false; // a root entry without the subdirectory flag
    bool iconTypePresent = true;
    bool withSections = true;
};

struct Pe {
    std::string bytes;
    std::vector<std::size_t> imageOffsets; // file offset of each image
};

inline Pe portableExecutable(const PeShape &shape)
{
    constexpr std::uint32_t kTextRaw = 0x400, kTextSize = 0x200, kResourceRaw = 0x600;
    constexpr std::uint32_t kResourceVirtual = 0x3000;
    const std::uint16_t sections = shape.withSections ? 2 : 0;

    std::string file(kResourceRaw, '\0');
    put16(file, 0, 0x5A4D);
    put32(file, 60, 64);
    put32(file, 64, 0x4550);
    put16(file, 64 + 4, 0x14C);
    put16(file, 64 + 6, sections);
    put16(file, 64 + 20, 224);
    put16(file, 64 + 24, 0x10B);
    if (shape.withSections) {
        const std::size_t table = 64 + 248;
        file.replace(table, 5, ".text");
        put32(file, table + 12, 0x1000);
        put32(file, table + 16, kTextSize);
        put32(file, table + 20, kTextRaw);
        file.replace(table + 40, shape.resourceName.size(), shape.resourceName);
        put32(file, table + 40 + 12, kResourceVirtual);
        put32(file, table + 40 + 20, kResourceRaw);
    }
    for (std::size_t i = kTextRaw; i < kTextRaw + kTextSize; ++i)
        file[i] = '\xCC';

    // The tree: root, then each type directory, language directories, data entries, images.
    std::string tree;
    auto reserve = [&tree](std::size_t bytes) {
        const std::size_t at = tree.size();
        tree.append(bytes, '\0');
        return static_cast<std::uint32_t>(at);
    };
    const int rootEntries
        = (shape.bitmapTypeFirst ? 1 : 0) + (shape.firstRootEntryIsData ? 1 : 0) + (shape.iconTypePresent ? 1 : 0);
    const std::uint32_t root = reserve(16 + 8 * rootEntries);
    put16(tree, root + 14, static_cast<std::uint16_t>(rootEntries));
    std::size_t nextRoot = root + 16;
    if (shape.firstRootEntryIsData) {
        put32(tree, nextRoot, 1);
        put32(tree, nextRoot + 4, 0x40);
        nextRoot += 8;
    }
    if (shape.bitmapTypeFirst) {
        const std::uint32_t bitmaps = reserve(16);
        put32(tree, nextRoot, 2);
        put32(tree, nextRoot + 4, 0x80000000u | bitmaps);
        nextRoot += 8;
    }
    Pe pe;
    if (shape.iconTypePresent) {
        const auto count = static_cast<std::uint16_t>(shape.images.size());
        const std::uint32_t icons = reserve(16 + 8 * count);
        put16(tree, icons + 14, count);
        put32(tree, nextRoot, 3);
        put32(tree, nextRoot + 4, 0x80000000u | icons);
        std::vector<std::uint32_t> dataEntries;
        for (std::uint16_t k = 0; k < count; ++k) {
            const std::uint32_t languages = reserve(16 + 8);
            put16(tree, languages + 14, 1);
            const std::uint32_t data = reserve(16);
            put32(tree, languages + 16, 0x409);
            put32(tree, languages + 20, data);
            put32(tree, icons + 16 + 8 * k, k + 1u);
            put32(tree, icons + 16 + 8 * k + 4, 0x80000000u | languages);
            dataEntries.push_back(data);
        }
        for (std::uint16_t k = 0; k < count; ++k) {
            while (tree.size() % 8)
                tree.push_back('\0');
            const std::uint32_t image = static_cast<std::uint32_t>(tree.size());
            tree += shape.images[k];
            put32(tree, dataEntries[k], kResourceVirtual + image);
            put32(tree, dataEntries[k] + 4, static_cast<std::uint32_t>(shape.images[k].size()));
            put32(tree, dataEntries[k] + 8, 1252);
            pe.imageOffsets.push_back(kResourceRaw + image);
        }
    }
    file += tree;
    pe.bytes = file;
    return pe;
}

// The embedded icon block: tag, length word, image.
inline std::string iconBlock(const std::string &image)
{
    std::string block = EmbeddedIcon::tag() + std::string(4, '\0') + image;
    put32(block, EmbeddedIcon::TagSize, static_cast<std::uint32_t>(image.size()));
    return block;
}

// A 64-bit ELF file: header, one program header loading the whole file up to and including
// loadable, then the appended bytes outside every segment.
inline std::string elfExecutable(const std::string &loadable, const std::string &appended)
{
    std::string file(64 + 56, '\0');
    file.replace(0, 4,
                 "\x7F"
                 "ELF");
    file[4] = 2;
    file[5] = 1;
    file[6] = 1;
    put64(file, 0x20, 64);
    put16(file, 0x36, 56);
    put16(file, 0x38, 1);
    put32(file, 64, 1); // PT_LOAD
    put64(file, 64 + 8, 0);
    put64(file, 64 + 0x20, 64 + 56 + loadable.size());
    return file + loadable + appended;
}

// A player that records what it finds: the shell lines of facts (run in its folder as
// "$here") go to record, written whole through a ".part" name; its folder is copied to
// snapshot; then tail runs.
inline std::string recordingPlayer(const std::string &facts, const std::string &record, const std::string &snapshot,
                                   const std::string &tail)
{
    return "#!/bin/sh\n"
           "here=$(dirname \"$0\")\n"
           "{ "
        + facts + "; } > '" + record + ".part'\n" + "cp -R \"$here\" '" + snapshot + "'\n" + "mv '" + record
        + ".part' '" + record + "'\n" + tail + "\n";
}

// A stand-in for the authoring executable: an ELF file whose loaded image holds the marker
// record (markerWord, 0) and the icon block with a 32 x 32, 32-bit image.
inline std::string authoringExecutable(std::uint32_t markerWord)
{
    std::string record(8, '\0');
    put32(record, 0, markerWord);
    std::string loadable = std::string(8, '\x90') + record + std::string(16, '\x90')
        + iconBlock(iconImage(32, 32, 32, '\x44')) + std::string(20, '\x90');
    return elfExecutable(loadable, "");
}

// Where the icon block's image starts in authoringExecutable().
inline constexpr std::size_t kAuthoringIconImage = 64 + 56 + 8 + 8 + 16 + 16;

} // namespace testexe
