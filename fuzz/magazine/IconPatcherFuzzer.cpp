// Feeds arbitrary bytes as the executable whose icon a build replaces, with a fixed usable
// icon. Whatever the bytes, the patcher must end cleanly; when it replaces an image, the file
// must differ from the input only inside one window of the image's size, which then holds
// the icon's image; when it does not, the file must be unchanged.

#include "authoring/packaging/IconFile.h"
#include "authoring/packaging/IconPatcher.h"
#include "platform/FileSystem.h"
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

// A 32 x 32, 32-bit image: info header, pixels, mask.
std::string usableImage()
{
    std::string image(40, '\0');
    image[0] = 40;
    image[4] = 32;
    image[8] = 64;
    image[12] = 1;
    image[14] = 32;
    return image + std::string(4096, '\x5A') + std::string(128, '\0');
}

struct Files {
    platform::PrivateTempFolder temp;
    std::string target;
    std::string icon;
    std::string image = usableImage();
    explicit Files(platform::PrivateTempFolder folder)
        : temp(std::move(folder))
        , target(temp.path() + "/target")
        , icon(temp.path() + "/icon.ico")
    {
        check(platform::writeFileAtomically(icon, IconFile::singleImageFile(image), platform::Flush::Later));
    }
};

Files &files()
{
    static auto *instance = new Files(*platform::PrivateTempFolder::create("quib-icon-fuzz-"));
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Files &f = files();
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    check(platform::writeFileAtomically(f.target, bytes, platform::Flush::Later));

    IconPatcher patcher([](const std::string &) {});
    check(patcher.openTarget(f.target) && patcher.openIcon(f.icon));
    const bool replaced = patcher.locateIconResource() && patcher.replaceIcon(0);
    patcher.close();

    const auto after = platform::readSmallFile(f.target, size + 1);
    check(after && after->size() == size);
    if (!replaced) {
        check(*after == bytes);
        return 0;
    }
    std::size_t first = size, last = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if ((*after)[i] != bytes[i]) {
            first = std::min(first, i);
            last = i + 1;
        }
    }
    if (first < last) {
        check(last - first <= f.image.size());
        const std::size_t start = last >= f.image.size() ? std::min(first, last - f.image.size()) : 0;
        check(after->find(f.image, start) != std::string::npos);
    }
    return 0;
}
