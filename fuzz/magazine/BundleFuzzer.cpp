// Feeds arbitrary bytes to the reader of built magazines. The input is a 32-bit L0 followed
// by the file. Every accepted bundle must describe parts that lie inside the file, in order
// and without overlap, within the page limit, with the tail running to the end; accepted
// files are then unpacked into a private folder, and what was written must be exactly the
// parts' bytes. The search for a magazine's start must never claim an L0 beyond the file.

#include "authoring/packaging/BinaryFile.h"
#include "authoring/packaging/BoundBundle.h"
#include "authoring/packaging/ByteOrder.h"
#include "authoring/packaging/MagazineUnpacker.h"
#include "authoring/packaging/MemoryByteSource.h"
#include "authoring/workspace/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PrivateTempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkBundle(const BoundBundle &bundle, std::int64_t size)
{
    check(bundle.pageCount <= BoundBundle::MaxPages);
    check(bundle.memberCount() == static_cast<int>(bundle.pageCount) + 6);
    check(bundle.player.length > 0 && bundle.player.offset >= bundle.authoringLength);
    std::int64_t end = bundle.player.offset + bundle.player.length;
    check(end <= size);
    for (const BoundBundle::Part &part : bundle.members) {
        check(part.length > 0 && part.offset >= end && part.length <= size - part.offset);
        end = part.offset + part.length;
    }
    check(end == size);
}

platform::PrivateTempFolder &folder()
{
    static auto *instance = new platform::PrivateTempFolder(*platform::PrivateTempFolder::create("quib-bundle-fuzz-"));
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::uint32_t authoringLength = byteorder::readLe32(data);
    const std::string bytes(reinterpret_cast<const char *>(data) + 4, size - 4);
    const MemoryByteSource source(bytes);
    if (const auto located = BoundBundle::locate(source))
        check(*located < bytes.size());

    const BoundBundle::Reading reading = BoundBundle::read(source, authoringLength);
    if (!reading.bundle)
        return 0;
    checkBundle(*reading.bundle, static_cast<std::int64_t>(bytes.size()));

    const std::string file = folder().path() + "/input.run";
    const std::string target = folder().path() + "/temp";
    check(platform::writeFileAtomically(file, bytes, platform::Flush::Later));
    BinaryFile source2;
    check(source2.open(file, BinaryFile::Access::Read));
    const MagazineUnpacker::Unpacking unpacking = MagazineUnpacker::unpack(source2, *reading.bundle, target);
    check(unpacking.complete);
    const BoundBundle &bundle = *reading.bundle;
    auto same = [&bytes](const std::string &path, const BoundBundle::Part &part) {
        const auto written = platform::readSmallFile(path, bytes.size());
        check(written
              && *written
                  == bytes.substr(static_cast<std::size_t>(part.offset), static_cast<std::size_t>(part.length)));
    };
    same(platform::joinPath(target, names::unpacked::Player), bundle.player);
    for (int index = 0; index < bundle.memberCount(); ++index)
        same(platform::joinPath(target, bundle.unpackedName(index)), bundle.members[static_cast<std::size_t>(index)]);
    platform::removeTree(target);
    return 0;
}
