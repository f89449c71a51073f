#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tool {

using ByteView = std::span<const std::uint8_t>;

// A bounds-checked little-endian reader over bytes. A read past the end yields 0 and marks the
// reader as failed; the codecs check failed() before they trust what they read.
class ByteReader
{
public:
    explicit ByteReader(ByteView data, std::size_t position = 0)
        : m_data(data)
        , m_position(position)
    {
        if (position > data.size())
            m_failed = true;
    }

    std::uint8_t u8()
    {
        if (!has(1))
            return 0;
        return m_data[m_position++];
    }
    std::uint16_t u16()
    {
        if (!has(2))
            return 0;
        const auto value = static_cast<std::uint16_t>(m_data[m_position] | (m_data[m_position + 1] << 8));
        m_position += 2;
        return value;
    }
    std::uint32_t u32()
    {
        if (!has(4))
            return 0;
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | m_data[m_position + static_cast<std::size_t>(i)];
        m_position += 4;
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // The next count bytes, or an empty view (and failure) when fewer remain.
    ByteView bytes(std::size_t count)
    {
        if (!has(count))
            return {};
        const ByteView view = m_data.subspan(m_position, count);
        m_position += count;
        return view;
    }
    bool skip(std::size_t count) { return !bytes(count).empty() || count == 0; }

    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_failed ? 0 : m_data.size() - m_position; }
    bool atEnd() const { return remaining() == 0; }
    bool failed() const { return m_failed; }

private:
    bool has(std::size_t count)
    {
        if (m_failed || count > m_data.size() - m_position) {
            m_failed = true;
            return false;
        }
        return true;
    }

    ByteView m_data;
    std::size_t m_position = 0;
    bool m_failed = false;
};

} // namespace tool
