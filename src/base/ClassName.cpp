/*
 * Demangles the type's name and cuts off its scope, keeping the raw name when demangling fails.
 */
#include "base/ClassName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

std::string classNameOf(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    const std::string name = readable ? readable.get() : type.name();
    // Searching back from the first "<" passes over scopes in template arguments: "a::B<c::D>"
    // gives "B<c::D>".
    const auto scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
