/*
 * Parses a project file's header and finds where each member lies without copying any member
 * bytes. read peeks at the first word, and LayoutWalker picks one of five layouts from it. The
 * walker reads the header fields that layout has, then walks the members in a fixed order,
 * recording each one's offset and length in the ProjectLayout. Cursor refuses any read that would
 * run past the end of the ByteSource, so every recorded length fits the file. A Failure stops the
 * walk, and its message, which may be empty, is returned with no layout.
 */
#include "authoring/packaging/ProjectLayout.h"

#include "authoring/packaging/ByteOrder.h"
#include "authoring/packaging/ByteSource.h"
#include "authoring/packaging/ProjectFormat.h"
#include "authoring/workspace/PageList.h"

#include <algorithm>

namespace {

using namespace projectformat;

// Short texts shown when the strings, the cover flags or the build manifest cannot be read.
constexpr const char kStringsUnreadable[] = "ll";
constexpr const char kCoverFlagsUnreadable[] = "strindexvq3";
constexpr const char kManifestLengthUnreadable[] = "w";
constexpr const char kManifestEmpty[] = "flashtxt写入失败";

// Reads forward through the source; a read that is not all there gives nothing.
class Cursor
{
public:
    // A negative size from the source is clamped to 0, so remaining() starts at 0 or more.
    explicit Cursor(const ByteSource &source)
        : m_source(&source)
        , m_size(std::max<std::int64_t>(source.size(), 0))
    { }

    std::int64_t position() const { return m_position; }
    std::int64_t remaining() const { return m_size - m_position; }

    // The position moves only after a full read, so a failed word leaves the cursor where it was.
    // The bytes are read little-endian and taken as signed, so FF FF FF FF gives -1.
    std::optional<std::int32_t> word()
    {
        unsigned char bytes[WordBytes];
        if (remaining() < WordBytes || !m_source->readExact(m_position, bytes, WordBytes))
            return std::nullopt;
        m_position += WordBytes;
        return static_cast<std::int32_t>(byteorder::readLe32(bytes));
    }

    // Negative counts and counts past the end are refused before anything is allocated, so a
    // corrupt length cannot make the cursor allocate more than the file holds.
    std::optional<std::string> bytes(std::int64_t count)
    {
        if (count < 0 || count > remaining())
            return std::nullopt;
        std::string text(static_cast<std::size_t>(count), '\0');
        if (!m_source->readExact(m_position, text.data(), text.size()))
            return std::nullopt;
        m_position += count;
        return text;
    }

    // skip checks no bounds; the callers skip the first word, which read has already found, or
    // lengths already checked against remaining().
    void skip(std::int64_t count) { m_position += count; }

private:
    const ByteSource *m_source;
    std::int64_t m_size;
    std::int64_t m_position = 0;
};

// An empty message means the failure carries no text for the caller.
struct Failure {
    std::string message;
};

// Only four negative values name a layout. Any other first word, including 0 or a large positive
// number, is taken as the page count of the oldest layout and is checked later by validPageCount.
ProjectLayoutKind kindOf(std::int32_t firstWord)
{
    switch (firstWord) {
    case CurrentVersion:
        return ProjectLayoutKind::Current;
    case VersionWithKinds:
        return ProjectLayoutKind::WithKinds;
    case VersionOfMovies:
        return ProjectLayoutKind::Movies;
    case VersionOfPictures:
        return ProjectLayoutKind::Pictures;
    default:
        return ProjectLayoutKind::Oldest;
    }
}

bool validPageCount(std::int32_t count)
{
    return count >= 0 && count <= MaxPages;
}

// A contents string: its length word and that many bytes, 1 to 4999 of them.
std::optional<std::string> readString(Cursor &cursor, bool &lengthRead)
{
    // lengthRead tells the caller whether the length word itself could be read. A word of 5000 or
    // 0 sets it to true and still gives no string.
    const auto length = cursor.word();
    lengthRead = length.has_value();
    if (!length || !isStringLength(*length))
        return std::nullopt;
    return cursor.bytes(*length);
}

class LayoutWalker
{
public:
    LayoutWalker(const ByteSource &source, ProjectLayout &layout)
        : m_cursor(source)
        , m_layout(layout)
    { }

