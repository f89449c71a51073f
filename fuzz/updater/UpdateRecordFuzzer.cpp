// The network's update record and the local version record, as the updater reads them.
#include "updater/UpdateRecord.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    const std::string fetched = fetchedText(body);
    const PublishedUpdate update = readPublishedUpdate(fetched);
    if (!std::isfinite(update.version) || update.downloadUrl.size() > fetched.size())
        std::abort();
    if (!std::isfinite(installedVersion(body)))
        std::abort();
    return 0;
}
