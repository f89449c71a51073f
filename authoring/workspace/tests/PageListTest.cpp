/*
 * Tests PageList, which keeps page paths and kinds as two sequences of equal length with 1-based
 * positions and room for at most MaxPages entries. Positions out of range, and appends or inserts
 * into a full list, return false and leave the list as it was.
 */
#include "authoring/workspace/PageList.h"

#include <gtest/gtest.h>

namespace {

// Joins the paths of positions 1 to count(), so one-letter paths read as the order.
std::string order(const PageList &list)
{
    std::string text;
    for (int i = 1; i <= list.count(); ++i)
        text += list.at(i).path;
    return text;
}

} // namespace

TEST(PageList, InsertPlacesEntryAtPosition)
{
    PageList list;
    EXPECT_TRUE(list.insertAt(1, {"C", PageEntry::Picture}));
    EXPECT_TRUE(list.insertAt(1, {"A", PageEntry::Picture}));
    EXPECT_TRUE(list.insertAt(2, {"B", PageEntry::Movie}));
    EXPECT_TRUE(list.append({"D", PageEntry::Picture}));
    EXPECT_EQ(order(list), "ABCD");
    EXPECT_EQ(list.kinds(), "abaa");
    // Position 0 is refused. Inserting at 1 into the empty list shows that count()+1 is allowed,
    // but with four entries position 6 lies beyond it.
    EXPECT_FALSE(list.insertAt(0, {"X", PageEntry::Picture}));
    EXPECT_FALSE(list.insertAt(6, {"X", PageEntry::Picture}));
    EXPECT_EQ(order(list), "ABCD");
}

TEST(PageList, ReplaceAndRemoveKeepBothSequencesEqual)
{
    PageList list;
    for (const char *p : {"A", "B", "C"})
        list.append({p, PageEntry::Picture});
    EXPECT_TRUE(list.replaceAt(2, {"M", PageEntry::Movie}));
    EXPECT_TRUE(list.removeAt(1));
    // After one removal only two entries remain, so position 3 is out of range.
    EXPECT_FALSE(list.removeAt(3));
    EXPECT_FALSE(list.replaceAt(0, {"X", PageEntry::Picture}));
    EXPECT_EQ(order(list), "MC");
    EXPECT_EQ(list.kinds(), "ba");
    EXPECT_EQ(list.paths().size(), list.kinds().size());
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(list.kinds().empty());
}

TEST(PageList, NeverHoldsMoreThanForty)
{
    PageList list;
    for (int i = 0; i < PageList::MaxPages; ++i)
        ASSERT_TRUE(list.append({std::to_string(i), PageEntry::Picture}));
    EXPECT_TRUE(list.isFull());
    EXPECT_FALSE(list.append({"41", PageEntry::Picture}));
    EXPECT_FALSE(list.insertAt(1, {"41", PageEntry::Picture}));
    EXPECT_EQ(list.count(), 40);
    EXPECT_EQ(list.kinds().size(), 40u);
}
