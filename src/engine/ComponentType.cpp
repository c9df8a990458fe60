#include "engine/ComponentType.h"

#include <fmt/format.h>

#include <map>
#include <ranges>

#include "engine/Component.h"

namespace tw {
namespace {

std::map<std::string_view, const ComponentType*>& Registry() {
    static std::map<std::string_view, const ComponentType*> registry;
    return registry;
}

}  // namespace

void ComponentType::Register() {
    Registry()[m_name] = this;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

std::unique_ptr<Component> ComponentType::Create() const {
    if (!m_create) throw std::invalid_argument(fmt::format("{} is abstract; name a class derived from it", m_name));
    return std::unique_ptr<Component>(m_create());
}

const ComponentType& ComponentType::Described(const Component& instance) {
    if (!std::exchange(m_described, true)) instance.DescribeAll(*this);
    return *this;
}

void ComponentType::AddFields(const Component& instance, const char* names, std::initializer_list<ValueRef> fields,
                              bool required) {
    m_fields.Add(&instance, names, fields);
    m_required.resize(m_fields.size(), required);
}

bool ComponentType::Handles(std::string_view message) const {
    return std::ranges::find(m_handlers, message, &NamedHandler::name) != m_handlers.end();
}

void ComponentType::Deliver(Component& receiver, std::string_view message, const MessageArgument& argument) const {
    // One that takes the argument goes before one that ignores it, and a derived class before its base.
    for (const bool takesArgument : {true, false}) {
        for (const NamedHandler& handler : std::views::reverse(m_handlers)) {
            if (handler.takesArgument != takesArgument || handler.name != message) continue;
            if (handler.call(receiver, argument)) return;
        }
    }
}

}  // namespace tw
