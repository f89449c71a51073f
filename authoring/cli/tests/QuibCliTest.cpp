/*
 * Runs the built quib-cli as a child process from a throwaway program folder. TMPDIR and
 * XDG_RUNTIME_DIR point into a private temporary folder, so any leftover files can be detected.
 * The tests build a magazine, inspect it with info, run it and check what a recording player saw,
 * and stop a running magazine with SIGTERM. They also save a project and build from it, unpack a
 * magazine, and check the reason and exit status of bad requests. The user's pictures, music and
 * icon are files placed outside the program folder.
 */
#include "authoring/packaging/EmbeddedIcon.h"
#include "authoring/packaging/tests/TestExecutables.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PrivateTempFolder.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Build-time macro naming the folder that holds quib, quib-cli, tool and the shipped skin, icon
// and version files.
const std::string kBuilt = QUIB_PROGRAM_DIR;
// A 256 MiB cap for readSmallFile, well above the size of the built programs.
constexpr std::size_t kReadLimit = 256u << 20;

struct CliRun {
    // Stays -1 when the process did not exit normally, for example when it crashed or was killed.
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string read(const std::string &path)
{
    // A missing file reads as "<missing>", so comparisons fail with a readable value instead of an
    // empty optional.
    return platform::readSmallFile(path, kReadLimit).value_or("<missing>");
}

std::vector<std::string> entries(const std::string &folder)
{
    // Sorted, so comparisons with expected lists do not depend on the order the folder listing
    // returns.
    auto names = platform::folderEntries(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::size_t> occurrences(const std::string &bytes, const std::string &pattern)
{
    std::vector<std::size_t> found;
    // Searching again from at + 1 also counts overlapping matches: "aa" in "aaa" is found at 0 and
    // at 1.
    for (auto at = bytes.find(pattern); at != std::string::npos; at = bytes.find(pattern, at + 1))
        found.push_back(at);
    return found;
}

} // namespace

// A program folder of its own: a copy of quib-cli (which finds its program folder from its
// own file), links to the built quib and tool, the shipped defaults, a player movie, and a
// player that is a small script recording where it ran and copying its folder aside.
class QuibCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto made = platform::PrivateTempFolder::create("quib-cli-test-");
        ASSERT_TRUE(made);
        temp.emplace(std::move(*made));
        program = temp->path() + "/program folder";
        tmp = temp->path() + "/tmp";
        record = temp->path() + "/record.txt";
        snapshot = temp->path() + "/snapshot";
        for (const char *folder : { "", "/skin", "/ico", "/vrb", "/build" })
            ASSERT_TRUE(platform::makeFolders(program + folder));
        ASSERT_TRUE(platform::makeFolders(tmp));
        runtime = temp->path() + "/runtime";
        // XDG_RUNTIME_DIR must be a folder owned by the user with mode 0700. It is created
        // directly with that mode rather than through makeFolders.
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        ASSERT_TRUE(platform::copyFile(kBuilt + "/quib-cli", program + "/quib-cli"));
        ASSERT_EQ(::symlink((kBuilt + "/quib").c_str(), (program + "/quib").c_str()), 0);
        ASSERT_EQ(::symlink((kBuilt + "/tool").c_str(), (program + "/tool").c_str()), 0);
        for (const char *file : { "/skin/fengmian.jpg", "/skin/fengdi.jpg", "/skin/page.jpg", "/skin/bg.jpg",
                                  "/ico/1.ico", "/vrb/ver.txt" })
            ASSERT_TRUE(platform::copyFile(kBuilt + file, program + file)) << file;
        put(program + "/build/index.swf", "quib-scene 1\nkind=flipbook\n");
        // The default player records its folder and its process id, then exits.
        usePlayer("");

        cover = outside("cover.jpg", read(kBuilt + "/skin/fengmian.jpg"));
        back = outside("back.jpg", read(kBuilt + "/skin/fengdi.jpg"));
        picture = outside("page one.jpg", read(kBuilt + "/skin/page.jpg"));
        movie = outside("page two.swf", "FWS movie bytes");
        music = outside("music.mp3", "MUSIC BYTES");
        // One 32x32 image, so the icon file has a 6-byte header and a single 16-byte directory
        // entry before the image data.
        chosenIcon = testexe::iconFile({ testexe::iconImage(32, 32, 32, '\x77') });
        icon = outside("mine.ico", chosenIcon);
    }

