/*
 * Tests SceneReader, which turns a scene file's bytes plus its folder into a Scene: a kind plus
 * key=value settings. A scene must start with the "quib-scene 1" line. Scene::value returns a
 * setting, and Scene::filePath resolves a setting against the folder, falling back to a given name
 * when the key is absent. IsContainedRelativePath decides which names may be resolved at all.
 */
#include "player/core/SceneReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SceneReader, ReadsKindAndSettings)
{
    // Comment lines, blank lines, CRLF endings and spaces around the key are accepted. The value
    // splits only at the first '=', which is why the title keeps its "= 2".
    const SceneReadResult result = SceneReader::parse("quib-scene 1\n"
                                                      "# the whole magazine\n"
                                                      "kind = flipbook\r\n"
                                                      "\n"
                                                      "manifest=flash.txt\n"
                                                      "title=电子杂志 = 2\n",
                                                      "/magazine");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.scene.kind, SceneKind::Flipbook);
    EXPECT_EQ(result.scene.value("manifest"), "flash.txt");
    EXPECT_EQ(result.scene.value("title"), QString::fromUtf8("电子杂志 = 2"));
    EXPECT_EQ(result.scene.filePath("manifest", "x"), "/magazine/flash.txt");
    // A missing key uses the fallback, so "music" resolves to /magazine/bg.mp3.
    EXPECT_EQ(result.scene.filePath("music", "bg.mp3"), "/magazine/bg.mp3");
}

TEST(SceneReader, EveryKindNameIsRead)
{
    for (SceneKind kind : { SceneKind::Welcome, SceneKind::Cover, SceneKind::BackCover, SceneKind::Picture,
                            SceneKind::Movie, SceneKind::Flipbook, SceneKind::ContentsEditor }) {
        // A round trip through SceneKindName: each kind's name must read back as that kind.
        const QByteArray text = "quib-scene 1\nkind=" + SceneKindName(kind).toUtf8() + "\n";
        EXPECT_EQ(SceneReader::parse(text, "/").scene.kind, kind) << text.constData();
    }
}

TEST(SceneReader, UnknownKindIsReadButUnknown)
{
    // A leading UTF-8 byte order mark is accepted, and an unknown kind still parses with its raw
    // name kept.
    const SceneReadResult result = SceneReader::parse("\xEF\xBB\xBFquib-scene 1\nkind=hologram\n", "/");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.scene.kind, SceneKind::Unknown);
    EXPECT_EQ(result.scene.kindName, "hologram");
    // A scene with no kind line parses as Unknown.
    EXPECT_EQ(SceneReader::parse("quib-scene 1\n", "/").scene.kind, SceneKind::Unknown);
}

TEST(SceneReader, RefusesWhatIsNoScene)
{
    // The oversize case is kMaxSceneBytes + 1 newlines after the header, so it exceeds the limit
    // even without counting the header.
    const struct {
        QByteArray bytes;
        const char *why;
    } cases[] = {
        { "", "empty" },
        { "FWS\x08\x10\x00\x00\x00", "a real Flash movie" },
        { "quib-scene\nkind=cover\n", "no version" },
        { "quib-scene 2\nkind=cover\n", "a newer version" },
        { "quib-scenery 1\nkind=cover\n", "another keyword" },
        { QByteArray(SceneReader::kMaxSceneBytes + 1, '\n').prepend("quib-scene 1"), "too large" },
    };
    for (const auto &c : cases)
        EXPECT_FALSE(SceneReader::parse(c.bytes, "/").ok) << c.why;
}

TEST(SceneReader, MissingFileIsAnError)
{
    QTemporaryDir folder;
    // A missing file is reported as not ok with a non-empty message, rather than as an empty
    // scene.
    const SceneReadResult result = SceneReader::readFile(folder.filePath("absent.swf"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(SceneReader, FileNamesAreRelativeToTheScenesFolder)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath("cover"));
    QFile file(folder.filePath("cover/preview.swf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("quib-scene 1\nkind=cover\nsource=1.jpg\n");
    file.close();
    const SceneReadResult result = SceneReader::readFile(file.fileName());
    ASSERT_TRUE(result.ok);
    // Names resolve against the folder holding the scene file, not the working directory.
    EXPECT_EQ(result.scene.filePath("source", "x"), folder.filePath("cover/1.jpg"));
}

TEST(SceneReader, NamesLeavingTheFolderAreRefused)
{
    // Backslashes count as separators and "./" is allowed. A ".." that escapes the folder,
    // absolute paths, UNC paths, drive letters, names starting with ':' and an empty name are
    // refused.
    const struct {
        const char *name;
        bool contained;
    } cases[] = {
        { "1.jpg", true },          { "pic/1.jpg", true },       { "pic\\1.jpg", true },   { "./1.jpg", true },
        { "../1.jpg", false },      { "pic/../../x", false },    { "/etc/passwd", false }, { "\\\\server\\x", false },
        { "c:/temp/x.jpg", false }, { ":/resource.jpg", false }, { ":bg.mp3", false },     { "", false },
    };
    Scene scene;
    scene.folder = "/magazine";
    for (const auto &c : cases) {
        scene.values.insert("source", QString::fromUtf8(c.name));
        EXPECT_EQ(IsContainedRelativePath(QString::fromUtf8(c.name)), c.contained) << c.name;
        // For a refused name, filePath returns an empty string rather than the fallback.
        EXPECT_EQ(scene.filePath("source", "fallback").isEmpty(), !c.contained) << c.name;
    }
}
