#pragma once

#include <string>
#include <string_view>

// The two version records: the installed one beside the program ("quibupdate.inf") and the
// published one fetched from the update address. Versions are plain decimal numbers,
// compared as doubles.

// The decimal number at the start of text ("1.02", "-3", ".5", "7."), after leading spaces
// or tabs; whatever follows it is ignored. 0 when text does not begin with one. No exponent,
// no "inf" or "nan": a record can never yield a version that compares oddly.
double leadingDecimal(std::string_view text);

// The installed version: the number at the start of the record's first line.
double installedVersion(std::string_view localRecord);

// The fetched text as the check sees it: every line of the body (line end "\n" or "\r\n",
// the last line with or without one) followed by "\r\n".
std::string fetchedText(std::string_view body);

struct PublishedUpdate {
    double version = 0;
    // Everything after the first four characters, trailing white space removed.
    std::string downloadUrl;
};

// The first four characters are the version, counted blindly (a shorter first line lends
// its line end and the next line's start); the rest of the text is the download address.
PublishedUpdate readPublishedUpdate(std::string_view fetched);
