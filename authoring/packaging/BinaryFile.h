#pragma once

#include "authoring/packaging/ByteSource.h"

#include <cstdint>
#include <string>

// One open file for binary reading or writing, closed when the object goes away. Reads and
// writes at absolute offsets leave the sequential position alone; write() and copyFrom()
// append at the sequential position. Failures leave the OS error text in errorText().
class BinaryFile : public ByteSource
{
public:
    enum class Access { Read, ReadWrite };

    BinaryFile() = default;
    BinaryFile(BinaryFile &&other) noexcept;
    BinaryFile &operator=(BinaryFile &&other) noexcept;
    BinaryFile(const BinaryFile &) = delete;
    BinaryFile &operator=(const BinaryFile &) = delete;
    ~BinaryFile() override;

    // Opens an existing regular file; a symbolic link is followed.
    bool open(const std::string &path, Access access);
    // Takes over an open descriptor.
    void adopt(int descriptor);
    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    // False when closing reported an error (a late write failure).
    bool close();

    std::int64_t size() const override;
    bool readExact(std::int64_t offset, void *buffer, std::size_t count) const override;

    // Bytes read at offset: fewer than count at the end of the file, -1 on an error.
    std::int64_t readAt(std::int64_t offset, void *buffer, std::size_t count) const;
    bool writeAt(std::int64_t offset, const void *buffer, std::size_t count);

    bool write(const void *buffer, std::size_t count);
    bool write(const std::string &bytes) { return write(bytes.data(), bytes.size()); }
    // Appends exactly count bytes of source, read from offset; false when fewer are there.
    bool copyFrom(const BinaryFile &source, std::int64_t offset, std::int64_t count);
    // Makes written data durable before a rename publishes the file.
    bool flushToDisk();
    // Lets the disk take what has been appended while more is being appended, so that a
    // final flushToDisk() has little left to wait for.
    void setWriteBehind(bool on) { m_writeBehind = on; }

    const std::string &errorText() const { return m_errorText; }

private:
    void rememberError() const;
    void appended(std::int64_t bytes);

    int m_fd = -1;
    bool m_writeBehind = false;
    std::int64_t m_appended = 0;
    std::int64_t m_handedToDisk = 0;
    mutable std::string m_errorText;
};
