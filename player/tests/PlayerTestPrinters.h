#pragma once

#include "player/core/ContentsEntry.h"

#include <ostream>

// Readable failure messages for the player's value types.
inline void PrintTo(const ContentsEntry &entry, std::ostream *out)
{
    *out << '{' << entry.title.toStdString() << ", " << entry.page << '}';
}
