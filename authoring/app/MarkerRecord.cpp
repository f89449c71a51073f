#include "authoring/app/MarkerRecord.h"

namespace {

// The complement keeps the marker's bytes out of the instruction stream.
volatile std::uint32_t g_markerComplement = 0xEDCBA987u;

// The record itself: the one place the marker word appears in the executable.
[[gnu::used]] alignas(8) volatile std::uint32_t g_markerRecord[2] = {0x12345678u, 0u};

} // namespace

std::uint32_t MarkerRecord::markerWord()
{
    return ~g_markerComplement;
}

MarkerRecord MarkerRecord::own()
{
    return {g_markerRecord[0], g_markerRecord[1]};
}
