#pragma once

#include <QList>
#include <QString>

// One line of a magazine's table of contents: a title and the inner page it leads to
// (inner pages count from 1, the cover has no number). page 0 marks an entry without a
// readable page number, shown but not linked.
struct ContentsEntry {
    QString title;
    int page = 0;

    bool operator==(const ContentsEntry &other) const = default;
};

using ContentsEntries = QList<ContentsEntry>;
