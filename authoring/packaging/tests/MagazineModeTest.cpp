/*
 * Tests playing a built magazine. MagazineMode unpacks it into a private run folder under TMPDIR,
 * runs the player there, and then removes what it made. The fixture points TMPDIR at a folder of
 * the test. It also installs a shell player that writes five lines to record and copies its folder
 * to snapshot, so the tests can see what the player saw after the run folder is gone. Other tests
 * cover damaged files, which must stop before anything runs; stale folders from earlier runs,
 * which are swept unless locked; and termination signals before or during play.
 */
#include "authoring/packaging/MagazineMode.h"
#include "authoring/packaging/BoundBundle.h"
#include "authoring/packaging/EmbeddedIcon.h"
#include "authoring/packaging/MagazineRunFolder.h"
#include "authoring/packaging/MagazineUnpacker.h"
#include "authoring/packaging/MemoryByteSource.h"
#include "authoring/packaging/TerminationWatch.h"
#include "authoring/packaging/tests/BuildFixture.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

std::vector<std::string> sortedEntries(const std::string &folder)
{
    auto names = platform::folderEntries(folder);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Builds magazines whose player is a shell script that records what it finds (its folder,
// its working folder, its arguments, its process id) and copies its folder aside, then plays
// them with the temporary folder pointed at a folder of the test.
class MagazineModeFixture : public BuildFixture
{
protected:
    // TMPDIR is saved before being pointed at base and is restored in TearDown, so the change does
    // not outlast the test.
    void SetUp() override
    {
        BuildFixture::SetUp();
        base = temp->path() + "/tmp";
        record = temp->path() + "/record.txt";
        snapshot = temp->path() + "/snapshot";
        ASSERT_TRUE(platform::makeFolders(base));
        const char *previous = std::getenv("TMPDIR");
        savedTmpdir = previous ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("TMPDIR", base.c_str(), 1);
        // An empty tail means the player records its lines and exits at once.
        usePlayer("");
    }

    void TearDown() override
    {
        if (savedTmpdir)
            ::setenv("TMPDIR", savedTmpdir->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    // The recording player; then runs tail (for example "exec sleep 60").
    void usePlayer(const std::string &tail)
    {
        // The five commands give the five record lines: the player's folder, the working folder,
        // the argument count, the process id, and the octal permission bits of the folder above
        // the player's.
        put(names::PlayerTemplate,
            testexe::recordingPlayer("echo \"$here\"; pwd; echo \"$#\"; echo \"$$\"; stat -c %a \"$here/..\"", record,
                                     snapshot, tail));
    }

    // A magazine of a picture page and a movie page, with music.
    std::string buildMagazine()
    {
        addPage("one.jpg", "PICTURE ONE", PageEntry::Picture);
        addPage("two.swf", "MOVIE TWO", PageEntry::Movie);
        put(names::Music, "MUSIC BYTES");
        state().musicFlag = 1;
        state().musicPath = at(names::Music);
        const std::string path = output("book.run");
        EXPECT_TRUE(build(path));
        return path;
    }

    // Writes a file, making its folders first.
    static void place(const std::string &path, const std::string &content)
    {
        ASSERT_TRUE(platform::makeFolders(platform::parentFolder(path)));
        write(path, content);
    }

    // Play needs this length to find where the appended header starts after the editor's bytes.
    std::uint32_t authoringLength() const { return static_cast<std::uint32_t>(read(root + "/quib").size()); }

    // Text after the last newline is dropped, so a half-written last line is not counted.
    std::vector<std::string> recordLines() const
    {
        std::vector<std::string> lines;
        std::string text = read(record), line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line.push_back(c);
            }
        }
        return lines;
    }

    MagazineMode mode()
    {
        // Every message the mode shows is stored as "caption|text", so a test can compare it with
        // one string.
        return MagazineMode(
            [this](const std::string &caption, const std::string &text) { messages.push_back(caption + "|" + text); });
    }

    std::string base, record, snapshot;
    std::optional<std::string> savedTmpdir;
    std::vector<std::string> messages;
};

TEST_F(MagazineModeFixture, PlaysFromAPrivateFolderAndRemovesItAfterwards)
{
    const std::string magazine = buildMagazine();
    EXPECT_EQ(mode().play(magazine, authoringLength()), 0);

    const auto lines = recordLines();
    ASSERT_EQ(lines.size(), 5u) << read(record);
    const std::string runFolder = platform::parentFolder(lines[0]);
    EXPECT_EQ(platform::parentFolder(runFolder), base);
    // rfind with position 0 only matches at the start, so this checks that the name starts with
    // the prefix.
    EXPECT_EQ(platform::fileName(runFolder).rfind(MagazineRunFolder::NamePrefix, 0), 0u);
    EXPECT_EQ(platform::fileName(lines[0]), "temp");
    EXPECT_EQ(lines[1], lines[0]) << "the player runs in its own folder";
    EXPECT_EQ(lines[2], "0") << "the player gets no arguments";
    EXPECT_EQ(lines[4], "700");

    // The snapshot shows where each member lands: the pages as pic/1.swf and pic/2.swf, whatever
    // their kind; the cover and back cover under their manifest names; plus the empty swf and mp3
    // folders.
    const std::string s = snapshot;
    EXPECT_EQ(read(s + "/temp1.exe"), read(at(names::PlayerTemplate)));
    EXPECT_EQ(read(s + "/modal.swf"), "quib-scene 1\nkind=flipbook\n");
    EXPECT_EQ(read(s + "/flash.txt"),
              "&book_speed=13&pages=4&file1=fengmian.jpg&file2=1.swf&file3=2.swf&file4=fengdi.jpg&");
    EXPECT_EQ(read(s + "/bg.jpg"), "BACKGROUND");
    EXPECT_EQ(read(s + "/bg.mp3"), "MUSIC BYTES");
    EXPECT_EQ(read(s + "/pic/1.swf"), "PICTURE ONE");
    EXPECT_EQ(read(s + "/pic/2.swf"), "MOVIE TWO");
    EXPECT_EQ(read(s + "/pic/fengmian.jpg"), "COVER");
    EXPECT_EQ(read(s + "/pic/fengdi.jpg"), "BACK");
    EXPECT_EQ(read(s + "/icon.ico"), EmbeddedIcon::iconFile());
    EXPECT_EQ(read(s + "/icon.ico").size(), 4286u);
    EXPECT_TRUE(platform::isDirectory(s + "/swf"));
    EXPECT_TRUE(platform::isDirectory(s + "/mp3"));

    // Once play returns, nothing is left under base.
    EXPECT_TRUE(sortedEntries(base).empty()) << "the private folder is gone";
    EXPECT_TRUE(messages.empty());
}

// playIn takes an explicit folder and a watch and returns an Outcome instead of a status. The
// files already there are overwritten before the player starts.
TEST_F(MagazineModeFixture, FoldersLeftFromAnEarlierRunAreOverwrittenAndThePlayerStillStarts)
{
    const std::string magazine = buildMagazine();
    const std::string folder = temp->path() + "/earlier";
    for (const char *name : { "/temp/pic/1.swf", "/temp/temp1.exe", "/temp/bg.mp3", "/temp/swf/x.swf" })
        place(folder + name, "OLD");
    ASSERT_TRUE(platform::makeFolders(folder + "/temp/mp3"));

    TerminationWatch watch;
    const MagazineMode::Outcome outcome = mode().playIn(magazine, authoringLength(), folder, watch);
    EXPECT_TRUE(outcome.playerRan);
    EXPECT_FALSE(outcome.interrupted);
    EXPECT_EQ(read(snapshot + "/pic/1.swf"), "PICTURE ONE");
    EXPECT_EQ(read(snapshot + "/bg.mp3"), "MUSIC BYTES");
    EXPECT_EQ(read(snapshot + "/temp1.exe"), read(at(names::PlayerTemplate)));

    // Afterwards the player is deleted and only the folders that still hold files remain.
    EXPECT_FALSE(platform::fileExists(folder + "/temp/temp1.exe"));
    EXPECT_FALSE(platform::fileExists(folder + "/temp/mp3"));
    EXPECT_TRUE(platform::fileExists(folder + "/temp/swf/x.swf"));
    EXPECT_EQ(read(folder + "/temp/pic/2.swf"), "MOVIE TWO");
}

// Every case is built from the good file, either cut short or with one word patched. Each case
// must produce exactly one message, keep the player from running, and leave base empty.
TEST_F(MagazineModeFixture, DamagedMagazinesStopBeforeAnythingRunsAndLeaveNothing)
{
    const std::string good = read(buildMagazine());
    const std::size_t l0 = authoringLength();
    const std::uint32_t playerLength = byteorder::readLe32(reinterpret_cast<const unsigned char *>(good.data() + l0));
    // The first member's length word comes right after the twelve-byte header and the player.
    const std::size_t firstMember = l0 + 12 + playerLength;
    const MemoryByteSource source(good);
    // The good file is parsed with BoundBundle to find the cover's length word, four bytes before
    // its data, and the start of the tail member.
    const BoundBundle bundle = *BoundBundle::read(source, static_cast<std::uint32_t>(l0)).bundle;
    const std::size_t coverWord = bundle.members[bundle.coverIndex()].offset - 4;
    const std::size_t tail = bundle.members[bundle.tailIndex()].offset;

    // Copies the good bytes and overwrites the four bytes at at, leaving everything else
    // unchanged.
    auto withWord = [&good](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        testexe::put32(bytes, at, value);
        return bytes;
    };
    const std::string damaged = MagazineUnpacker::ErrorCaption + std::string("|") + MagazineUnpacker::Damaged;
    const struct {
        const char *name;
        std::string bytes;
        std::string message;
    } cases[] = {
        { "cut inside the header", good.substr(0, l0 + 6), damaged },
        { "cut inside the player", good.substr(0, l0 + 20), damaged },
        { "cut inside the first page", good.substr(0, firstMember + 4 + 3), damaged },
        { "41 pages", withWord(l0 + 4, 41), damaged },
        { "huge page count", withWord(l0 + 4, 0xFFFFFFFFu), damaged },
        { "player past the end", withWord(l0, 0x7FFFFFFFu), damaged },
        { "empty player", withWord(l0, 0), damaged },
        { "page length past the end", withWord(firstMember, 0xFFFFFFF0u), damaged },
        { "empty page", withWord(firstMember, 0), damaged },
        { "cover length cut off", good.substr(0, coverWord + 2),
          MagazineUnpacker::ErrorCaption + std::string("|") + MagazineUnpacker::CoverLengthUnreadable },
        { "no tail", good.substr(0, tail), damaged },
        { "nothing after the executable", good.substr(0, l0), damaged },
    };
    for (const auto &c : cases) {
        messages.clear();
        write(output("damaged.run"), c.bytes);
        EXPECT_EQ(mode().play(output("damaged.run"), static_cast<std::uint32_t>(l0)), 0) << c.name;
        EXPECT_EQ(messages, std::vector<std::string> { c.message }) << c.name;
        EXPECT_FALSE(platform::fileExists(record)) << c.name << ": the player ran";
        EXPECT_TRUE(sortedEntries(base).empty()) << c.name;
    }
    // Only the fixture's inputs, the two magazines and tmp remain, so damaged plays write nothing
    // beside the magazine.
    const std::vector<std::string> expected = { "back.jpg", "background.jpg", "book.run", "cover.jpg", "damaged.run",
                                                "one.jpg",  "program folder", "tmp",      "two.swf" };
    EXPECT_EQ(sortedEntries(temp->path()), expected) << "nothing written beside the magazine";
}

// Only the prefixed, unlocked folder is swept. A locked folder, an unrelated name, a longer name
// built on the prefix, and a prefixed symlink all stay, and the symlink's target keeps its file.
TEST_F(MagazineModeFixture, StaleFoldersOfKilledRunsAreSweptButHeldOnesStay)
{
    const std::string magazine = buildMagazine();
    const std::string stale = base + "/quib-magazine-Stale1";
    const std::string held = base + "/quib-magazine-held01";
    const std::string unrelated = base + "/someone-else";
    const std::string longerName = base + "/quib-magazine-bench-abcdef";
    const std::string outsideTarget = temp->path() + "/link target";
    place(stale + "/temp/pic/1.swf", "LEFT");
    place(held + "/temp/temp1.exe", "RUNNING");
    place(unrelated + "/file", "KEEP");
    place(longerName + "/file", "KEEP");
    place(outsideTarget + "/file", "KEEP");
    ASSERT_EQ(::symlink(outsideTarget.c_str(), (base + "/quib-magazine-link01").c_str()), 0);

    // While this exclusive lock on the folder is held, the sweep during play leaves it alone.
    const int lock = ::open(held.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    EXPECT_EQ(mode().play(magazine, authoringLength()), 0);
    ::close(lock);

    EXPECT_FALSE(platform::fileExists(stale));
    EXPECT_EQ(read(held + "/temp/temp1.exe"), "RUNNING");
    EXPECT_EQ(read(unrelated + "/file"), "KEEP");
    EXPECT_EQ(read(outsideTarget + "/file"), "KEEP");
    EXPECT_EQ(sortedEntries(base),
              (std::vector<std::string> { "quib-magazine-bench-abcdef", "quib-magazine-held01", "quib-magazine-link01",
                                          "someone-else" }));

    // Once nothing holds it, the next sweep takes it.
    EXPECT_EQ(MagazineRunFolder::sweepStale(base), 1);
    EXPECT_FALSE(platform::fileExists(held));
}

TEST_F(MagazineModeFixture, TerminationWhilePlayingStopsThePlayerAndCleansUp)
{
    usePlayer("exec sleep 60");
    const std::string magazine = buildMagazine();
    // Polls every 50 ms, up to 600 times (30 s), until the record file appears, which means the
    // player has started; only then is SIGTERM sent to this process.
    std::thread signaller([this] {
        for (int i = 0; i < 600 && !platform::fileExists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(::getpid(), SIGTERM);
    });
    const int status = mode().play(magazine, authoringLength());
    signaller.join();

    // A termination reports 128 plus the signal number, as shells do.
    EXPECT_EQ(status, 128 + SIGTERM);
    const auto lines = recordLines();
    ASSERT_EQ(lines.size(), 5u);
    // The player's process id from the fourth record line; kill with signal 0 fails once that
    // process no longer exists.
    const pid_t player = static_cast<pid_t>(std::stol(lines[3]));
    EXPECT_NE(::kill(player, 0), 0) << "the player was stopped";
    EXPECT_TRUE(sortedEntries(base).empty());
}

TEST_F(MagazineModeFixture, TerminationBeforeThePlayerStartsRunsNothing)
{
    const std::string magazine = buildMagazine();
    TerminationWatch watch;
    ASSERT_TRUE(watch.isActive());
    ::raise(SIGINT);
    EXPECT_EQ(watch.received(), SIGINT);
    const std::string folder = temp->path() + "/run";
    const MagazineMode::Outcome outcome = mode().playIn(magazine, authoringLength(), folder, watch);
    EXPECT_FALSE(outcome.playerRan);
    EXPECT_TRUE(outcome.interrupted);
    EXPECT_FALSE(platform::fileExists(record));
    EXPECT_FALSE(platform::fileExists(folder + "/temp/temp1.exe"));
}
