/*
 * Parses the quib-cli command line into a CliCommand or an error text. The first argument picks
 * the kind from kKinds. Later arguments are operands, options taking their value from the next
 * argument or after = in the long form, or the -- separator, after which everything is an operand.
 * store() puts each option into its field and refuses unknown, repeated or empty values. parse()
 * then checks the operand count, the required -o and the page limit, in that order.
 */
#include "authoring/cli/CliCommand.h"

#include <map>

const char *const CliCommand::Usage
    = "Usage:\n"
      "  quib-cli build [OPTIONS] -o OUT.run           build a magazine from files\n"
      "  quib-cli save [OPTIONS] -o OUT.vq             save a project from files\n"
      "  quib-cli build-project IN.vq [OPTIONS] -o OUT.run\n"
      "                                                open a project and build it\n"
      "  quib-cli info FILE                            print what a project or magazine holds, as JSON\n"
      "  quib-cli unpack MAGAZINE DIR                  write a magazine's files into DIR, running nothing\n"
      "\n"
      "Options:\n"
      "  --cover FILE         cover picture\n"
      "  --back FILE          back-cover picture\n"
      "  --page FILE          inner page, .jpg or .swf; repeat in page order, at most 40\n"
      "  --music FILE         background music (.mp3)\n"
      "  --background FILE    background picture (.jpg)\n"
      "  --icon FILE          icon of the magazine: one 32 x 32 image, 32 bits per pixel (.ico)\n"
      "  --contents TEXT      table of contents, as the contents editor sends it\n"
      "  --list-num TEXT      contents list number, as the contents editor sends it\n"
      "  -o, --output FILE    the file to write\n"
      "  -h, --help           show this text\n"
      "\n"
      "Pictures are fitted by the image tool as in the editor. A build needs a cover, a back cover\n"
      "and at least one page. Exit status: 0 on success, 1 when the work failed, 2 for bad arguments.\n";

namespace {

using Parsed = std::variant<CliCommand, std::string>;

// Lookup is exact and case-sensitive; any other first argument is an unknown command.
const std::map<std::string, CliCommand::Kind> kKinds = {
    { "build", CliCommand::Kind::Build },
    { "save", CliCommand::Kind::Save },
    { "build-project", CliCommand::Kind::BuildProject },
    { "info", CliCommand::Kind::Info },
    { "unpack", CliCommand::Kind::Unpack },
};

// Only the three kinds that write a file accept options; info and unpack reject any argument that
// looks like an option.
bool takesOptions(CliCommand::Kind kind)
{
    return kind == CliCommand::Kind::Build || kind == CliCommand::Kind::Save || kind == CliCommand::Kind::BuildProject;
}

// Each kind needs exactly this many operands, so a file name given to build or save is an error.
std::size_t operandCount(CliCommand::Kind kind)
{
    switch (kind) {
    case CliCommand::Kind::BuildProject:
    case CliCommand::Kind::Info:
        return 1;
    case CliCommand::Kind::Unpack:
        return 2;
    default:
        return 0;
    }
}

// Sets a single-valued option; false when it was given before.
bool setOnce(std::string &field, const std::string &value)
{
    if (!field.empty())
        return false;
    field = value;
    return true;
}

bool setOnce(std::optional<std::string> &field, const std::string &value)
{
    // Any value set before, even an empty one, counts as given.
    if (field)
        return false;
    field = value;
    return true;
}

// Stores one option's value; an error text when the option is unknown or repeated.
std::optional<std::string> store(CliCommand &command, const std::string &name, const std::string &value)
{
    bool stored = true;
    // --page is the only repeatable option; pages keep their command-line order.
    if (name == "--page") {
        command.pages.push_back(value);
    } else if (name == "--cover") {
        stored = setOnce(command.cover, value);
    } else if (name == "--back") {
        stored = setOnce(command.backCover, value);
    } else if (name == "--music") {
        stored = setOnce(command.music, value);
    } else if (name == "--background") {
        stored = setOnce(command.background, value);
    } else if (name == "--icon") {
        stored = setOnce(command.icon, value);
    } else if (name == "--contents") {
        stored = setOnce(command.contents, value);
    } else if (name == "--list-num") {
        stored = setOnce(command.listNum, value);
    } else if (name == "-o" || name == "--output") {
        stored = setOnce(command.output, value);
    } else {
        return "unknown option " + name;
    }
    if (!stored)
        return name + " given twice";
    // The value is already stored when this fails, but the error ends parsing.
    if (value.empty() && name != "--contents" && name != "--list-num")
        return name + " needs a file";
    return std::nullopt;
}

} // namespace

std::variant<CliCommand, std::string> CliCommand::parse(const std::vector<std::string> &arguments)
{
    CliCommand command;
    if (arguments.empty() || arguments[0] == "-h" || arguments[0] == "--help" || arguments[0] == "help")
        return command;
    const auto kind = kKinds.find(arguments[0]);
    if (kind == kKinds.end())
        return "unknown command " + arguments[0];
    command.kind = kind->second;

    // Set by --; from then on, even arguments starting with - are operands.
    bool operandsOnly = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // Help anywhere after the command returns a default command and drops whatever was parsed.
        if (argument == "-h" || argument == "--help")
            return CliCommand {};
        // An empty argument or a lone - is an operand, not an option.
        if (operandsOnly || argument.empty() || argument[0] != '-' || argument == "-") {
            command.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            operandsOnly = true;
            continue;
        }
        if (!takesOptions(command.kind))
            return "unknown option " + argument + " for " + arguments[0];
        std::string name = argument;
        std::string value;
        // Only --name=value is split, at the first =; -o=x is not split, so it takes the next
        // argument as its value and then fails as an unknown option.
        if (const auto equals = argument.find('='); equals != std::string::npos && argument.rfind("--", 0) == 0) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value even when it starts with -, and the loop skips it.
            value = arguments[++i];
        } else {
            return argument + " needs a value";
        }
        if (auto error = store(command, name, value))
            return *error;
    }
    // For example, info given two files returns "info takes 1 file name(s), got 2".
    if (command.operands.size() != operandCount(command.kind))
        return arguments[0] + " takes " + std::to_string(operandCount(command.kind)) + " file name(s), got "
            + std::to_string(command.operands.size());
    if (takesOptions(command.kind) && command.output.empty())
        return arguments[0] + " needs -o with the file to write";
    // More --page options than MaxPages are refused only after the operand and -o checks have
    // passed.
    if (static_cast<int>(command.pages.size()) > MaxPages)
        return "at most " + std::to_string(MaxPages) + " pages";
    return command;
}