    static void put(const std::string &path, const std::string &bytes)
    {
        // A fatal assertion here returns only from this helper, not from the test that called it.
        ASSERT_TRUE(platform::makeFolders(platform::parentFolder(path)));
        ASSERT_TRUE(platform::writeFileAtomically(path, bytes)) << path;
    }

    std::string outside(const std::string &name, const std::string &bytes)
    {
        put(temp->path() + "/" + name, bytes);
        return temp->path() + "/" + name;
    }

    void usePlayer(const std::string &tail)
    {
        const std::string player = program + "/vrb/magzine.vrb";
        // The script prints $here and its own process id $$. The tests read record's first line as
        // the folder the player ran in and its second line as that process id. The tail runs last.
        put(player, testexe::recordingPlayer("echo \"$here\"; echo \"$$\"", record, snapshot, tail));
        ASSERT_TRUE(platform::makeExecutable(player));
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", QString::fromStdString(tmp));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        // Lets the Qt programs run without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return environment;
    }

    CliRun cli(const std::vector<std::string> &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        QStringList list;
        for (const auto &argument : arguments)
            list << QString::fromStdString(argument);
        process.start(QString::fromStdString(program + "/quib-cli"), list);
        // Waits up to two minutes. On a timeout it marks a failure but still collects whatever
        // output exists.
        EXPECT_TRUE(process.waitForFinished(120000));
        return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                 process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString() };
    }

    CliRun buildMagazine(const std::string &path)
    {
        // Uses every build option: a picture page and a movie page, music, and the chosen icon.
        return cli({ "build", "--cover", cover, "--back", back, "--page", picture, "--page", movie, "--music", music,
                     "--icon", icon, "-o", path });
    }

    std::optional<platform::PrivateTempFolder> temp;
    std::string program, tmp, runtime, record, snapshot;
    std::string cover, back, picture, movie, music, icon, chosenIcon;
};

TEST_F(QuibCliTest, QuibCarriesItsIconBlockOnceInsideTheExecutable)
{
    const std::string quib = read(kBuilt + "/quib");
    const auto found = occurrences(quib, EmbeddedIcon::tag());
    // The tag must occur exactly once, so the build can find the icon block without ambiguity. The
    // block starts on a 4-byte boundary and holds the default image after its header.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0] % 4, 0u);
    EXPECT_EQ(quib.substr(found[0] + EmbeddedIcon::HeaderSize, EmbeddedIcon::ImageSize), EmbeddedIcon::image());
}

