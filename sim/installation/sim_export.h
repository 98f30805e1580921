#pragma once

// The simulation library hides everything but its C entry point and the C++ API the tests
// and tools use; the catalogue it compiles in stays private to it.
#define TAVRIN_SIM_EXPORT __attribute__((visibility("default")))
