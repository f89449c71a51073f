#include "authoring/packaging/MagazineMode.h"

#include <cstdio>

// Unpacking and playing land with the magazine build; until then a built copy says so
// and ends instead of opening the editor over a foreign file.
int PlayBoundMagazine(const std::string &modulePath, std::uint32_t authoringLength)
{
    std::fprintf(stderr, "quib: %s holds a magazine after byte %u, and this build cannot play it yet\n",
                 modulePath.c_str(), static_cast<unsigned>(authoringLength));
    return 0;
}