TEST_F(QuibCliTest, BuiltMagazinePlaysFromAPrivateFolderWithTheChosenIcon)
{
    const std::string book = temp->path() + "/out folder/my book.run";
    ASSERT_TRUE(platform::makeFolders(platform::parentFolder(book)));
    const CliRun built = buildMagazine(book);
    ASSERT_EQ(built.exitCode, 0) << built.err;
    // A leftover entry in tmp would mean the build's workspace was not removed.
    EXPECT_TRUE(entries(tmp).empty()) << "quib-cli removed its Workspace";

    const std::string quib = read(kBuilt + "/quib");
    const std::string magazine = read(book);
    const CliRun info = cli({ "info", book });
    ASSERT_EQ(info.exitCode, 0) << info.err;
    // The music "MUSIC BYTES" is 11 bytes long, so the tail member is the last 11 bytes of the
    // magazine.
    for (const std::string &part :
         { std::string("{\"type\": \"magazine\", \"authoringLength\": ") + std::to_string(quib.size()) + ", ",
           "\"playerLength\": " + std::to_string(read(program + "/vrb/magzine.vrb").size()) + ", ",
           std::string("\"pageCount\": 2, \"musicFlag\": 1, "), std::string("\"name\": \"page 2\""),
           std::string("\"name\": \"player movie\""), std::string("\"name\": \"back cover\""),
           "{\"name\": \"tail\", \"offset\": " + std::to_string(magazine.size() - 11) + ", \"length\": 11}]}\n" })
        EXPECT_NE(info.out.find(part), std::string::npos) << part << "\n" << info.out;

    // The copy of quib differs from it only in the marker record and the icon image.
    const std::size_t image = occurrences(quib, EmbeddedIcon::tag())[0] + EmbeddedIcon::HeaderSize;
    // substr(22) skips the ICO header and the one directory entry, leaving the image bytes that
    // replace the default image.
    EXPECT_EQ(magazine.substr(image, EmbeddedIcon::ImageSize), chosenIcon.substr(22));
    // Counts differing bytes only inside quib's length and outside the icon image. At least one
    // byte must change, and more than eight would mean more than the marker record was altered.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < quib.size(); ++i)
        differing += (i < image || i >= image + EmbeddedIcon::ImageSize) && quib[i] != magazine[i];
    EXPECT_GE(differing, 1u);
    EXPECT_LE(differing, 8u);

    QProcess run;
    run.setProcessEnvironment(environment());
    // The magazine runs with no arguments, as a user would start it.
    run.start(QString::fromStdString(book), {});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    const std::string recorded = read(record);
    const std::string folder = recorded.substr(0, recorded.find('\n'));
    // The player must have run in a folder named "temp", two levels below TMPDIR.
    EXPECT_EQ(platform::parentFolder(platform::parentFolder(folder)), tmp);
    EXPECT_EQ(platform::fileName(folder), "temp");
    EXPECT_EQ(read(snapshot + "/pic/2.swf"), "FWS movie bytes");
    // Page 1 was a JPEG but is stored as 1.swf. Its first two bytes must be the JPEG
    // start-of-image marker.
    EXPECT_EQ(read(snapshot + "/pic/1.swf").substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(read(snapshot + "/bg.mp3"), "MUSIC BYTES");
    EXPECT_EQ(read(snapshot + "/icon.ico"), chosenIcon);
    // Four entries: the cover, the two pages and the back cover.
    EXPECT_EQ(read(snapshot + "/flash.txt"),
              "&book_speed=13&pages=4&file1=fengmian.jpg&file2=1.swf&file3=2.swf&file4=fengdi.jpg&");
    EXPECT_TRUE(entries(tmp).empty()) << "the magazine removed its folder: " << ::testing::PrintToString(entries(tmp));

    // A built magazine cannot be the editor program of another build.
    ASSERT_TRUE(platform::deleteFile(program + "/quib"));
    // quib is now a link to the built magazine. The build must refuse it with status 1 and write
    // no output file.
    ASSERT_EQ(::symlink(book.c_str(), (program + "/quib").c_str()), 0);
    const CliRun again = buildMagazine(temp->path() + "/again.run");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("杂志制作出现异常"), std::string::npos) << again.err;
    EXPECT_FALSE(platform::fileExists(temp->path() + "/again.run"));
}

