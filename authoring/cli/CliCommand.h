#pragma once

#include "authoring/workspace/PageList.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// One invocation of quib-cli, read from its arguments.
struct CliCommand {
    enum class Kind { Help, Build, Save, BuildProject, Info, Unpack };

    Kind kind = Kind::Help;
    std::string cover;
    std::string backCover;
    std::vector<std::string> pages;
    std::string music;
    std::string background;
    std::string icon;
    std::optional<std::string> contents;
    std::optional<std::string> listNum;
    std::string output;
    std::vector<std::string> operands; // IN.vq; FILE; MAGAZINE and DIR

    static constexpr int MaxPages = PageList::MaxPages;
    static const char *const Usage;

    // The command, or the reason the arguments (program name left out) are not one.
    static std::variant<CliCommand, std::string> parse(const std::vector<std::string> &arguments);
};
