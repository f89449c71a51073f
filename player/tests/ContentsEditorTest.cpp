/*
 * Drives the contents editor widget with clicks and checks the fsCommand signals it emits.
 * commandsOf turns each recorded signal into a command-and-argument pair. Saving emits list_num
 * with the entry count and then info with the formatted list, in that order. Back and clear emit
 * their own commands, and a row without a title blocks saving and selects that row. The editor's
 * first entries come from the last record of the file named when it is built.
 */
#include "player/core/ContentsCodec.h"
#include "player/tests/PlayerTestPrinters.h"
#include "player/tests/TestPictures.h"
#include "player/view/ContentsEditorView.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Commands = QList<QPair<QString, QString>>;

// Only the first two arguments of each signal are kept, as strings.
Commands commandsOf(const QSignalSpy &spy)
{
    Commands commands;
    for (const QList<QVariant> &call : spy)
        commands.append({ call.at(0).toString(), call.at(1).toString() });
    return commands;
}

} // namespace

TEST(ContentsEditor, SavingSendsTheCountThenTheEscapedEntries)
{
    // Braces avoid the function-declaration reading that ContentsEditorView editor(QString())
    // would get.
    ContentsEditorView editor { QString() };
    const ContentsEntries entries
        = { { QString::fromUtf8("卷首语"), 1 }, { "Cities, people & places", 2 }, { "a=b | c:d", 12 } };
    editor.setEntries(entries);
    QSignalSpy spy(&editor, &ContentsEditorView::fsCommand);
    QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
    const Commands commands = commandsOf(spy);
    // Exactly two commands are expected: the count first, then the list.
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[0], qMakePair(QString("list_num"), QString("3")));
    EXPECT_EQ(commands[1].first, "info");
    const QString info = commands[1].second;
    EXPECT_EQ(info.count(u','), 2) << "one separator between entries, none inside titles";
    EXPECT_FALSE(info.contains(u'&'));
    EXPECT_FALSE(info.contains(u'='));
    // Parsing the sent text gives back the entries, so the commas, & and = in the titles were
    // escaped.
    EXPECT_EQ(ContentsCodec::parseInfo(info.toUtf8()), entries);
    // What the editor does with it: "," becomes "|||" in the manifest.
    EXPECT_EQ(ContentsCodec::parseManifestValue(info.toUtf8().replace(",", "|||")), entries);
}

TEST(ContentsEditor, NothingIsSentWhileAnEntryHasNoTitle)
{
    ContentsEditorView editor { QString() };
    QSignalSpy spy(&editor, &ContentsEditorView::fsCommand);
    QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
    // With no entries nothing is emitted and a problem text is set.
    EXPECT_EQ(spy.size(), 0);
    EXPECT_FALSE(editor.problem().isEmpty());

    editor.setEntries({ { "First", 1 }, { "  ", 2 } });
    QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
    EXPECT_EQ(spy.size(), 0);
    // The problem names row 2 counting from one. currentRow counts from zero, so 1 is the row with
    // the blank title.
    EXPECT_TRUE(editor.problem().contains("2"));
    EXPECT_EQ(editor.table()->currentRow(), 1);
}

TEST(ContentsEditor, BackAndClear)
{
    ContentsEditorView editor { QString() };
    editor.setEntries({ { "First", 1 } });
    QSignalSpy spy(&editor, &ContentsEditorView::fsCommand);
    QTest::mouseClick(editor.backButton(), Qt::LeftButton);
    EXPECT_EQ(commandsOf(spy), (Commands { { "back", "" } }));

    spy.clear();
    // Clearing takes two clicks: the first only asks, and the second emits none and empties the
    // table.
    QTest::mouseClick(editor.clearButton(), Qt::LeftButton);
    EXPECT_EQ(spy.size(), 0) << "the first click only asks for confirmation";
    EXPECT_EQ(editor.table()->rowCount(), 1);
    QTest::mouseClick(editor.clearButton(), Qt::LeftButton);
    EXPECT_EQ(commandsOf(spy), (Commands { { "none", "" } }));
    EXPECT_EQ(editor.table()->rowCount(), 0);
}

TEST(ContentsEditor, StartsFromTheLastRecordOfTheContentsList)
{
    QTemporaryDir folder;
    const QString records = folder.filePath("pagelist.txt");
    const ContentsEntries latest = { { QString::fromUtf8("目录, 新"), 3 }, { "B", 7 } };
    // Two records are written and the editor must take the second, whose first title contains a
    // comma.
    testpictures::writeBytes(records,
                             "1&listlist=Old:1&2&listlist=" + ContentsCodec::formatInfo(latest).toUtf8() + "&");
    ContentsEditorView editor(records);
    EXPECT_EQ(editor.entries(), latest);

    // A list written by the original platform, in its code page.
    testpictures::writeBytes(records, "1&listlist=\xB5\xDA\xD2\xBB\xD5\xC2:2&");
    // These bytes are not valid UTF-8, so they are read as GB18030.
    ContentsEditorView legacy(records);
    EXPECT_EQ(legacy.entries(), (ContentsEntries { { QString::fromUtf8("第一章"), 2 } }));

    // A missing file gives an empty list.
    EXPECT_TRUE(ContentsEditorView(folder.filePath("absent.txt")).entries().isEmpty());
}

TEST(ContentsEditor, RowsAreAddedMovedAndRemoved)
{
    ContentsEditorView editor { QString() };
    editor.setEntries({ { "A", 2 } });
    QTest::mouseClick(editor.addButton(), Qt::LeftButton);
    ASSERT_EQ(editor.table()->rowCount(), 2);
    // A new row takes the page after the last row's page: 2 + 1 = 3.
    EXPECT_EQ(editor.entries().last().page, 3);
    editor.table()->item(1, 0)->setText("B");
    editor.table()->setCurrentCell(1, 0);
    // The move-up button has no accessor, so it is found by its label.
    for (QPushButton *button : editor.findChildren<QPushButton *>()) {
        if (button->text() == QString::fromUtf8("上移"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // Moving row 1 up swaps the two rows.
    EXPECT_EQ(editor.entries(), (ContentsEntries { { "B", 3 }, { "A", 2 } }));
    editor.table()->setCurrentCell(0, 0);
    // Remove deletes the current row, which is row 0 after the move.
    QTest::mouseClick(editor.removeButton(), Qt::LeftButton);
    EXPECT_EQ(editor.entries(), (ContentsEntries { { "A", 2 } }));
}