    std::optional<Failure> walk(std::int32_t firstWord);

private:
    std::optional<Failure> readHeader(std::int32_t firstWord);
    std::optional<Failure> readContentsStrings();
    std::optional<Failure> readMembers();
    std::optional<Failure> member(MemberRole role, int page = 0);
    std::optional<Failure> lastBackCover();
    std::optional<Failure> tail();
    void add(MemberRole role, int page, std::int64_t length);

    Cursor m_cursor;
    ProjectLayout &m_layout;
};

std::optional<Failure> LayoutWalker::walk(std::int32_t firstWord)
{
    // Members are walked only after the header succeeds, because their order depends on kind,
    // pageCount, musicFlag and contentsFlag.
    if (auto failure = readHeader(firstWord))
        return failure;
    return readMembers();
}

std::optional<Failure> LayoutWalker::readHeader(std::int32_t firstWord)
{
    ProjectLayout &l = m_layout;
    // This walker's cursor reads the first word again. For a named layout it is the version and is
    // skipped; for the oldest layout it is the page count and stays to be read next, so a first
    // word of 3 means the oldest layout with 3 pages.
    l.kind = kindOf(firstWord);
    if (l.kind != ProjectLayoutKind::Oldest)
        m_cursor.skip(WordBytes);
    const auto count = m_cursor.word();
    const auto music = m_cursor.word();
    // A page count outside 0 to MaxPages fails here, which keeps the kinds read and the member
    // loop below bounded.
    if (!count || !music || !validPageCount(*count))
        return Failure {};
    l.pageCount = *count;
    l.musicFlag = *music;

    if (l.kind == ProjectLayoutKind::Current) {
        const auto contents = m_cursor.word();
        if (!contents)
            return Failure {};
        l.contentsFlag = *contents;
    }
    // Only the with-kinds layout stores its two cover flags before the kinds; the current layout
    // stores them after its contents strings, and the other three layouts have none, which leaves
    // hasCoverFlags false.
    if (l.kind == ProjectLayoutKind::WithKinds) {
        const auto flags = m_cursor.bytes(2);
        if (!flags)
            return Failure {};
        l.hasCoverFlags = true;
        l.coverFlag = (*flags)[0];
        l.backCoverFlag = (*flags)[1];
    }
    switch (l.kind) {
    case ProjectLayoutKind::Current:
    case ProjectLayoutKind::WithKinds: {
        // One kind byte per page; any byte other than Picture or Movie makes the file unreadable.
        const auto kinds = m_cursor.bytes(l.pageCount);
        if (!kinds || kinds->find_first_not_of(KnownKinds) != std::string::npos)
            return Failure {};
        l.pageKinds = *kinds;
        break;
    }
    case ProjectLayoutKind::Pictures:
        l.pageKinds.assign(static_cast<std::size_t>(l.pageCount), PageEntry::Picture);
        break;
    case ProjectLayoutKind::Movies:
    // The oldest layout is recorded as all movies, but pageIsMovieFile still answers false for it.
    case ProjectLayoutKind::Oldest:
        l.pageKinds.assign(static_cast<std::size_t>(l.pageCount), PageEntry::Movie);
        break;
    }
    if (l.kind == ProjectLayoutKind::Current)
        return readContentsStrings();
    return std::nullopt;
}

std::optional<Failure> LayoutWalker::readContentsStrings()
{
    ProjectLayout &l = m_layout;
    bool lengthRead = false;
    // The message depends on which string fails: the first always gives kStringsUnreadable, the
    // second only when its length word was read, and the third never.
    const auto contents = readString(m_cursor, lengthRead);
    if (!contents)
        return Failure { kStringsUnreadable };
    const auto listNum = readString(m_cursor, lengthRead);
    if (!listNum)
        return Failure { lengthRead ? kStringsUnreadable : "" };
    const auto info = readString(m_cursor, lengthRead);
    if (!info)
        return Failure {};
    const auto flags = m_cursor.bytes(2);
    if (!flags)
        return Failure { kCoverFlagsUnreadable };
    // The fields are set only once all three strings and both flags have been read.
    l.hasContentsStrings = true;
    l.contentsText = *contents;
    l.listNumText = *listNum;
    l.contentsInfoText = *info;
    l.hasCoverFlags = true;
    l.coverFlag = (*flags)[0];
    l.backCoverFlag = (*flags)[1];
    return std::nullopt;
}

std::optional<Failure> LayoutWalker::readMembers()
{
    const ProjectLayout &l = m_layout;
    // Members come in this order: pages 1 to N, the cover, then background and manifest unless the
    // layout is the oldest. The current layout then has an optional contents list, the back cover
    // and the tail. With 2 pages and contentsFlag 1 that makes 2 + 1 + 2 + 1 + 1 + 1 = 8 members.
    for (int page = 1; page <= l.pageCount; ++page) {
        if (auto failure = member(MemberRole::Page, page))
            return failure;
    }
    if (auto failure = member(MemberRole::Cover))
        return failure;
    if (l.kind != ProjectLayoutKind::Oldest) {
        for (const MemberRole role : { MemberRole::Background, MemberRole::Manifest }) {
            if (auto failure = member(role))
                return failure;
        }
    }
    if (l.kind == ProjectLayoutKind::Current) {
        // Only a contents flag of exactly 1 adds the list; any other value skips it.
        if (l.contentsFlag == 1) {
            if (auto failure = member(MemberRole::ContentsList))
                return failure;
        }
        if (auto failure = member(MemberRole::BackCover))
            return failure;
        return tail();
    }
    // Older layouts end with the music only when they have it.
    if (l.musicFlag != 1)
        return lastBackCover();
    // With music, older layouts end the way the current one does: a back cover with a length word,
    // then the tail with the rest.
    if (auto failure = member(MemberRole::BackCover))
        return failure;
    return tail();
}

std::optional<Failure> LayoutWalker::member(MemberRole role, int page)
{
    // Only the manifest reports why its length is bad; other roles fail with an empty message.
    const bool manifest = role == MemberRole::Manifest;
    const auto length = m_cursor.word();
    if (!length)
        return Failure { manifest ? kManifestLengthUnreadable : "" };
    if (*length <= 0)
        return Failure { manifest ? kManifestEmpty : "" };
    // A length equal to what remains is allowed, but it leaves nothing for any later member or
    // tail, which then fails.
    if (*length > m_cursor.remaining())
        return Failure {};
    add(role, page, *length);
    return std::nullopt;
}

// An older file without music ends with its back cover: either as a member with its length
// word that runs exactly to the end, or as bare bytes to the end, as the last member of a
// file is written.
std::optional<Failure> LayoutWalker::lastBackCover()
{
    // A copy of the cursor tries the length-word form first and is kept only if the word equals
    // exactly the rest of the file. With 104 bytes left, a word of 100 gives a 100-byte back cover
    // after the word; a word of 90 makes all 104 bytes, those four included, the back cover.
    Cursor probe = m_cursor;
    const auto length = probe.word();
    if (length && *length > 0 && *length == probe.remaining()) {
        m_cursor = probe;
        add(MemberRole::BackCover, 0, *length);
        return std::nullopt;
    }
    // Fails when nothing is left after the manifest.
    if (m_cursor.remaining() <= 0)
        return Failure {};
    add(MemberRole::BackCover, 0, m_cursor.remaining());
    return std::nullopt;
}

std::optional<Failure> LayoutWalker::tail()
{
    // The tail must hold at least one byte.
    if (m_cursor.remaining() <= 0)
        return Failure {};
    add(MemberRole::Tail, 0, m_cursor.remaining());
    return std::nullopt;
}

// The offset is where the member's bytes start, after any length word already read; the skip then
// moves past them.
void LayoutWalker::add(MemberRole role, int page, std::int64_t length)
{
    m_layout.members.push_back({ role, page, m_cursor.position(), length });
    m_cursor.skip(length);
}

} // namespace

// Positions are 1-based. Any position of 0 or less, or past pageCount, answers false rather than
// indexing pageKinds, which holds one byte per page for every layout.
bool ProjectLayout::pageIsMovieFile(int position) const
{
    if (kind == ProjectLayoutKind::Oldest || position < 1 || position > pageCount)
        return false;
    return pageKinds[static_cast<std::size_t>(position - 1)] == PageEntry::Movie;
}

ProjectLayout::Reading ProjectLayout::read(const ByteSource &source)
{
    // A separate cursor peeks at the first word so the walker can read it again; a source shorter
    // than 4 bytes gives no layout and an empty message.
    Cursor first(source);
    const auto firstWord = first.word();
    if (!firstWord)
        return {};
    ProjectLayout layout;
    // A layout is returned only when the whole walk succeeds; a partly filled one is dropped.
    if (auto failure = LayoutWalker(source, layout).walk(*firstWord))
        return { std::nullopt, failure->message };
    return { std::move(layout), {} };
}
