#include "authoring/packaging/MagazineUnpacker.h"

#include "authoring/packaging/BinaryFile.h"
#include "authoring/workspace/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

using Unpacking = MagazineUnpacker::Unpacking;

constexpr mode_t kDataMode = 0666; // less the umask
constexpr mode_t kProgramMode = 0777; // less the umask

enum class Copy { Done, TargetUnopenable, Failed };

// Makes the target afresh, so that it has the given mode whatever an earlier run left under
// that name, and copies exactly the part's bytes into it.
Copy copyPart(const BinaryFile &source, const BoundBundle::Part &part, const std::string &target, mode_t mode)
{
    BinaryFile out;
    ::unlink(target.c_str());
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return Copy::TargetUnopenable;
    out.adopt(fd);
    const bool copied = out.copyFrom(source, part.offset, part.length);
    return out.close() && copied ? Copy::Done : Copy::Failed;
}

Unpacking stopped(const char *message = nullptr)
{
    Unpacking result;
    if (message) {
        result.caption = MagazineUnpacker::ErrorCaption;
        result.message = message;
    }
    return result;
}

// The reader's messages for the cover and the tail; other parts stop without one.
Unpacking memberFailed(const BoundBundle &bundle, int index, Copy copy)
{
    if (index == bundle.coverIndex())
        return stopped(copy == Copy::TargetUnopenable ? MagazineUnpacker::CoverUnopenable
                                                      : MagazineUnpacker::CoverUnwritten);
    if (index == bundle.tailIndex() && copy == Copy::TargetUnopenable)
        return stopped(MagazineUnpacker::TailUnopenable);
    return stopped();
}

} // namespace

MagazineUnpacker::Unpacking MagazineUnpacker::unpack(const BinaryFile &source, const BoundBundle &bundle,
                                                     const std::string &folder, const Interrupted &interrupted)
{
    auto stop = [&interrupted] {
        return interrupted && interrupted();
    };
    const std::string base = platform::normalizePath(folder);
    platform::makeFolders(platform::joinPath(base, names::unpacked::PicFolder));

    const std::string player = platform::joinPath(base, names::unpacked::Player);
    if (copyPart(source, bundle.player, player, kProgramMode) != Copy::Done)
        return stopped();
    for (int index = 0; index < bundle.memberCount(); ++index) {
        if (stop()) {
            Unpacking result;
            result.interrupted = true;
            return result;
        }
        const std::string target = platform::joinPath(base, bundle.unpackedName(index));
        const Copy copy = copyPart(source, bundle.members[static_cast<std::size_t>(index)], target, kDataMode);
        if (copy != Copy::Done)
            return memberFailed(bundle, index, copy);
    }
    Unpacking result;
    result.complete = true;
    return result;
}

MagazineUnpacker::Unpacking MagazineUnpacker::refusal(const BoundBundle::Reading &reading)
{
    // The reading stops at the first part that does not fit, before anything is written.
    // Only a cover whose length cannot be read has a message of its own.
    return stopped(reading.coverLengthUnreadable() ? CoverLengthUnreadable : Damaged);
}
