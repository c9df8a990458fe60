/*
 * Words the error for using a Ref without a living target, and makes type names readable for it.
 */
#include "engine/Ref.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

namespace tw {

void RefBase::ThrowDead(const std::type_info& type) const {
    throw DeadRefError(
        fmt::format("used a Ref<{}> {}", ReadableName(type), m_cell ? "whose target was destroyed" : "that is empty"));
}

std::string ReadableName(const std::type_info& type) {
    // The demangler allocates with malloc, hence free. On failure it returns null and the raw name
    // serves.
    const std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    const std::string name = text ? text.get() : type.name();
    return name.starts_with("tw::") ? name.substr(4) : name;
}

}  // namespace tw
