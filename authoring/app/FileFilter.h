#pragma once

#include <string>

// Turns a dialog filter written as pairs "description|patterns|…||" ("素材文件(*.jpg,*.swf)|*.jpg;*.swf||")
// into the form Qt's file dialogs read ("素材文件 (*.jpg *.swf)"), one filter per line.
std::string QtFileFilter(const std::string &filter);
