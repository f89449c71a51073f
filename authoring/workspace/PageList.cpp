/*
 * Keeps the paths and kinds sequences in step: every change touches both at the same index, and
 * position p maps to index p-1.
 */
#include "authoring/workspace/PageList.h"

#include <stdexcept>

PageEntry PageList::at(int position) const
{
    // Throws instead of returning false, unlike the mutators below.
    if (!holds(position))
        throw std::out_of_range("PageList position");
    const auto index = static_cast<std::size_t>(position - 1);
    return {m_paths[index], m_kinds[index]};
}

bool PageList::insertAt(int position, PageEntry entry)
{
    // Position count()+1 appends, so with 3 pages positions 1 to 4 are accepted. At 40 pages every
    // position is refused.
    if (isFull() || position < 1 || position > count() + 1)
        return false;
    const auto index = static_cast<std::ptrdiff_t>(position - 1);
    // The entry was taken by value, so its path can be moved in.
    m_paths.insert(m_paths.begin() + index, std::move(entry.path));
    m_kinds.insert(m_kinds.begin() + index, entry.kind);
    return true;
}

bool PageList::replaceAt(int position, PageEntry entry)
{
    if (!holds(position))
        return false;
    const auto index = static_cast<std::size_t>(position - 1);
    m_paths[index] = std::move(entry.path);
    m_kinds[index] = entry.kind;
    return true;
}

bool PageList::removeAt(int position)
{
    if (!holds(position))
        return false;
    const auto index = static_cast<std::ptrdiff_t>(position - 1);
    m_paths.erase(m_paths.begin() + index);
    m_kinds.erase(m_kinds.begin() + index);
    return true;
}

void PageList::clear()
{
    m_paths.clear();
    m_kinds.clear();
}
