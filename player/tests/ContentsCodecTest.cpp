/*
 * Checks the text form of a contents list: entries of title and page joined by commas, and the
 * manifest form that uses ||| instead. Titles are escaped so that no separator used by the record
 * file or the manifest can appear inside them. parseInfo and parseManifestValue must return
 * exactly what formatInfo was given, within limits on entry count, title length and page numbers.
 * LegacyText and ContentsRecord cover how a saved file is read back, taking its last record and
 * accepting an older encoding.
 */
#include "player/core/ContentsCodec.h"
#include "player/core/ContentsRecord.h"
#include "player/core/LegacyText.h"
#include "player/tests/PlayerTestPrinters.h"

#include <gtest/gtest.h>

TEST(ContentsCodec, TitlesSurviveTheRoundTripThroughEveryForm)
{
    // The titles hold every separator in play: comma, &, =, |, the manifest's |||, colon and
    // newline. They also hold a literal %41 that must not be read as an escape, and characters
    // outside the BMP.
    const ContentsEntries entries = {
        { QString::fromUtf8("卷首语"), 1 },
        { "A, B & C = D", 2 },
        { "50% off | |||: sale", 3 },
        { "line\nbreak\ttab", 12 },
        { QString::fromUtf8("mixed 中文, and 😀 emoji"), 40 },
        { "%41 is not an escape of ours", 9999 },
    };
    const QString info = ContentsCodec::formatInfo(entries);
    for (QChar forbidden : { QChar(u'&'), QChar(u'='), QChar(u'|'), QChar(u'\n') })
        EXPECT_FALSE(info.contains(forbidden)) << info.toStdString();
    // Commas only separate entries, so six entries give five commas.
    EXPECT_EQ(info.count(u','), entries.size() - 1);

    EXPECT_EQ(ContentsCodec::parseInfo(info.toUtf8()), entries);
    // What the editor puts in the manifest: every "," turned into "|||".
    const QByteArray manifestValue = info.toUtf8().replace(",", "|||");
    EXPECT_EQ(ContentsCodec::parseManifestValue(manifestValue), entries);
}

TEST(ContentsCodec, EntryFormIsReadable)
{
    EXPECT_EQ(ContentsCodec::formatEntry({ QString::fromUtf8("卷首语"), 3 }), QString::fromUtf8("卷首语:3"));
    // A colon inside a title is escaped as %3A, so the last colon still marks the page.
    EXPECT_EQ(ContentsCodec::formatEntry({ "a:b", 1 }), "a%3Ab:1");
    EXPECT_EQ(ContentsCodec::formatInfo({}), "");
}

TEST(ContentsCodec, EntriesWithoutUsablePageNumbersAreKeptUnlinked)
{
    // Page 0 means unlinked. A missing, non-numeric, negative, zero or too-large number leaves the
    // whole text as the title: 9999 is accepted elsewhere but 12345 is not. Spaces around the
    // number are trimmed, the last colon splits title from page, and a malformed escape stays as
    // written.
    const struct {
        QByteArray text;
        ContentsEntry entry;
    } cases[] = {
        { "Intro", { "Intro", 0 } },
        { "Intro:", { "Intro:", 0 } },
        { "Intro:x", { "Intro:x", 0 } },
        { "Intro:-2", { "Intro:-2", 0 } },
        { "Intro:0", { "Intro:0", 0 } },
        { "Intro:12345", { "Intro:12345", 0 } },
        { "Intro: 7 ", { "Intro", 7 } },
        { "a:b:5", { "a:b", 5 } },
        { "bad %zz escape:2", { "bad %zz escape", 2 } },
    };
    for (const auto &c : cases) {
        const ContentsEntries entries = ContentsCodec::parseInfo(c.text);
        ASSERT_EQ(entries.size(), 1) << c.text.constData();
        EXPECT_EQ(entries.first(), c.entry) << c.text.constData();
    }
}

TEST(ContentsCodec, EmptyEntriesAreSkippedAndTheCountIsLimited)
{
    // Empty and blank pieces between commas are dropped, leaving a:1 and b:2.
    EXPECT_EQ(ContentsCodec::parseInfo(",,a:1,, ,b:2,").size(), 2);
    EXPECT_TRUE(ContentsCodec::parseInfo("").isEmpty());
    QByteArray many;
    for (int i = 0; i < ContentsCodec::kMaxEntries + 10; ++i)
        many += "t:1,";
    // Entries past kMaxEntries are ignored.
    EXPECT_EQ(ContentsCodec::parseInfo(many).size(), ContentsCodec::kMaxEntries);
}

TEST(ContentsCodec, LongTitlesAreCutWithoutSplittingACharacter)
{
    // The emoji takes two UTF-16 units, so the title is kMaxTitleCharacters + 1 units long.
    // Cutting at the limit would split the pair, so the emoji is dropped whole.
    const QString title = QString(ContentsCodec::kMaxTitleCharacters - 1, u'x') + QString::fromUtf8("😀");
    const QString escaped = ContentsCodec::escapeTitle(title);
    EXPECT_EQ(escaped, QString(ContentsCodec::kMaxTitleCharacters - 1, u'x'));
}

TEST(LegacyText, Utf8WhenValidOtherwiseGB18030)
{
    // Bytes that form valid UTF-8 are decoded as UTF-8; any others are read as GB18030.
    EXPECT_EQ(LegacyText::decode("plain"), "plain");
    EXPECT_EQ(LegacyText::decode("\xE7\x9B\xAE\xE5\xBD\x95"), QString::fromUtf8("目录"));
    EXPECT_EQ(LegacyText::decode("\xB5\xDA\xD2\xBB\xD5\xC2"), QString::fromUtf8("第一章"));
    // Four-byte GB18030 sequence (U+20AC, the euro sign, is 0xA2E3; U+00E9 is 0x8130 0x8731... use the euro).
    EXPECT_EQ(LegacyText::decode("\xA2\xE3"), QString::fromUtf8("€"));
}

TEST(ContentsRecord, TheLastRecordIsCurrent)
{
    // A file is a run of count&listlist=info& records, and the info of the last one is returned.
    // An unterminated last record is still read and an empty info gives an empty value. Text with
    // no count-led record gives nullopt.
    const struct {
        QByteArray file;
        std::optional<QByteArray> info;
    } cases[] = {
        { "2&listlist=a:1,b:2&", QByteArray("a:1,b:2") },
        { "2&listlist=a:1,b:2&3&listlist=x:1,y:2,z:3&", QByteArray("x:1,y:2,z:3") },
        { "1&listlist=a:1&1&listlist=a:1&1&listlist=a:1&", QByteArray("a:1") },
        { "3&listlist=truncated:1", QByteArray("truncated:1") },
        { "1&listlist=&", QByteArray("") },
        { "", std::nullopt },
        { "listlist=no count before", std::nullopt },
        { "garbage", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContentsRecord::lastInfo(c.file), c.info) << c.file.constData();
}
