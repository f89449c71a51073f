/*
 * Maps page numbers to spreads. In the two-page layout pages are laid into slots (cover, inner
 * pages, an optional blank, back cover), and a spread's sides are looked up through pageOfSlot. In
 * the one-page layout each page is its own spread on the right. spreadOfPage inverts this mapping,
 * pagesNear gathers pages for nearby spreads, and pagesBefore and pagesAfter count slots on each
 * side.
 */
#include "player/core/BookSpreads.h"

#include <algorithm>

BookSpreads::BookSpreads(int pageCount, bool singlePage)
    : m_pageCount(std::max(0, pageCount))
    , m_singlePage(singlePage)
{ }

// Double pages: slot 0 is the cover, slots 1..N the inner pages, then a blank when N is
// odd, then the back cover. Spread s shows slots 2s-1 and 2s.
int BookSpreads::slotCount() const
{
    if (m_pageCount <= 1)
        return m_pageCount;
    const int inner = m_pageCount - 2;
    // The blank is added when the inner count is odd: 5 pages have 3 inner pages and 6 slots,
    // while 4 pages have 4 slots.
    return m_pageCount + (inner % 2);
}

int BookSpreads::pageOfSlot(int slot) const
{
    const int total = slotCount();
    if (slot < 0 || slot >= total)
        return kNoPage;
    if (m_pageCount > 1 && slot == total - 1)
        return m_pageCount - 1;
    // With 5 pages, slot 4 passes this test and is the blank, while slot 5 was returned above as
    // the back cover.
    if (slot >= m_pageCount - 1 && m_pageCount > 1)
        return kBlankPage;
    return slot;
}

int BookSpreads::spreadCount() const
{
    if (m_singlePage || m_pageCount <= 1)
        return m_pageCount;
    // Spread 0 holds slot 0 alone, so 6 slots give 4 spreads; the last one shows the back cover on
    // the left and nothing on the right.
    return slotCount() / 2 + 1;
}

int BookSpreads::leftPage(int spread) const
{
    if (m_singlePage || spread < 1 || spread >= spreadCount())
        return kNoPage;
    return pageOfSlot(2 * spread - 1);
}

int BookSpreads::rightPage(int spread) const
{
    if (spread < 0 || spread >= spreadCount())
        return kNoPage;
    return m_singlePage ? spread : pageOfSlot(2 * spread);
}

int BookSpreads::spreadOfPage(int page) const
{
    if (m_pageCount == 0)
        return 0;
    page = std::clamp(page, 0, m_pageCount - 1);
    if (m_singlePage)
        return page;
    // The back cover goes through the last slot so that a blank before it is skipped: with 5
    // pages, page 4 is slot 5 and therefore spread 3.
    const int slot = (page == m_pageCount - 1 && page > 0) ? slotCount() - 1 : page;
    return (slot + 1) / 2;
}

QList<int> BookSpreads::pagesNear(int spread, int radius) const
{
    QList<int> pages;
    auto add = [&](int candidate) {
        if (candidate < 0 || candidate >= spreadCount())
            return;
        for (int page : { leftPage(candidate), rightPage(candidate) }) {
            if (page >= 0 && !pages.contains(page))
                pages.append(page);
        }
    };
    add(spread);
    for (int step = 1; step <= radius; ++step) {
        add(spread + step);
        add(spread - step);
    }
    return pages;
}

int BookSpreads::pagesBefore(int spread) const
{
    if (m_singlePage)
        return 0;
    // Counts slots rather than pages, so a blank slot is included; spread s has 2s-1 slots before
    // its left side, and spread 0 has none.
    return std::max(0, 2 * spread - 1);
}

int BookSpreads::pagesAfter(int spread) const
{
    if (m_singlePage)
        return std::max(0, m_pageCount - 1 - spread);
    // With 6 slots, spread 0 has 5 after it and the last spread's -1 is clamped to 0.
    return std::max(0, slotCount() - 1 - 2 * spread);
}
