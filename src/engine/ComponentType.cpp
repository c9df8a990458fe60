/*
 * Keeps the registry of component classes by name, and the tables of fields, handlers and buttons
 * through which scene files and messages reach them. Types enter the registry as they are
 * constructed, but their tables stay empty until Described is first called with an instance.
 * Deliver then searches the handlers, and PressButton picks the method for a declared button.
 */
#include "engine/ComponentType.h"

#include <fmt/format.h>

#include <map>
#include <ranges>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace tw {
namespace {

std::map<std::string_view, const ComponentType*>& Registry() {
    // Local to the function, so that it exists before the first type registers, whichever source
    // file's static objects are built first.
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
    // The flag is set first, so the tables are filled once per type.
    if (!std::exchange(m_described, true)) instance.DescribeAll(*this);
    return *this;
}

void ComponentType::AddFields(const Component& instance, const char* names, std::initializer_list<ValueRef> fields,
                              bool required) {
    m_fields.Add(&instance, names, fields);
    // Only the new entries take `required`; two BINDS fields followed by one SETTINGS field give
    // true, true, false.
    m_required.resize(m_fields.size(), required);
}

bool ComponentType::Handles(std::string_view message) const {
    return std::ranges::find(m_handlers, message, &NamedHandler::name) != m_handlers.end();
}

std::vector<std::string_view> ComponentType::ButtonsOf(std::string_view handler) const {
    std::vector<std::string_view> names;
    for (const DeclaredButton& button : m_buttons) {
        if (button.handler == handler) names.push_back(button.name);
    }
    return names;
}

std::vector<std::string_view> ComponentType::ButtonHandlers() const {
    std::vector<std::string_view> handlers;
    for (const DeclaredButton& button : m_buttons) {
        if (std::ranges::find(handlers, button.handler) == handlers.end()) handlers.push_back(button.handler);
    }
    return handlers;
}

bool ComponentType::PressButton(Component& receiver, std::string_view handler, const MessageArgument& argument) const {
    const std::optional<Ref<SceneObject>> sender = argument.As<Ref<SceneObject>>();
    // False lets Deliver go on to another handler. An undeclared sender returns true below, so it
    // is logged and the search ends.
    if (!sender) return false;
    const std::string name = *sender ? (*sender)->Name() : std::string();
    for (const DeclaredButton& button : m_buttons) {
        if (button.handler == handler && button.name == name) {
            button.press(receiver);
            return true;
        }
    }
    Log::Error("{} is not among the buttons that {} declares for {}", name, m_name, handler);
    return true;
}

void ComponentType::Deliver(Component& receiver, std::string_view message, const MessageArgument& argument) const {
    // One that takes the argument goes before one that ignores it, and a derived class before its base.
    for (const bool takesArgument : {true, false}) {
        // Base classes describe themselves first, so the reversed list meets derived handlers
        // first. A handler whose parameter does not suit the argument returns false and the search
        // continues; when none accepts, the message is dropped.
        for (const NamedHandler& handler : std::views::reverse(m_handlers)) {
            if (handler.takesArgument != takesArgument || handler.name != message) continue;
            if (handler.call(receiver, argument)) return;
        }
    }
}

}  // namespace tw
