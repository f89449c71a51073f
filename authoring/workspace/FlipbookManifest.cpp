/*
 * Builds the player manifest text. manifestText lays out key=value pairs in order: speed and page
 * count, cover, inner pages, an optional placeholder, back cover, and the contents text. The
 * preview and build texts differ only in page naming and in whether an empty magazine gets a
 * placeholder. writeFile puts either text on disk.
 */
#include "authoring/workspace/FlipbookManifest.h"

#include "authoring/workspace/PageList.h"
#include "authoring/workspace/ProjectState.h"
#include "platform/FileSystem.h"

namespace {

constexpr const char kBookSpeed[] = "&book_speed=13&pages=";
constexpr const char kCoverFile[] = "fengmian.jpg";
constexpr const char kBackCoverFile[] = "fengdi.jpg";
constexpr const char kPlaceholderFile[] = "1.jpg";

enum class Naming { ByKind, AllMovies };

std::string pair(int key, const std::string &value)
{
    return "file" + std::to_string(key) + "=" + value + "&";
}

std::string pageFileName(int position, char kind, Naming naming)
{
    const bool movie = naming == Naming::AllMovies || kind == PageEntry::Movie;
    return std::to_string(position) + (movie ? ".swf" : ".jpg");
}

std::string manifestText(const PageList &pages, const ProjectState &state, Naming naming, bool placeholderWhenEmpty)
{
    const int count = pages.count();
    const bool placeholder = placeholderWhenEmpty && count == 0;
    // Player pages count the inner pages plus both covers, so 2 inner pages give 4, and an empty
    // preview gives 3.
    const int playerPages = placeholder ? 3 : count + 2;

    std::string text = kBookSpeed + std::to_string(playerPages) + "&";
    text += pair(1, kCoverFile);
    for (int position = 1; position <= count; ++position)
        text += pair(position + 1, pageFileName(position, pages.kinds()[position - 1], naming));
    if (placeholder)
        text += pair(2, kPlaceholderFile);
    text += pair(playerPages, kBackCoverFile);
    if (state.contentsFlag == 1)
        text += "contents=" + state.contentsText + "&";
    return text;
}

} // namespace

std::string FlipbookManifest::previewText(const PageList &pages, const ProjectState &state)
{
    return manifestText(pages, state, Naming::ByKind, true);
}

std::string FlipbookManifest::buildText(const PageList &pages, const ProjectState &state)
{
    return manifestText(pages, state, Naming::AllMovies, false);
}

void FlipbookManifest::writeFile(const std::string &path, const std::string &text)
{
    // The old file is deleted first, so a failed write leaves no stale manifest.
    platform::deleteFile(path);
    platform::writeFileAtomically(path, text, platform::Flush::Later);
}
