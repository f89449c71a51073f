/*
 * Checks QtFileFilter on label|patterns|| filters: the label text before its bracket gains the
 * patterns, space-separated, in brackets, pairs join with ;;, and empty stays empty.
 */
#include "authoring/app/FileFilter.h"

#include <gtest/gtest.h>

TEST(FileFilter, DialogFiltersBecomeQtFilters)
{
    struct Case {
        const char *in;
        const char *out;
    } cases[] = {
        {"封面文件(*.jpg)|*.jpg||", "封面文件 (*.jpg)"},
        {"素材文件(*.jpg,*.swf)|*.jpg;*.swf||", "素材文件 (*.jpg *.swf)"},
        {"ICONS (*.ico)|*.ico||", "ICONS (*.ico)"},
        {"A|*.a|B|*.b||", "A (*.a);;B (*.b)"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QtFileFilter(c.in), c.out) << c.in;
}
