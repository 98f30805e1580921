#pragma once

// Entry points of our flash libraries: C names, visible; everything else stays hidden.
#define FLASH_EXPORT extern "C" __attribute__((visibility("default")))
