/*
 * Demangles type names through the C++ ABI and falls back to the mangled text on failure.
 */
#include "platform/engine/Errors.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> result(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
    std::string name = (status == 0 && result) ? result.get() : mangled;
    // Our own types read better without the namespace.
    if (name.rfind("engine::", 0) == 0) {
        name = name.substr(8);
    }
    return name;
}

} // namespace engine
