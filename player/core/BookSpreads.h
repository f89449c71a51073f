#pragma once

#include <QList>

// Which pages a book shows side by side. Pages are numbered 0 .. count-1: the cover first,
// the back cover last. With two pages side by side the cover stands alone on the right
// and the back cover alone on the left; when that would leave the back cover on the
// right, a blank page is put before it. With one page at a time every spread is a page.
class BookSpreads
{
public:
    static constexpr int kNoPage = -1; // nothing on that side
    static constexpr int kBlankPage = -2; // the blank page before the back cover

    BookSpreads() = default;
    BookSpreads(int pageCount, bool singlePage);

    int pageCount() const { return m_pageCount; }
    bool singlePage() const { return m_singlePage; }
    int spreadCount() const;

    // The page on each side of a spread. A single-page book uses the right side only.
    int leftPage(int spread) const;
    int rightPage(int spread) const;

    int spreadOfPage(int page) const;
    bool isCover(int page) const { return page == 0 && m_pageCount > 0; }
    bool isBackCover(int page) const { return page == m_pageCount - 1 && m_pageCount > 1; }

    // The pages of spread and of the radius spreads on each side, nearest first (the
    // spread itself, then +1, -1, +2, -2, ...), without blanks or duplicates.
    QList<int> pagesNear(int spread, int radius) const;

    // Pages on the left and on the right of a spread's two sides, for the paper edges.
    int pagesBefore(int spread) const;
    int pagesAfter(int spread) const;

private:
    int slotCount() const;
    int pageOfSlot(int slot) const;

    int m_pageCount = 0;
    bool m_singlePage = false;
};
