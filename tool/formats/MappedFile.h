#pragma once

#include "tool/formats/ByteReader.h"

#include <optional>
#include <string>

namespace tool {

// A read-only memory map of a whole regular file, released when the object goes away.
class MappedFile
{
public:
    static std::optional<MappedFile> open(const std::string &path);

    MappedFile(MappedFile &&other) noexcept;
    MappedFile &operator=(MappedFile &&other) noexcept;
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    ~MappedFile();

    ByteView bytes() const { return { m_data, m_size }; }

private:
    MappedFile(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }
    void release();

    const std::uint8_t *m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace tool
