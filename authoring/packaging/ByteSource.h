#pragma once

#include <cstddef>
#include <cstdint>

// Random access to a run of bytes. The readers of bound magazines and executables work on
// it, so the same code reads real files and in-memory inputs (tests, fuzzing).
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Length in bytes; negative when it cannot be told.
    virtual std::int64_t size() const = 0;

    // Exactly count bytes from offset; false, with buffer contents unspecified, when they
    // are not all there.
    virtual bool readExact(std::int64_t offset, void *buffer, std::size_t count) const = 0;
};
