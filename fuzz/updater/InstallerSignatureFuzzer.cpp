// A publisher key file and a signature answer of any shape: the first byte splits the input.
#include "updater/InstallerSignature.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::size_t split = std::min<std::size_t>(data[0] * 4u, rest.size());
    const std::string_view pem = rest.substr(split);
    const std::string_view signature = rest.substr(0, split);
    InstallerSignature::verify(pem, "installer", signature);
    return 0;
}
