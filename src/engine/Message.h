// Messages by name: how widgets and scene files reach the handlers that a component declares with HANDLERS.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Ref.h"

namespace tw {

class SceneObject;

/// The one optional argument of a message.
class MessageArgument {
public:
    MessageArgument() = default;
    MessageArgument(const char* text) : m_value(std::string(text)) {}

    template <class T>
    MessageArgument(const T& value) {
        if constexpr (std::is_base_of_v<RefBase, T>) {
            m_value = Ref<Entity>(value.Target());
        } else if constexpr (std::is_convertible_v<T, Entity*>) {
            m_value = Ref<Entity>(value);
        } else {
            m_value = value;
        }
    }

    /// The argument, if it suits a parameter of type `T`. Values must have exactly that type. An object or a component
    /// suits a Ref to itself, to its object or to one of that object's components.
    template <class T>
    std::optional<T> As() const {
        if constexpr (std::is_base_of_v<RefBase, T>) {
            T ref;
            if (AimRef(ref, TypeDescription<T>::kLink)) return ref;
        } else if (const T* value = std::any_cast<T>(&m_value)) {
            return *value;
        }
        return std::nullopt;
    }

private:
    bool AimRef(RefBase& ref, const LinkInfo& link) const;

    std::any m_value;
};

/// A field that holds whom to tell and by which message. A scene file gives just the name, `click="OnClickButton"`,
/// and the receiver is then the nearest enclosing object that has such a handler.
struct Handler {
    Ref<SceneObject> receiver;
    std::string name;

    explicit operator bool() const { return receiver && !name.empty(); }
    /// Does nothing when unset or when the receiver is gone.
    void operator()(const MessageArgument& argument = {}) const;

    FIELDS(receiver, name);
};

}  // namespace tw
