#pragma once

#include "authoring/packaging/BoundBundle.h"

#include <functional>
#include <string>

class BinaryFile;

// Writes the parts of a built magazine into a folder under the names its player expects:
// the player as "temp1.exe" (with its run bit), the pages as "pic/1.swf" …, the player
// movie, manifest, background, covers and "bg.mp3". Only these fixed names inside the
// folder are written; a name that is a symbolic link is refused, never followed.
class MagazineUnpacker
{
public:
    struct Unpacking {
        bool complete = false; // every part written; the tail yielded bytes
        bool interrupted = false;
        std::string caption; // a message box to show, when not empty
        std::string message;
    };

    // Asked between parts; true stops the unpacking.
    using Interrupted = std::function<bool()>;

    static constexpr const char *ErrorCaption = "错误";
    static constexpr const char *CoverUnopenable = "封面文件打开失败！";
    static constexpr const char *CoverLengthUnreadable = "读取封面长度出错";
    static constexpr const char *CoverUnwritten = "封面文件写入失败";
    static constexpr const char *TailUnopenable = "分离文件中，创建第二个被绑定文件时出错!";
    static constexpr const char *Damaged = "杂志文件已损坏，无法打开!";

    // The player, then every member in order. The folder's "pic" folder is made when missing.
    static Unpacking unpack(const BinaryFile &source, const BoundBundle &bundle, const std::string &folder,
                            const Interrupted &interrupted = {});

    // The message for a magazine whose parts could not be read.
    static Unpacking refusal(const BoundBundle::Reading &reading);
};
