// libFuzzer's entry for FuzzTargets::qaScript.

#include "FuzzTargets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view carries the size because libFuzzer's data has no terminating zero.
    FuzzTargets::qaScript({reinterpret_cast<const char*>(data), size});
    return 0;
}
