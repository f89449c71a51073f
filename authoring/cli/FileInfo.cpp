/*
 * Describes a file as JSON. A file that starts with the ELF signature is read as a built magazine
 * through BoundBundle. Any other file is read as a project through ProjectLayout. Each kind has
 * its own JSON builder, which lists scalar fields and then a members array of name, offset and
 * length. Failures come back as a Description holding the reason instead of JSON.
 */
#include "authoring/cli/FileInfo.h"

#include "authoring/cli/JsonText.h"
#include "authoring/packaging/BinaryFile.h"
#include "authoring/packaging/BoundBundle.h"
#include "authoring/packaging/ProjectFormat.h"
#include "authoring/packaging/ProjectLayout.h"

#include <cstring>

namespace {

// The four-byte ELF header signature. A built magazine is a program, so only files that start with
// it are read as magazines.
constexpr unsigned char kElfMagic[4] = { 0x7F, 'E', 'L', 'F' };

std::string memberJson(const std::string &name, std::int64_t offset, std::int64_t length)
{
    return JsonText().field("name", name).field("offset", offset).field("length", length).text();
}

// Names a project member by its role. Page members carry their number, e.g. "page 3". A role
// outside the switch falls back to "member".
std::string projectMemberName(const ProjectMember &member)
{
    switch (member.role) {
    case MemberRole::Page:
        return "page " + std::to_string(member.page);
    case MemberRole::Cover:
        return "cover";
    case MemberRole::Background:
        return "background";
    case MemberRole::Manifest:
        return "manifest";
    case MemberRole::ContentsList:
        return "contents";
    case MemberRole::BackCover:
        return "back cover";
    case MemberRole::Tail:
        return "tail";
    }
    return "member";
}

// The format version written into the JSON for each layout. The oldest layout has no version word,
// so the field is left out for it.
std::optional<std::int32_t> versionOf(ProjectLayoutKind kind)
{
    switch (kind) {
    case ProjectLayoutKind::Current:
        return projectformat::CurrentVersion;
    case ProjectLayoutKind::WithKinds:
        return projectformat::VersionWithKinds;
    case ProjectLayoutKind::Movies:
        return projectformat::VersionOfMovies;
    case ProjectLayoutKind::Pictures:
        return projectformat::VersionOfPictures;
    case ProjectLayoutKind::Oldest:
        return std::nullopt; // its first word is the page count
    }
    return std::nullopt;
}

// Only the two newest layouts store a kind for each page, so only they get pageKinds.
bool carriesKinds(ProjectLayoutKind kind)
{
    return kind == ProjectLayoutKind::Current || kind == ProjectLayoutKind::WithKinds;
}

FileInfo::Description failed(const std::string &error)
{
    return { false, {}, error };
}

} // namespace

std::string FileInfo::magazineJson(const BoundBundle &bundle)
{
    // The player is listed first, followed by each bundle member in index order under the name the
    // bundle gives it.
    std::string members = "[" + memberJson("player", bundle.player.offset, bundle.player.length);
    for (int index = 0; index < bundle.memberCount(); ++index) {
        const BoundBundle::Part &part = bundle.members[static_cast<std::size_t>(index)];
        members += ", " + memberJson(bundle.memberName(index), part.offset, part.length);
    }
    members += "]";
    return JsonText()
        .field("type", "magazine")
        .field("authoringLength", bundle.authoringLength)
        .field("playerLength", bundle.playerLength)
        .field("pageCount", bundle.pageCount)
        .field("musicFlag", bundle.musicFlag)
        .rawField("members", members)
        .text();
}

std::string FileInfo::projectJson(const ProjectLayout &layout)
{
    JsonText json;
    json.field("type", "project");
    if (const auto version = versionOf(layout.kind))
        json.field("version", *version);
    json.field("pageCount", layout.pageCount);
    if (carriesKinds(layout.kind))
        json.field("pageKinds", layout.pageKinds);
    json.field("musicFlag", layout.musicFlag);
    // The contents strings and the cover flags are written only when the layout holds them.
    if (layout.hasContentsStrings) {
        json.field("contentsFlag", layout.contentsFlag)
            .field("contentsText", layout.contentsText)
            .field("listNumText", layout.listNumText)
            .field("contentsInfoText", layout.contentsInfoText);
    }
    if (layout.hasCoverFlags) {
        // The flags are single characters and are written as one-character JSON strings.
        json.field("coverFlag", std::string(1, layout.coverFlag))
            .field("backCoverFlag", std::string(1, layout.backCoverFlag));
    }
    std::string members = "[";
    for (const ProjectMember &member : layout.members) {
        // members starts as "[", one character, so a separator is added only once an entry has
        // been written.
        if (members.size() > 1)
            members += ", ";
        members += memberJson(projectMemberName(member), member.offset, member.length);
    }
    return json.rawField("members", members + "]").text();
}

FileInfo::Description FileInfo::describe(const std::string &path)
{
    BinaryFile file;
    if (!file.open(path, BinaryFile::Access::Read))
        return failed("cannot open " + path + ": " + file.errorText());
    // The buffer is zero-filled, so a file shorter than four bytes, where readExact fails, falls
    // through to the project reader.
    unsigned char magic[sizeof kElfMagic] = {};
    if (file.readExact(0, magic, sizeof magic) && std::memcmp(magic, kElfMagic, sizeof magic) == 0) {
        const auto authoringLength = BoundBundle::locate(file);
        if (!authoringLength)
            return failed(path + " is a program but no built magazine");
        const BoundBundle::Reading reading = BoundBundle::read(file, *authoringLength);
        if (!reading.bundle)
            return failed(path + " is a damaged magazine: its parts do not fit the file");
        return { true, magazineJson(*reading.bundle), {} };
    }
    // Anything without the ELF signature is tried as a project file.
    const ProjectLayout::Reading reading = ProjectLayout::read(file);
    if (!reading.layout)
        return failed(path + " is no project file this program can read");
    return { true, projectJson(*reading.layout), {} };
}
