#pragma once

#include <cstdint>
#include <string>

// Builds project file bytes by hand, as the layout tables give them.
class ProjectBytes
{
public:
    ProjectBytes &word(std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes += static_cast<char>((bits >> shift) & 0xFF);
        return *this;
    }
    ProjectBytes &raw(const std::string &bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    // The start of the current layout: version -112, page count, music and contents flags,
    // then one kind letter per page.
    ProjectBytes &currentHeader(std::int32_t pages, std::int32_t musicFlag, std::int32_t contentsFlag,
                                const std::string &kinds)
    {
        return word(-112).word(pages).word(musicFlag).word(contentsFlag).raw(kinds);
    }
    // A length word and the bytes.
    ProjectBytes &member(const std::string &bytes)
    {
        word(static_cast<std::int32_t>(bytes.size()));
        return raw(bytes);
    }
    const std::string &bytes() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};
