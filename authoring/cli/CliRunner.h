#pragma once

#include "authoring/cli/CliCommand.h"

#include <iosfwd>
#include <string>

class CliPerson;
class Editor;

// Carries out one quib-cli command. Building and saving drive the editor core in a private
// Workspace exactly as a person would through the dialogs; info and unpack only read.
class CliRunner
{
public:
    static constexpr int Succeeded = 0;
    static constexpr int Failed = 1;
    static constexpr int BadArguments = 2;

    // programFolder: where the editor program and the shipped files lie.
    CliRunner(std::string programFolder, std::ostream &out, std::ostream &err);

    int run(const CliCommand &command);

private:
    int make(const CliCommand &command);
    int info(const CliCommand &command);
    int unpack(const CliCommand &command);
    bool checkInputs(const CliCommand &command);
    bool takeIn(Editor &editor, CliPerson &person, const CliCommand &command);
    bool takeInPage(Editor &editor, CliPerson &person, const std::string &page);
    int fail(const std::string &reason, const CliPerson *person = nullptr);

    std::string m_programFolder;
    std::ostream &m_out;
    std::ostream &m_err;
};
