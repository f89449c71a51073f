/*
 * Tests ProjectLayout::read on project files built in memory with ProjectBytes. These cover the
 * current layout, whose header carries page kinds, three strings and cover flags, and several
 * older layouts from SampleProjects or built inline. Each file is read through a MemoryByteSource.
 * A successful reading is checked field by field and through a one-line summary of member roles
 * and lengths. Boundary tests pair the largest accepted page count and string length with the
 * first refused ones. Every refused input must yield no layout and exactly the listed message.
 */
#include "authoring/packaging/ProjectLayout.h"
#include "authoring/packaging/MemoryByteSource.h"
#include "authoring/packaging/tests/ProjectBytes.h"
#include "authoring/packaging/tests/SampleProjects.h"

#include <gtest/gtest.h>

namespace {

ProjectLayout::Reading readBytes(const std::string &bytes)
{
    MemoryByteSource source(bytes);
    return ProjectLayout::read(source);
}

// The roles of the members with their lengths, as "role:length" words.
std::string memberSummary(const ProjectLayout &layout)
{
    // The array is indexed by the role's integer value, so its order must match MemberRole's
    // numbering, with "contents" for the contents list and "back" for the back cover.
    static const char *const roleNames[] = { "page", "cover", "background", "manifest", "contents", "back", "tail" };
    std::string summary;
    for (const ProjectMember &m : layout.members) {
        summary += summary.empty() ? "" : " ";
        // For example, a two-byte page member adds "page:2".
        summary += roleNames[static_cast<int>(m.role)] + std::string(":") + std::to_string(m.length);
    }
    return summary;
}

// The current layout up to the members: the header, the three strings and the cover flags.
ProjectBytes upToMembers(int pages, int music, int contents, const std::string &kinds)
{
    ProjectBytes b;
    b.currentHeader(pages, music, contents, kinds);
    // The strings "1", "2" and "3" each take a length word. The bare flags "10" read back as cover
    // flag '1' and back-cover flag '0'.
    b.member("1").member("2").member("3").raw("10");
    return b;
}

} // namespace

TEST(ProjectLayout, CurrentLayoutMembersInOrder)
{
    ProjectBytes b = upToMembers(2, 1, 1, "ab");
    // Two pages come first, then cover, background, manifest and the contents list, present
    // because contentsFlag is 1. The back cover follows, then a bare six-byte tail.
    b.member("P1").member("P22").member("C").member("BG").member("MAN").member("LIST").member("BACK").raw("music!");
    const auto reading = readBytes(b.bytes());
    ASSERT_TRUE(reading.layout);
    const ProjectLayout &l = *reading.layout;
    EXPECT_EQ(l.kind, ProjectLayoutKind::Current);
    EXPECT_EQ(l.pageKinds, "ab");
    EXPECT_EQ(l.musicFlag, 1);
    EXPECT_EQ(l.contentsFlag, 1);
    EXPECT_EQ(l.contentsText, "1");
    EXPECT_EQ(l.listNumText, "2");
    EXPECT_EQ(l.contentsInfoText, "3");
    EXPECT_EQ(l.coverFlag, '1');
    EXPECT_EQ(l.backCoverFlag, '0');
    EXPECT_EQ(memberSummary(l), "page:2 page:3 cover:1 background:2 manifest:3 contents:4 back:4 tail:6");
    // The first member's bytes begin after 30 + N + the three string lengths and its length word.
    EXPECT_EQ(l.members.front().offset, 30 + 2 + 3 + 4);
    // The tail has no length word, so it runs to the end of the file: its offset plus 6 equals the
    // file size.
    EXPECT_EQ(l.members.back().offset + l.members.back().length, static_cast<std::int64_t>(b.size()));
    // Pages count from 1. Page 2, of kind 'b', counts as a movie file; page 1, of kind 'a', does
    // not.
    EXPECT_TRUE(l.pageIsMovieFile(2));
    EXPECT_FALSE(l.pageIsMovieFile(1));
}

TEST(ProjectLayout, ContentsMemberOnlyWithTheFlag)
{
    ProjectBytes b = upToMembers(1, 0, 0, "a");
    // With contentsFlag 0, no contents member sits between manifest and back cover, and the reader
    // must not take BACK for one.
    b.member("P").member("C").member("BG").member("MAN").member("BACK").raw("filler");
    const auto reading = readBytes(b.bytes());
    ASSERT_TRUE(reading.layout);
    EXPECT_EQ(memberSummary(*reading.layout), "page:1 cover:1 background:2 manifest:3 back:4 tail:6");
}

