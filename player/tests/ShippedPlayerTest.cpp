/*
 * Checks the files installed next to the built program. Every player movie must parse as a scene
 * of its expected kind. The player program, copied into a fresh folder with a small magazine, must
 * start there from another working directory and exit cleanly.
 */
#include "player/core/SceneReader.h"
#include "player/tests/TestPictures.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The install folder comes from the QUIB_PROGRAM_DIR build definition.
const QDir programFolder(QStringLiteral(QUIB_PROGRAM_DIR));

} // namespace

TEST(ShippedPlayer, EveryPlayerMovieIsASceneOfItsKind)
{
    const struct {
        const char *file;
        SceneKind kind;
    } cases[] = {
        { "2.swf", SceneKind::Welcome },
        { "cover/preview.swf", SceneKind::Cover },
        { "cover/bottom.swf", SceneKind::BackCover },
        { "preview/preview.swf", SceneKind::Picture },
        { "swfpre/preview.swf", SceneKind::Movie },
        { "all/index.swf", SceneKind::Flipbook },
        { "build/index.swf", SceneKind::Flipbook },
        { "index/index.swf", SceneKind::ContentsEditor },
    };
    for (const auto &c : cases) {
        const SceneReadResult read = SceneReader::readFile(programFolder.filePath(c.file));
        ASSERT_TRUE(read.ok) << c.file << ": " << read.error.toStdString();
        EXPECT_EQ(read.scene.kind, c.kind) << c.file;
    }
}

TEST(ShippedPlayer, ThePlayerProgramPlaysTheMagazineOfItsOwnFolder)
{
    const QFileInfo player(programFolder.filePath("vrb/magzine.vrb"));
    ASSERT_TRUE(player.isFile());
    ASSERT_TRUE(player.isExecutable());

    // The folder a built magazine unpacks itself into.
    QTemporaryDir unpacked;
    const QDir folder(unpacked.path());
    // The player runs as a copy named temp1.exe, beside the flipbook scene copied as modal.swf.
    ASSERT_TRUE(QFile::copy(player.filePath(), folder.filePath("temp1.exe")));
    ASSERT_TRUE(QFile::copy(programFolder.filePath("build/index.swf"), folder.filePath("modal.swf")));
    ASSERT_TRUE(testpictures::writeBytes(folder.filePath("flash.txt"),
                                         "&book_speed=13&pages=3&file1=fengmian.jpg&file2=1.swf&file3=fengdi.jpg&"));
    for (const char *page : { "pic/fengmian.jpg", "pic/1.swf", "pic/fengdi.jpg", "bg.jpg" })
        ASSERT_TRUE(testpictures::writeSolid(folder.filePath(page), QSize(70, 52), Qt::darkCyan));
    // bg.mp3 holds plain text, so the music check finds no music.
    ASSERT_TRUE(testpictures::writeBytes(folder.filePath("bg.mp3"), "quib player filler\r\n"));
    ASSERT_TRUE(testpictures::writeSolid(folder.filePath("icon.ico"), QSize(32, 32), Qt::darkRed, "ICO"));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the player start without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QDir::tempPath()); // not the magazine's folder: the player finds it itself
    // Waits up to 60 seconds. Success is exit code 0 plus an "rss-kb=" line on standard output.
    process.start(folder.filePath("temp1.exe"), { "--report-startup" });
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().contains("rss-kb=")) << "the book showed its first spread";
}
