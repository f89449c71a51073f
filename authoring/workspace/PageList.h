#pragma once

#include <string>
#include <vector>

// One inner page: the file that holds it and its kind.
struct PageEntry {
    static constexpr char Picture = 'a';
    static constexpr char Movie = 'b';

    std::string path;
    char kind = Picture;
};

// The ordered inner pages between cover and back cover, held as two sequences of equal
// length (paths and kinds), as the project file stores them. Positions count from 1.
class PageList
{
public:
    static constexpr int MaxPages = 40;

    int count() const { return static_cast<int>(m_paths.size()); }
    bool isEmpty() const { return m_paths.empty(); }
    bool isFull() const { return count() >= MaxPages; }

    // The entry at position 1..count().
    PageEntry at(int position) const;

    // Inserts so that the entry stands at the given position (1..count()+1). False, and
    // nothing changed, when the position is out of range or the list is full.
    bool insertAt(int position, PageEntry entry);
    bool append(PageEntry entry) { return insertAt(count() + 1, std::move(entry)); }
    bool replaceAt(int position, PageEntry entry);
    bool removeAt(int position);
    void clear();

    const std::vector<std::string> &paths() const { return m_paths; }
    const std::string &kinds() const { return m_kinds; }

private:
    bool holds(int position) const { return position >= 1 && position <= count(); }

    std::vector<std::string> m_paths;
    std::string m_kinds;
};
