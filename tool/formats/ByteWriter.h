/*
 * Builds a file image byte by byte. Numbers go out least significant byte first, raw bytes and
 * text are appended unchanged, and take moves the finished string out.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tool {

// Appends little-endian numbers and raw bytes to a file image held in a string.
class ByteWriter
{
public:
    void u8(unsigned value) { m_bytes.push_back(static_cast<char>(value & 0xFF)); }
    void u16(unsigned value)
    {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value)
    {
        // Example: 0x12345678 is written as 78 56 34 12.
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void bytes(const void *data, std::size_t size) { m_bytes.append(static_cast<const char *>(data), size); }
    void text(std::string_view text) { m_bytes.append(text); }
    void zeros(std::size_t count) { m_bytes.append(count, '\0'); }
    void reserve(std::size_t size) { m_bytes.reserve(size); }

    std::size_t size() const { return m_bytes.size(); }
    // After take, the writer's string is a moved-from std::string, with unspecified content.
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

} // namespace tool
