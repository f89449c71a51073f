/*
 * Inline helpers that read and write unsigned little-endian integers byte by byte, so the results
 * depend neither on host byte order nor on alignment. Readers need 2, 4 or 8 readable bytes.
 * Writers fill a caller's 4-byte buffer or append to a std::string.
 */
#pragma once

#include <cstdint>
#include <string>

// The 16- and 32-bit little-endian integers of the binary formats quib reads and writes
// (magazines, project files, icon files, executable headers).
namespace byteorder {

inline std::uint16_t readLe16(const unsigned char *bytes)
{
    // bytes[1] is promoted to int before the shift, so the bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline std::uint32_t readLe32(const unsigned char *bytes)
{
    // Each byte is widened to 32 bits before shifting, so a top byte of 0x80 or more never shifts
    // into an int's sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8)
        | (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline std::uint64_t readLe64(const unsigned char *bytes)
{
    // The low word comes first: bytes 0 to 3 are bits 0 to 31.
    return static_cast<std::uint64_t>(readLe32(bytes)) | (static_cast<std::uint64_t>(readLe32(bytes + 4)) << 32);
}

inline void writeLe32(unsigned char *bytes, std::uint32_t value)
{
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
    bytes[2] = static_cast<unsigned char>(value >> 16);
    bytes[3] = static_cast<unsigned char>(value >> 24);
}

inline void appendLe32(std::string &out, std::uint32_t value)
{
    unsigned char bytes[4];
    writeLe32(bytes, value);
    out.append(reinterpret_cast<const char *>(bytes), 4);
}

inline void appendLe16(std::string &out, std::uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

} // namespace byteorder
