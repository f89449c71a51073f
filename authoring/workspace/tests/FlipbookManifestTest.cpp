/*
 * Checks the preview and build manifest texts against exact strings, and checks that a shorter
 * manifest fully replaces a longer one. In every case the page count is the pages plus two: file1
 * is the cover and the last file is the back cover. A contents field is added only when
 * contentsFlag is 1. A preview names each page by its position with .jpg for pictures and .swf for
 * movies, while a build names every page .swf.
 */
#include "authoring/workspace/FlipbookManifest.h"
#include "authoring/workspace/PageList.h"
#include "authoring/workspace/ProjectState.h"
#include "authoring/workspace/tests/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Makes one entry per character of kinds and uses the character as the entry's kind;
// PageListTest's kinds() strings show that 'a' is a picture and 'b' a movie.
PageList pagesOfKinds(const std::string &kinds)
{
    PageList pages;
    for (const char kind : kinds)
        pages.append({ "/pages/" + std::to_string(pages.count() + 1), kind });
    return pages;
}

ProjectState withContents(int flag, const std::string &text)
{
    ProjectState state;
    state.contentsFlag = flag;
    state.contentsText = text;
    return state;
}

} // namespace

TEST(FlipbookManifest, Texts)
{
    struct Case {
        const char *name;
        bool build;
        std::string kinds;
        ProjectState state;
        const char *expected;
    } cases[] = {
        { "empty preview", false, "", ProjectState {},
          "&book_speed=13&pages=3&file1=fengmian.jpg&file2=1.jpg&file3=fengdi.jpg&" },
        { "preview picture then movie", false, "ab", ProjectState {},
          "&book_speed=13&pages=4&file1=fengmian.jpg&file2=1.jpg&file3=2.swf&file4=fengdi.jpg&" },
        { "preview with contents", false, "a", withContents(1, "a|||b"),
          "&book_speed=13&pages=3&file1=fengmian.jpg&file2=1.jpg&file3=fengdi.jpg&contents=a|||b&" },
        { "contents text without the flag", false, "a", withContents(0, "a|||b"),
          "&book_speed=13&pages=3&file1=fengmian.jpg&file2=1.jpg&file3=fengdi.jpg&" },
        { "build of three mixed pages", true, "aba", ProjectState {},
          "&book_speed=13&pages=5&file1=fengmian.jpg&file2=1.swf&file3=2.swf&file4=3.swf&file5=fengdi.jpg&" },
        { "empty build", true, "", ProjectState {}, "&book_speed=13&pages=2&file1=fengmian.jpg&file2=fengdi.jpg&" },
        { "build with contents", true, "b", withContents(1, "目录|||二"),
          "&book_speed=13&pages=3&file1=fengmian.jpg&file2=1.swf&file3=fengdi.jpg&contents=目录|||二&" },
    };
    for (const Case &c : cases) {
        const PageList pages = pagesOfKinds(c.kinds);
        const std::string text
            = c.build ? FlipbookManifest::buildText(pages, c.state) : FlipbookManifest::previewText(pages, c.state);
        // The case name is streamed so that a failure shows which case broke.
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(FlipbookManifest, FortyPagesCountToFortyTwo)
{
    const PageList pages = pagesOfKinds(std::string(40, 'a'));
    const std::string text = FlipbookManifest::buildText(pages, ProjectState {});
    // rfind at position 0 works as a starts-with check. The 40 pages plus the cover and back cover
    // give pages=42.
    EXPECT_EQ(text.rfind("&book_speed=13&pages=42&", 0), 0u);
    // Page 40 is file41 because file1 is the cover, and the back cover follows as file42.
    EXPECT_NE(text.find("&file41=40.swf&file42=fengdi.jpg&"), std::string::npos);
}

class ManifestFile : public SessionFixture
{
};

TEST_F(ManifestFile, ShorterTextReplacesLongerCompletely)
{
    const std::string path = at(names::PreviewManifest);
    FlipbookManifest::writeFile(path, std::string(5000, 'x'));
    // Writing must truncate the file: after the 5000 characters, the 15-character text must read
    // back alone.
    FlipbookManifest::writeFile(path, "&book_speed=13&");
    EXPECT_EQ(read(path), "&book_speed=13&");
}
