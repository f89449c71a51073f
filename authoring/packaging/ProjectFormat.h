#pragma once

#include "authoring/workspace/PageList.h"

#include <cstdint>
#include <limits>

// The fixed numbers of the ".vq" project file. All integers are 32-bit little-endian;
// strings are raw bytes without a terminator, each after its length word.
namespace projectformat {

// First words. The current layout is the only one written; the older ones are read.
inline constexpr std::int32_t CurrentVersion = -112;
inline constexpr std::int32_t VersionWithKinds = -108; // flags and kinds, no contents
inline constexpr std::int32_t VersionOfMovies = -107; // every page a movie
inline constexpr std::int32_t VersionOfPictures = -106; // every page a picture
// Any other first word is the page count of the oldest layout.

inline constexpr int WordBytes = 4;
inline constexpr int MaxPages = PageList::MaxPages;
// The page kinds a file may name, for find_first_not_of.
inline constexpr char KnownKinds[] = { PageEntry::Picture, PageEntry::Movie, '\0' };
// Each of the three contents strings holds at least one byte and fewer than 5000.
inline constexpr std::int32_t MinStringBytes = 1;
inline constexpr std::int32_t MaxStringBytes = 4999;
inline constexpr bool isStringLength(std::int64_t length)
{
    return length >= MinStringBytes && length <= MaxStringBytes;
}
// A member's length must fit its length word.
inline constexpr std::int64_t MaxMemberBytes = std::numeric_limits<std::int32_t>::max();

// The cover and back-cover flag bytes: the magazine has its own picture, or shows the default.
inline constexpr char OwnCoverFlag = '1';
inline constexpr char NoOwnCoverFlag = '0';

} // namespace projectformat
