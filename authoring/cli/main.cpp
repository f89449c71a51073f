/*
 * Parses the arguments after the program name; a parse error is printed with the usage text and
 * exits with code 2. The folder of the running program, which holds the shipped files, is then
 * found, and the command goes to a CliRunner writing to standard output and standard error.
 */
#include "authoring/cli/CliCommand.h"
#include "authoring/cli/CliRunner.h"
#include "platform/ExecutablePath.h"

#include <iostream>
#include <variant>

int main(int argc, char *argv[])
{
    const auto parsed = CliCommand::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto *error = std::get_if<std::string>(&parsed)) {
        std::cerr << "quib-cli: " << *error << "\n\n" << CliCommand::Usage;
        return CliRunner::BadArguments;
    }
    const auto programFolder = platform::executableFolder();
    if (!programFolder) {
        std::cerr << "quib-cli: cannot tell the program folder\n";
        return CliRunner::Failed;
    }
    return CliRunner(*programFolder, std::cout, std::cerr).run(std::get<CliCommand>(parsed));
}
