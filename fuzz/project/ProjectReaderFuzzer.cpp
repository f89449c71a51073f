// Feeds arbitrary bytes to the project file reader. Every accepted layout must describe
// members that lie inside the file, in order and without overlap, within the format's
// limits; accepted files are then read whole into a private program folder, and what was
// unpacked must be exactly the members' bytes.

#include "authoring/packaging/MemoryByteSource.h"
#include "authoring/packaging/ProjectFileReader.h"
#include "authoring/packaging/ProjectFormat.h"
#include "authoring/workspace/Workspace.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Failing checks call std::abort so that libFuzzer records the input as a crash; a plain return
// would count as a pass.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkLayout(const ProjectLayout &layout, std::int64_t size)
{
    // The page count must lie between 0 and the format's maximum, and there must be exactly one
    // kind for each page.
    check(layout.pageCount >= 0 && layout.pageCount <= projectformat::MaxPages);
    check(static_cast<int>(layout.pageKinds.size()) == layout.pageCount);
    if (layout.hasContentsStrings) {
        // When the layout says it has contents strings, each of the three must be non-empty and no
        // longer than MaxStringBytes.
        for (const std::string *text : { &layout.contentsText, &layout.listNumText, &layout.contentsInfoText })
            check(!text->empty() && text->size() <= static_cast<std::size_t>(projectformat::MaxStringBytes));
    }
    std::int64_t end = 0;
    for (const ProjectMember &member : layout.members) {
        // The length is compared with size minus offset rather than summing offset and length, so
        // huge values cannot overflow. For a 100-byte input, offset 90 allows lengths up to 10,
        // and length 11 fails. Since offset is at least the previous end, members are ordered, do
        // not overlap and never start before 0.
        check(member.length > 0 && member.offset >= end && member.length <= size - member.offset);
        end = member.offset + member.length;
    }
    // An accepted layout must have at least one member.
    check(!layout.members.empty());
}

struct Folder {
    platform::PrivateTempFolder temp;
    Workspace workspace;
    explicit Folder(platform::PrivateTempFolder t)
        : temp(std::move(t))
        , workspace(temp.path() + "/program")
    {
        workspace.createMissingFolders();
    }
};

Folder &folder()
{
    // Built on the first call and never deleted, so every input reuses the same temporary folder
    // and workspace.
    static Folder *instance = new Folder(*platform::PrivateTempFolder::create("quib-project-fuzz-"));
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const MemoryByteSource source(bytes);
    const ProjectLayout::Reading reading = ProjectLayout::read(source);
    // Rejecting an input is allowed; only layouts the reader accepts are checked.
    if (!reading.layout)
        return 0;
    checkLayout(*reading.layout, static_cast<std::int64_t>(size));

    Folder &f = folder();
    const std::string path = f.temp.path() + "/input.vq";
    // Flush::Later: the file is rewritten for every input, so its bytes are not forced to disk.
    check(platform::writeFileAtomically(path, bytes, platform::Flush::Later));
    const ProjectFileReader reader(f.workspace);
    const ProjectFileReader::Reading whole = reader.read(path);
    // A layout accepted from memory must also be accepted when the same bytes are read from a
    // file.
    check(whole.layout.has_value());
    for (const ProjectMember &member : whole.layout->members) {
        // The limit is the input size, because no member can be longer than the input. A larger
        // unpacked file reads as nothing and fails the check.
        const auto unpacked = platform::readSmallFile(reader.targetOf(*whole.layout, member), size);
        check(unpacked
              && *unpacked
                  == bytes.substr(static_cast<std::size_t>(member.offset), static_cast<std::size_t>(member.length)));
    }
    return 0;
}