TEST(ProjectLayout, OlderLayouts)
{
    struct Case {
        const char *name;
        ProjectBytes bytes;
        ProjectLayoutKind kind;
        std::string kinds;
        bool coverFlags;
        bool firstPageMovieFile;
        const char *members;
    };
    // Only -108 stores kind letters and cover flags. -107 and -106 take one page's kind from the
    // version. The oldest layout starts with its page count and has no background or manifest. In
    // the last two cases the music word is 0: -106 keeps the back cover's length word, while the
    // oldest leaves a bare back cover running to the end, 4 + 8 = 12 bytes.
    const Case cases[] = {
        { "-108 with music", sampleprojects::layout108(), ProjectLayoutKind::WithKinds, "ba", true, true,
          "page:2 page:2 cover:1 background:2 manifest:3 back:4 tail:3" },
        { "-107 with music", sampleprojects::layout107(), ProjectLayoutKind::Movies, "b", false, true,
          "page:2 cover:1 background:2 manifest:3 back:4 tail:3" },
        { "-106 with music", sampleprojects::layout106(), ProjectLayoutKind::Pictures, "a", false, false,
          "page:2 cover:1 background:2 manifest:3 back:4 tail:3" },
        { "oldest, first word 3", sampleprojects::oldestLayout(), ProjectLayoutKind::Oldest, "bbb", false, false,
          "page:2 page:2 page:2 cover:1 back:4 tail:3" },
        { "-106 without music, back cover with its length",
          ProjectBytes().word(-106).word(1).word(0).member("P1").member("C").member("BG").member("MAN").member("BACK"),
          ProjectLayoutKind::Pictures, "a", false, false, "page:2 cover:1 background:2 manifest:3 back:4" },
        { "oldest without music, bare back cover",
          ProjectBytes().word(1).word(0).member("P1").member("C").raw("\xFF\xD8\xFF\xE0 picture"),
          ProjectLayoutKind::Oldest, "b", false, false, "page:2 cover:1 back:12" },
    };
    for (const Case &c : cases) {
        const auto reading = readBytes(c.bytes.bytes());
        ASSERT_TRUE(reading.layout) << c.name;
        const ProjectLayout &l = *reading.layout;
        EXPECT_EQ(l.kind, c.kind) << c.name;
        EXPECT_EQ(l.pageKinds, c.kinds) << c.name;
        EXPECT_EQ(l.hasCoverFlags, c.coverFlags) << c.name;
        // None of the older layouts has the three strings or a contents member.
        EXPECT_FALSE(l.hasContentsStrings) << c.name;
        EXPECT_EQ(l.contentsFlag, 0) << c.name;
        // In the oldest sample every kind is 'b', yet page 1 is not a movie file. The answer
        // therefore depends on the layout kind, not on the letter alone.
        EXPECT_EQ(l.pageIsMovieFile(1), c.firstPageMovieFile) << c.name;
        EXPECT_EQ(memberSummary(l), c.members) << c.name;
    }
}

TEST(ProjectLayout, LongestStringsAndMostPagesAreRead)
{
    ProjectBytes b;
    // Forty pages and 4999-byte strings are the largest accepted values; the next test refuses 41
    // pages and 5000 bytes.
    b.currentHeader(40, 0, 0, std::string(40, 'a'));
    b.member(std::string(4999, 'x')).member("2").member(std::string(4999, 'y')).raw("00");
    for (int page = 0; page < 40; ++page)
        b.member("p");
    b.member("C").member("BG").member("MAN").member("BACK").raw("f");
    const auto reading = readBytes(b.bytes());
    ASSERT_TRUE(reading.layout);
    EXPECT_EQ(reading.layout->pageCount, 40);
    EXPECT_EQ(reading.layout->contentsText.size(), 4999u);
}

