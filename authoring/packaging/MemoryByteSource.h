/*
 * Serves reads from a borrowed in-memory view through the ByteSource interface, copying only the
 * requested bytes on each read.
 */
#pragma once

#include "authoring/packaging/ByteSource.h"

#include <cstring>
#include <string_view>

// Bytes held in memory, seen through the ByteSource interface. The bytes must outlive it.
class MemoryByteSource : public ByteSource
{
public:
    explicit MemoryByteSource(std::string_view bytes)
        : m_bytes(bytes)
    { }

    std::int64_t size() const override { return static_cast<std::int64_t>(m_bytes.size()); }

    bool readExact(std::int64_t offset, void *buffer, std::size_t count) const override
    {
        // The offset is checked first so size minus offset cannot wrap: size 10, offset 8, count 3
        // fails since only 2 bytes remain.
        if (offset < 0 || static_cast<std::uint64_t>(offset) > m_bytes.size()
            || count > m_bytes.size() - static_cast<std::size_t>(offset))
            return false;
        if (count > 0)
            std::memcpy(buffer, m_bytes.data() + offset, count);
        return true;
    }

private:
    std::string_view m_bytes;
};
