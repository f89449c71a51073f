#pragma once

#include "tool/formats/ByteReader.h"

#include <string>

#include <tiffio.h>

namespace tool {

// The client input/output of libtiff over memory: reading from a byte view, or writing into a
// growing string. The library's own file routines are never used.
class TiffMemoryStream
{
public:
    // Both stay owned by the caller and must outlive the TIFF handle.
    explicit TiffMemoryStream(ByteView input);
    explicit TiffMemoryStream(std::string &output);

    // TIFFClientOpen with this stream; name and mode as libtiff takes them.
    TIFF *open(const char *name, const char *mode, TIFFOpenOptions *options);

private:
    static tmsize_t read(thandle_t handle, void *buffer, tmsize_t size);
    static tmsize_t write(thandle_t handle, void *buffer, tmsize_t size);
    static toff_t seek(thandle_t handle, toff_t offset, int whence);
    static int close(thandle_t handle);
    static toff_t size(thandle_t handle);
    static int map(thandle_t handle, void **base, toff_t *size);
    static void unmap(thandle_t handle, void *base, toff_t size);

    ByteView m_input;
    std::string *m_output = nullptr;
    std::uint64_t m_position = 0;
};

} // namespace tool