TEST(ProjectLayout, RefusesWhatLiesOutsideTheFormat)
{
    // These are valid members with a bare tail "f", appended only in cases whose fault lies before
    // them, so that fault alone causes the refusal.
    const std::string members
        = ProjectBytes().member("P").member("C").member("BG").member("MAN").member("BACK").raw("f").bytes();
    // It builds a current header with no music and no contents, followed by the given string bytes
    // and nothing more.
    auto current = [](int pages, const std::string &kinds, const ProjectBytes &strings) {
        return ProjectBytes().currentHeader(pages, 0, 0, kinds).raw(strings.bytes());
    };
    // Three one-byte strings and the cover flags "00" pass the reader, so later cases can isolate
    // a fault in the members.
    const ProjectBytes goodStrings = ProjectBytes().member("1").member("1").member("1").raw("00");
    struct Case {
        const char *name;
        std::string bytes;
        const char *message;
    };
    // Each case lists the message the reader must report, empty for most refusals. Similar faults
    // can differ here: a missing second length word expects an empty message, while a length word
    // with too few bytes expects a fixed one. Likewise, a 5000-byte first string expects a message
    // but a 5000-byte third string does not.
    const Case cases[] = {
        { "empty file", "", "" },
        { "three bytes", "\x90\xFF\xFF", "" },
        { "header cut short", ProjectBytes().word(-112).word(1).bytes(), "" },
        { "41 pages", current(41, std::string(41, 'a'), goodStrings).raw(members).bytes(), "" },
        { "negative page count", current(-1, "", goodStrings).raw(members).bytes(), "" },
        { "oldest with first word 41", ProjectBytes().word(41).word(0).raw(members).bytes(), "" },
        { "oldest with a negative first word", ProjectBytes().word(-5).word(0).raw(members).bytes(), "" },
        { "unknown page kind", current(1, "c", goodStrings).raw(members).bytes(), "" },
        { "first string missing", current(1, "a", ProjectBytes()).bytes(), "ll" },
        { "first string empty", current(1, "a", ProjectBytes().member("").member("1").member("1").raw("00")).bytes(),
          "ll" },
        { "first string of 5000 bytes",
          current(1, "a", ProjectBytes().member(std::string(5000, 'x')).member("1").member("1").raw("00"))
              .raw(members)
              .bytes(),
          "ll" },
        { "first string length negative",
          current(1, "a", ProjectBytes().word(-3).raw("xyz").member("1").member("1").raw("00")).bytes(), "ll" },
        { "second string's bytes missing", current(1, "a", ProjectBytes().member("1").word(5).raw("ab")).bytes(),
          "ll" },
        { "second string's length missing", current(1, "a", ProjectBytes().member("1").raw("ab")).bytes(), "" },
        { "third string of 5000 bytes",
          current(1, "a", ProjectBytes().member("1").member("1").member(std::string(5000, 'z')).raw("00"))
              .raw(members)
              .bytes(),
          "" },
        { "cover flags missing", current(1, "a", ProjectBytes().member("1").member("1").member("1").raw("0")).bytes(),
          "strindexvq3" },
        { "member length negative",
          current(1, "a", goodStrings)
              .word(-4)
              .raw("PPPP")
              .member("C")
              .member("BG")
              .member("MAN")
              .member("B")
              .raw("f")
              .bytes(),
          "" },
        { "member past the end", current(1, "a", goodStrings).member("P").member("C").word(1000).raw("BG").bytes(),
          "" },
        { "file ends inside a member", current(1, "a", goodStrings).member("P").word(8).raw("COV").bytes(), "" },
        { "manifest length missing",
          current(1, "a", goodStrings).member("P").member("C").member("BG").raw("MA").bytes(), "w" },
        { "manifest empty",
          current(1, "a", goodStrings).member("P").member("C").member("BG").member("").raw("rest").bytes(),
          "flashtxt写入失败" },
        { "no tail",
          current(1, "a", goodStrings).member("P").member("C").member("BG").member("MAN").member("B").bytes(), "" },
        { "old layout with music but no tail",
          ProjectBytes()
              .word(-107)
              .word(1)
              .word(1)
              .member("P")
              .member("C")
              .member("BG")
              .member("MAN")
              .member("B")
              .bytes(),
          "" },
        { "old layout without music and nothing after the manifest",
          ProjectBytes().word(-107).word(1).word(0).member("P").member("C").member("BG").member("MAN").bytes(), "" },
    };
    // The message is compared even when it is empty, so a reader that reports text for those cases
    // fails.
    for (const Case &c : cases) {
        const auto reading = readBytes(c.bytes);
        EXPECT_FALSE(reading.layout) << c.name;
        EXPECT_EQ(reading.message, c.message) << c.name;
    }
}
