/*
 * Checks a built program folder, named by QUIB_PROGRAM_DIR, against what it must ship. It covers
 * every Workspace folder, the default icon's header fields and whether the icon decodes, the
 * default picture sizes, and the required records and settings keys. readAll loads a whole file by
 * its Workspace name, and word16 and word32 decode little-endian fields at byte offsets.
 */
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/Workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Built during static initialisation, before any test runs.
const Workspace programFolder(QUIB_PROGRAM_DIR);

QByteArray readAll(const char *format)
{
    QFile file(QString::fromStdString(programFolder.path(format)));
    // A missing or unreadable file yields an empty array, so the content checks fail instead of
    // the test crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 word16(const QByteArray &bytes, int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 word32(const QByteArray &bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

} // namespace

TEST(ProgramFolder, HoldsEveryWorkspaceFolder)
{
    for (const char *folder : names::AllFolders)
        EXPECT_TRUE(QFileInfo(QString::fromStdString(programFolder.path(folder))).isDir()) << folder;
}

TEST(ProgramFolder, DefaultIconIsOne32x32x32Image)
{
    const QByteArray icon = readAll(names::DefaultIcon);
    // 4286 = 6 + 16 + 40 + 4096 + 128 for 32 x 32. The ASSERT stops the test before the offset
    // reads could run past a shorter array.
    ASSERT_EQ(icon.size(), 4286);
    EXPECT_EQ(word16(icon, 0), 0);
    EXPECT_EQ(word16(icon, 2), 1);          // icon
    EXPECT_EQ(word16(icon, 4), 1);          // one image
    EXPECT_EQ(quint8(icon[6]), 32);         // width
    EXPECT_EQ(quint8(icon[7]), 32);         // height
    EXPECT_EQ(word16(icon, 12), 32);        // bits per pixel
    // 4286 - 22 = 4264, everything after the header and directory.
    EXPECT_EQ(word32(icon, 14), 4286u - 22); // image bytes
    EXPECT_EQ(word32(icon, 18), 22u);       // image offset
    // The info header starts at offset 22, straight after the single directory entry.
    EXPECT_EQ(word32(icon, 22), 40u);       // BITMAPINFOHEADER
    EXPECT_EQ(word32(icon, 26), 32u);
    EXPECT_EQ(word32(icon, 30), 64u);       // height with the AND mask
    EXPECT_EQ(word16(icon, 36), 32);
    QImage decoded;
    // Qt's own ICO reader must also accept the file.
    ASSERT_TRUE(decoded.loadFromData(icon, "ICO"));
    EXPECT_EQ(decoded.size(), QSize(32, 32));
}

TEST(ProgramFolder, DefaultPicturesHaveTheirSizes)
{
    struct Case {
        const char *file;
        QSize size;
    } cases[] = {
        {names::DefaultCover, {350, 525}},
        {names::DefaultBackCover, {350, 525}},
        {names::DefaultPage, {350, 525}},
    };
    for (const auto &c : cases) {
        QImage image;
        ASSERT_TRUE(image.loadFromData(readAll(c.file), "JPG")) << c.file;
        EXPECT_EQ(image.size(), c.size) << c.file;
    }
    // The background's size is not pinned; it only has to decode as JPEG.
    QImage background;
    EXPECT_TRUE(background.loadFromData(readAll(names::DefaultBackground), "JPG"));
}

TEST(ProgramFolder, ShippedRecordsAndSettings)
{
    EXPECT_FALSE(readAll(names::Filler).isEmpty());
    EXPECT_TRUE(readAll(names::InstalledVersion).startsWith("1.00"));

    QSettings ini(QString::fromStdString(programFolder.path(names::ShippedSettings)), QSettings::IniFormat);
    for (const char *key : {"update/url", "update/publisherKey", "update/retryDelayMs", "update/maxBytes",
                            "update/log", "upload/host", "upload/port", "upload/user", "upload/password",
                            "web/forum", "web/materials", "web/home"})
        EXPECT_TRUE(ini.contains(key)) << key;
    EXPECT_TRUE(ini.value("update/url").toString().startsWith("https://"));
    EXPECT_TRUE(ini.value("update/url").toString().endsWith("/update/quibupdate.inf"));
    EXPECT_EQ(ini.value("update/retryDelayMs").toInt(), 300000);
    EXPECT_EQ(ini.value("upload/port").toInt(), 21);
    // The shipped password value must be empty.
    EXPECT_TRUE(ini.value("upload/password").toString().isEmpty()) << "secrets are never shipped";
    EXPECT_TRUE(ini.value("web/forum").toString().endsWith("?f=3"));
}
