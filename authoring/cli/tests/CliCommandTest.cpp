/*
 * Tests CliCommand::parse, which turns the words after the program name into either a parsed
 * command or an error text. The first test checks that each build option lands in its own field,
 * that repeated --page options keep their order, and that both the "--name value" and
 * "--name=value" forms work. It then walks a table of command kinds and their bare operands. The
 * second test checks the exact error message for each kind of refused input.
 */
#include "authoring/cli/CliCommand.h"

#include <gtest/gtest.h>

namespace {

// Copies the braced literals into the vector that parse takes, so each case can be written inline.
std::variant<CliCommand, std::string> parse(std::initializer_list<const char *> words)
{
    return CliCommand::parse(std::vector<std::string>(words.begin(), words.end()));
}

} // namespace

TEST(CliCommand, ReadsCommandsWithTheirOptionsInOrder)
{
    const auto parsed
        = parse({ "build",      "--cover", "c.jpg",        "--page",  "1.jpg",  "--back=b.jpg", "--page",     "2.swf",
                  "--music",    "m.mp3",   "--background", "bg.jpg",  "--icon", "i.ico",        "--contents", "A,B",
                  "--list-num", "7",       "-o",           "out.run", "--page", "3.jpg" });
    // gtest evaluates the streamed message only when the assertion fails, so std::get on the error
    // string runs only when parse really returned one.
    ASSERT_TRUE(std::holds_alternative<CliCommand>(parsed)) << std::get<std::string>(parsed);
    const CliCommand &command = std::get<CliCommand>(parsed);
    EXPECT_EQ(command.kind, CliCommand::Kind::Build);
    EXPECT_EQ(command.cover, "c.jpg");
    EXPECT_EQ(command.backCover, "b.jpg");
    // The pages come from three --page options: one before --back, one in the middle, and one
    // after -o. Other options between them do not disturb their order.
    EXPECT_EQ(command.pages, (std::vector<std::string> { "1.jpg", "2.swf", "3.jpg" }));
    EXPECT_EQ(command.music, "m.mp3");
    EXPECT_EQ(command.background, "bg.jpg");
    EXPECT_EQ(command.icon, "i.ico");
    EXPECT_EQ(command.contents, "A,B");
    EXPECT_EQ(command.listNum, "7");
    EXPECT_EQ(command.output, "out.run");

    // An empty word list and a -h after a command both give Help. "--" ends the options, so "-odd
    // name" is taken as an operand even though it starts with a dash.
    const struct {
        std::initializer_list<const char *> words;
        CliCommand::Kind kind;
        std::vector<std::string> operands;
    } cases[] = {
        { {}, CliCommand::Kind::Help, {} },
        { { "--help" }, CliCommand::Kind::Help, {} },
        { { "info", "-h" }, CliCommand::Kind::Help, {} },
        { { "save", "--page", "p.jpg", "--output", "a.vq" }, CliCommand::Kind::Save, {} },
        { { "build-project", "in.vq", "-o", "out.run" }, CliCommand::Kind::BuildProject, { "in.vq" } },
        { { "info", "book.run" }, CliCommand::Kind::Info, { "book.run" } },
        { { "info", "--", "-odd name" }, CliCommand::Kind::Info, { "-odd name" } },
        { { "unpack", "book.run", "out" }, CliCommand::Kind::Unpack, { "book.run", "out" } },
    };
    for (const auto &c : cases) {
        const auto result = CliCommand::parse(std::vector<std::string>(c.words.begin(), c.words.end()));
        ASSERT_TRUE(std::holds_alternative<CliCommand>(result)) << std::get<std::string>(result);
        EXPECT_EQ(std::get<CliCommand>(result).kind, c.kind);
        EXPECT_EQ(std::get<CliCommand>(result).operands, c.operands);
    }
}

TEST(CliCommand, RefusesWhatIsNoCommand)
{
    // The loop runs MaxPages + 1 times, so the list has one page too many. The expected text below
    // is literal, so this case matches only while MaxPages is 40.
    std::vector<std::string> tooMany = { "build", "-o", "x.run" };
    for (int i = 0; i <= CliCommand::MaxPages; ++i) {
        tooMany.push_back("--page");
        tooMany.push_back("p.jpg");
    }
    // Messages are compared whole. "--page=" with nothing after the equals sign counts as a
    // missing file, and info rejects build options with a message that ends in "for info".
    const struct {
        std::vector<std::string> words;
        const char *error;
    } cases[] = {
        { { "make" }, "unknown command make" },
        { { "build", "--cover", "c.jpg" }, "build needs -o with the file to write" },
        { { "build", "--colour", "red", "-o", "x.run" }, "unknown option --colour" },
        { { "build", "-o" }, "-o needs a value" },
        { { "build", "--cover", "a.jpg", "--cover", "b.jpg", "-o", "x.run" }, "--cover given twice" },
        { { "build", "--page=", "-o", "x.run" }, "--page needs a file" },
        { { "build", "stray", "-o", "x.run" }, "build takes 0 file name(s), got 1" },
        { { "build-project", "-o", "x.run" }, "build-project takes 1 file name(s), got 0" },
        { { "info" }, "info takes 1 file name(s), got 0" },
        { { "info", "--cover", "c.jpg", "x" }, "unknown option --cover for info" },
        { { "unpack", "book.run" }, "unpack takes 2 file name(s), got 1" },
        { tooMany, "at most 40 pages" },
    };
    for (const auto &c : cases) {
        const auto result = CliCommand::parse(c.words);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.error;
        EXPECT_EQ(std::get<std::string>(result), c.error);
    }
}
