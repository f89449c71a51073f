/*
 * Tests BookManifestReader on manifest text: the book speed, the page file list, the contents
 * entries and the problems list, which records recoverable faults while parsing still yields what
 * it can.
 */
#include "player/core/BookManifest.h"
#include "player/tests/PlayerTestPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds an expected page list from UTF-8 names.
QStringList files(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromUtf8(name));
    return list;
}

} // namespace

TEST(BookManifest, ReadsThePreviewManifest)
{
    const BookManifest manifest = BookManifestReader::parse(
        "&book_speed=13&pages=4&file1=fengmian.jpg&file2=1.jpg&file3=2.swf&file4=fengdi.jpg&");
    // Page files keep the manifest's order from file1 up, with the cover and back cover included.
    EXPECT_EQ(manifest.bookSpeed, 13);
    EXPECT_EQ(manifest.pageFiles, files({ "fengmian.jpg", "1.jpg", "2.swf", "fengdi.jpg" }));
    EXPECT_FALSE(manifest.hasContents);
    EXPECT_TRUE(manifest.problems.isEmpty()) << manifest.problems.join("; ").toStdString();
}

TEST(BookManifest, ReadsContentsEntries)
{
    // Titles are percent-escaped, so %2C, %26 and %3D come back as ",", "&" and "="; the last
    // entry has no page and reads with page 0.
    const BookManifest manifest
        = BookManifestReader::parse("&book_speed=20&pages=3&file1=fengmian.jpg&file2=1.swf&file3=fengdi.jpg&"
                                    "contents=卷首语:1|||A%2C B %26 C%3D:2|||旧目录&");
    EXPECT_EQ(manifest.bookSpeed, 20);
    ASSERT_TRUE(manifest.hasContents);
    const ContentsEntries expected
        = { { QString::fromUtf8("卷首语"), 1 }, { "A, B & C=", 2 }, { QString::fromUtf8("旧目录"), 0 } };
    EXPECT_EQ(manifest.contents, expected);
}

TEST(BookManifest, GB18030ContentsAreDecoded)
{
    // "第一章:2" and "目录页:3" written in the code page of the original platform.
    const BookManifest manifest = BookManifestReader::parse(
        "&pages=1&file1=a.jpg&contents=\xB5\xDA\xD2\xBB\xD5\xC2:2|||\xC4\xBF\xC2\xBC\xD2\xB3:3&");
    const ContentsEntries expected = { { QString::fromUtf8("第一章"), 2 }, { QString::fromUtf8("目录页"), 3 } };
    EXPECT_EQ(manifest.contents, expected);
}

TEST(BookManifest, MalformedInputShowsWhatCanBeShown)
{
    // Each case gives the input, the expected speed, the expected page files and whether a problem
    // must be reported. The rows expect the speed to default to 13 and to clamp to 100 without a
    // problem. A count above the files stops at the files present, and a count below them trims
    // the list. A missing or path-like name leaves an empty slot.
    const struct {
        const char *why;
        QByteArray text;
        int speed;
        QStringList pages;
        bool problem;
    } cases[] = {
        { "empty", "", 13, {}, true },
        { "pages missing", "&file1=a.jpg&file2=b.jpg&", 13, files({ "a.jpg", "b.jpg" }), true },
        { "pages beyond the files", "&pages=9&file1=a.jpg&file2=b.jpg&", 13, files({ "a.jpg", "b.jpg" }), true },
        { "huge count", "&pages=4294967296&file1=a.jpg&", 13, files({ "a.jpg" }), true },
        { "negative count", "&pages=-3&file1=a.jpg&", 13, files({ "a.jpg" }), true },
        { "fewer pages than files", "&pages=1&file1=a.jpg&file2=b.jpg&", 13, files({ "a.jpg" }), false },
        { "a gap", "&pages=3&file1=a.jpg&file3=c.jpg&", 13, files({ "a.jpg", "", "c.jpg" }), false },
        { "bad speed", "&book_speed=fast&pages=1&file1=a.jpg&", 13, files({ "a.jpg" }), true },
        { "zero speed", "&book_speed=0&pages=1&file1=a.jpg&", 13, files({ "a.jpg" }), true },
        { "speed above the range", "&book_speed=5000&pages=1&file1=a.jpg&", 100, files({ "a.jpg" }), false },
        { "path instead of a name", "&pages=2&file1=../../x.jpg&file2=b.jpg&", 13, files({ "", "b.jpg" }), true },
        { "no separators", "pages=2file1=a.jpg", 13, {}, true },
        { "pairs without values", "&&&=&pages&file1&", 13, {}, true },
        { "file key beyond the limit", "&pages=2000&file1001=a.jpg&", 13, {}, true },
    };
    for (const auto &c : cases) {
        const BookManifest manifest = BookManifestReader::parse(c.text);
        // The case name is streamed into each failure, so the broken row can be identified.
        EXPECT_EQ(manifest.bookSpeed, c.speed) << c.why;
        EXPECT_EQ(manifest.pageFiles, c.pages) << c.why;
        EXPECT_EQ(!manifest.problems.isEmpty(), c.problem) << c.why;
    }
}

TEST(BookManifest, MissingFileReadsAsEmpty)
{
    QTemporaryDir folder;
    // The temporary folder exists but holds no flash.txt, so the read fails and must report a
    // problem.
    const BookManifest manifest = BookManifestReader::readFile(folder.filePath("flash.txt"));
    EXPECT_TRUE(manifest.pageFiles.isEmpty());
    EXPECT_FALSE(manifest.problems.isEmpty());
}
