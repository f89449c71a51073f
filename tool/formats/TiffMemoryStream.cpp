/*
 * Implements libtiff's client callbacks over memory. open passes this object as the handle, and
 * each static callback casts it back. A stream built on a byte view only reads, and one built on a
 * string only writes. Both share one position, which seek moves. Writes grow the string to the
 * furthest byte written, seeks past the end zero-fill the gap, and kMaxOutputBytes caps both.
 */
#include "tool/formats/TiffMemoryStream.h"

#include <cstdio>
#include <cstring>

namespace tool {

namespace {

// A written TIFF never needs more; larger seeks are refused instead of allocating.
constexpr std::uint64_t kMaxOutputBytes = 1ull << 31;

} // namespace

TiffMemoryStream::TiffMemoryStream(ByteView input)
    : m_input(input)
{ }

TiffMemoryStream::TiffMemoryStream(std::string &output)
    : m_output(&output)
{ }

TIFF *TiffMemoryStream::open(const char *name, const char *mode, TIFFOpenOptions *options)
{
    // This object is the client handle for every callback, so it must stay at the same address
    // while the TIFF handle is open.
    return TIFFClientOpenExt(name, mode, this, read, write, seek, close, size, map, unmap, options);
}

tmsize_t TiffMemoryStream::read(thandle_t handle, void *buffer, tmsize_t size)
{
    auto *stream = static_cast<TiffMemoryStream *>(handle);
    // A write stream refuses every read, and so does a negative size.
    if (stream->m_output || size < 0)
        return -1;
    // After a seek past the end of the input, nothing is available, so such reads return 0 bytes
    // instead of underflowing.
    const std::uint64_t available
        = stream->m_position < stream->m_input.size() ? stream->m_input.size() - stream->m_position : 0;
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(available, static_cast<std::uint64_t>(size)));
    if (count > 0)
        std::memcpy(buffer, stream->m_input.data() + stream->m_position, count);
    // For example, position 90 of a 100-byte input with size 20 copies 10 bytes and moves to 100.
    stream->m_position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t TiffMemoryStream::write(thandle_t handle, void *buffer, tmsize_t size)
{
    auto *stream = static_cast<TiffMemoryStream *>(handle);
    // Refuses input streams and any write that would end past the 2 GiB cap.
    if (!stream->m_output || size < 0 || stream->m_position + static_cast<std::uint64_t>(size) > kMaxOutputBytes)
        return -1;
    std::string &output = *stream->m_output;
    const auto end = static_cast<std::size_t>(stream->m_position) + static_cast<std::size_t>(size);
    // The string only grows, so overwriting earlier bytes after a seek back keeps its length.
    if (output.size() < end)
        output.resize(end);
    std::memcpy(output.data() + stream->m_position, buffer, static_cast<std::size_t>(size));
    stream->m_position = end;
    return size;
}

toff_t TiffMemoryStream::seek(thandle_t handle, toff_t offset, int whence)
{
    auto *stream = static_cast<TiffMemoryStream *>(handle);
    const std::uint64_t length = stream->m_output ? stream->m_output->size() : stream->m_input.size();
    std::uint64_t target = offset;
    if (whence == SEEK_CUR)
        target = stream->m_position + offset;
    else if (whence == SEEK_END)
        target = length + offset;
    // The cap holds for input streams too. A target past the end of the input is allowed, and
    // later reads there give 0 bytes.
    if (target > kMaxOutputBytes)
        return static_cast<toff_t>(-1);
    // A seek past the end of a file being written leaves zeros in the gap, as files do.
    if (stream->m_output && target > length)
        stream->m_output->resize(static_cast<std::size_t>(target));
    stream->m_position = target;
    return target;
}

int TiffMemoryStream::close(thandle_t)
{
    return 0;
}

toff_t TiffMemoryStream::size(thandle_t handle)
{
    auto *stream = static_cast<TiffMemoryStream *>(handle);
    return stream->m_output ? stream->m_output->size() : stream->m_input.size();
}

int TiffMemoryStream::map(thandle_t, void **, toff_t *)
{
    // Returning 0 reports no mapping, so libtiff reads the data through read.
    return 0;
}

void TiffMemoryStream::unmap(thandle_t, void *, toff_t)
{ }

} // namespace tool