TEST_F(QuibCliTest, TerminatedMagazineStopsItsPlayerAndRemovesItsFolder)
{
    // exec replaces the shell with sleep under the same process id, so the id in record is the
    // process that keeps running.
    usePlayer("exec sleep 60");
    const std::string book = temp->path() + "/book.run";
    ASSERT_EQ(buildMagazine(book).exitCode, 0);

    QProcess run;
    run.setProcessEnvironment(environment());
    run.start(QString::fromStdString(book), {});
    ASSERT_TRUE(run.waitForStarted(10000));
    // Polls up to 600 times at 50 ms intervals, about 30 seconds in all, for the player to start
    // and write record.
    for (int i = 0; i < 600 && !platform::fileExists(record); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(platform::fileExists(record));
    // QProcess::terminate sends SIGTERM.
    run.terminate();
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    // A normal exit with 128 + SIGTERM means the magazine caught the signal, cleaned up and exited
    // on its own rather than being killed by the signal.
    EXPECT_EQ(run.exitCode(), 128 + SIGTERM);

    const std::string recorded = read(record);
    const pid_t player = static_cast<pid_t>(std::stol(recorded.substr(recorded.find('\n') + 1)));
    // kill with signal 0 only checks whether the process exists. A nonzero result means the player
    // is gone.
    EXPECT_NE(::kill(player, 0), 0) << "the player was stopped";
    EXPECT_TRUE(entries(tmp).empty());
}

TEST_F(QuibCliTest, SavedProjectOpensAndBuilds)
{
    const std::string project = temp->path() + "/project.vq";
    const CliRun saved = cli({ "save", "--cover", cover, "--page", picture, "--page", movie, "--list-num", "3",
                               "--contents", "一,二", "-o", project });
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const CliRun info = cli({ "info", project });
    ASSERT_EQ(info.exitCode, 0) << info.err;
    // rfind with position 0 tests whether the output starts with this text. The contents text
    // shows the comma turned into "|||", while contentsInfoText keeps the comma.
    EXPECT_EQ(info.out.rfind("{\"type\": \"project\", \"version\": -112, \"pageCount\": 2, \"pageKinds\": \"ab\", "
                             "\"musicFlag\": 0, \"contentsFlag\": 1, \"contentsText\": \"一|||二\", "
                             "\"listNumText\": \"3\", \"contentsInfoText\": \"一,二\", \"coverFlag\": \"1\", "
                             "\"backCoverFlag\": \"0\", \"members\": [{\"name\": \"page 1\", ",
                             0),
              0u)
        << info.out;

    // The project was saved without a back cover, so build-project fails until --back supplies
    // one.
    const CliRun withoutBack = cli({ "build-project", project, "-o", temp->path() + "/book.run" });
    EXPECT_EQ(withoutBack.exitCode, 1);
    EXPECT_NE(withoutBack.err.find("请插入封底图片!"), std::string::npos) << withoutBack.err;

    const CliRun built = cli({ "build-project", project, "--back", back, "-o", temp->path() + "/book.run" });
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const CliRun bookInfo = cli({ "info", temp->path() + "/book.run" });
    EXPECT_NE(bookInfo.out.find("\"pageCount\": 2, \"musicFlag\": 0, "), std::string::npos) << bookInfo.out;

    const std::string unpacked = temp->path() + "/unpacked";
    const CliRun unpack = cli({ "unpack", temp->path() + "/book.run", unpacked });
    ASSERT_EQ(unpack.exitCode, 0) << unpack.err;
    EXPECT_EQ(
        entries(unpacked),
        (std::vector<std::string> { "bg.jpg", "bg.mp3", "flash.txt", "icon.ico", "modal.swf", "pic", "temp1.exe" }));
    EXPECT_EQ(read(unpacked + "/pic/2.swf"), "FWS movie bytes");
    EXPECT_EQ(read(unpacked + "/flash.txt"),
              "&book_speed=13&pages=4&file1=fengmian.jpg&file2=1.swf&file3=2.swf"
              "&file4=fengdi.jpg&contents=一|||二&");
    // No icon was chosen when saving, so the magazine carries the shipped 1.ico.
    EXPECT_EQ(read(unpacked + "/icon.ico"), read(kBuilt + "/ico/1.ico"));
    EXPECT_FALSE(platform::fileExists(record)) << "unpacking runs nothing";
    EXPECT_TRUE(entries(tmp).empty());
}

TEST_F(QuibCliTest, BadRequestsGetAReasonAndAStatus)
{
    const CliRun help = cli({});
    // With no arguments the help text goes to standard output and the exit status is 0.
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage:"), std::string::npos);

    const struct {
        std::vector<std::string> arguments;
        int status;
        const char *reason;
    } cases[] = {
        { { "build", "--page", "x.jpg" }, 2, "needs -o" },
        { { "frobnicate" }, 2, "unknown command" },
        { { "build", "--page", "/tmp/x.png", "-o", "x.run" }, 2, "neither .jpg nor .swf" },
        { { "build", "--page", "/no/such/page.jpg", "-o", "x.run" }, 1, "cannot read /no/such/page.jpg" },
        { { "info", "/no/such/file.vq" }, 1, "cannot open" },
        { { "unpack", "/no/such/file.run", "/tmp/x" }, 1, "cannot open" },
        { { "build", "--cover", "COVER", "--back", "COVER", "--page", "PAGE", "-o", "OUT.RUN" }, 1, "您的路径有误!" },
        { { "build", "--back", "COVER", "--page", "PAGE", "-o", "OUT.run" }, 1, "请插入封面图片!" },
        { { "info", "PAGE" }, 1, "no project file" },
    };
    for (const auto &c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // COVER and PAGE stand for the fixture's files, and OUT-prefixed names are placed in the
        // temporary folder. The .RUN name in upper case draws the path error, while OUT.run with
        // no cover draws the cover message.
        for (std::string &argument : arguments) {
            if (argument == "COVER")
                argument = cover;
            else if (argument == "PAGE")
                argument = picture;
            else if (argument.rfind("OUT", 0) == 0)
                argument = temp->path() + "/" + argument;
        }
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, c.status) << c.reason;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.reason << "\n" << run.err;
    }
    EXPECT_TRUE(entries(tmp).empty());
    // The refused build with the upper-case .RUN name must leave no file behind.
    EXPECT_FALSE(platform::fileExists(temp->path() + "/OUT.RUN"));
}
