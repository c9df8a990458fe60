// What the engine knows of each class of component. See Component.h for how a class declares it.
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "engine/Message.h"

/// The first line of every component class. Leaves the access private.
#define COMPONENT(Name, Base)                                    \
public:                                                          \
    using Super = Base;                                          \
    const ::tw::ComponentType& Type() const override;            \
                                                                 \
protected:                                                       \
    void DescribeAll(::tw::ComponentType& type) const override { \
        Super::DescribeAll(type);                                \
        Name::DescribeOwn(type);                                 \
    }                                                            \
                                                                 \
private:                                                         \
    using Self = Name;                                           \
    friend class ::tw::ComponentType;                            \
    static ::tw::ComponentType s_type;                           \
    void DescribeOwn(::tw::ComponentType& type) const

/// Makes the class known to scene files by its name. A body with BINDS, SETTINGS and HANDLERS follows.
#define DEFINE_COMPONENT(Name)                                           \
    ::tw::ComponentType Name::s_type(#Name, std::type_identity<Name>()); \
    const ::tw::ComponentType& Name::Type() const {                      \
        return s_type.Described(*this);                                  \
    }                                                                    \
    void Name::DescribeOwn([[maybe_unused]] ::tw::ComponentType& type) const

#define BINDS(...) type.AddFields(*this, #__VA_ARGS__, {__VA_ARGS__}, true)
#define SETTINGS(...) type.AddFields(*this, #__VA_ARGS__, {__VA_ARGS__}, false)

/// Methods with no parameter or one. A method without a parameter gets the message whatever its argument. For
/// overloads or another name, call `type.AddHandler("Play", &Self::PlayWith)`.
#define HANDLERS(...) TW_RESCAN(TW_EACH_HANDLER(__VA_ARGS__)) static_assert(true)

/// The buttons whose clicks one handler dispatches by the name of the button's object, each to its own method named
/// On and the button's name: `BUTTONS(OnClickButton, ButtonName, ButtonClose)` makes OnClickButton a handler that
/// sends a click of "ButtonName" to OnButtonName(). The content check fails on a sender that is not declared and on a
/// declared button that the layout lacks.
#define BUTTONS(handler, ...) type.AddButtons<Self>(#handler, {TW_RESCAN(TW_EACH_BUTTON(__VA_ARGS__))})

#define TW_EACH_BUTTON(name, ...) \
    ::tw::ComponentType::Button<Self>{#name, &Self::On##name} __VA_OPT__(, TW_NEXT_BUTTON TW_PARENS(__VA_ARGS__))
#define TW_NEXT_BUTTON() TW_EACH_BUTTON

#define TW_EACH_HANDLER(name, ...)       \
    type.AddHandler(#name, &Self::name); \
    __VA_OPT__(TW_NEXT_HANDLER TW_PARENS(__VA_ARGS__))
#define TW_NEXT_HANDLER() TW_EACH_HANDLER
#define TW_PARENS ()
#define TW_RESCAN(...) TW_RESCAN8(TW_RESCAN8(TW_RESCAN8(TW_RESCAN8(TW_RESCAN8(TW_RESCAN8(__VA_ARGS__))))))
#define TW_RESCAN8(...) TW_RESCAN2(TW_RESCAN2(TW_RESCAN2(TW_RESCAN2(__VA_ARGS__))))
#define TW_RESCAN2(...) TW_RESCAN1(TW_RESCAN1(__VA_ARGS__))
#define TW_RESCAN1(...) __VA_ARGS__

namespace tw {

class Component;

/// The steps of a frame that a component can take part in.
enum class Phase { ProcessInput, FixedUpdate, Update, Animate, LateUpdate };
inline constexpr size_t kPhaseCount = 5;

class ComponentType {
public:
    template <class T>
    ComponentType(std::string_view name, std::type_identity<T>) : m_name(name) {
        if constexpr (requires { new T; }) m_create = []() -> Component* { return new T; };
        // A class is only scheduled for the steps that it overrides.
        using Inherited = void (Component::*)();
        m_phases[0] = !requires {
            requires std::same_as<decltype(&T::ProcessInput), Inherited>;
        };
        m_phases[1] = !requires {
            requires std::same_as<decltype(&T::FixedUpdate), Inherited>;
        };
        m_phases[2] = !requires {
            requires std::same_as<decltype(&T::Update), Inherited>;
        };
        m_phases[3] = !requires {
            requires std::same_as<decltype(&T::Animate), Inherited>;
        };
        m_phases[4] = !requires {
            requires std::same_as<decltype(&T::LateUpdate), Inherited>;
        };
        if constexpr (requires { T::Super::s_type; }) m_base = &T::Super::s_type;
        Register();
    }

    /// Null for an unknown name.
    static const ComponentType* Find(std::string_view name);

    std::string_view Name() const { return m_name; }
    /// Throws for an abstract class.
    std::unique_ptr<Component> Create() const;
    bool Has(Phase phase) const { return m_phases[static_cast<size_t>(phase)]; }

    /// The type of the nearest base class that declares COMPONENT; null below Component.
    const ComponentType* Base() const { return m_base; }
    /// Whether this is `ancestor` or derives from it. Frame walks ask this instead of making a type test.
    bool IsA(const ComponentType& ancestor) const {
        for (const ComponentType* type = this; type; type = type->m_base) {
            if (type == &ancestor) return true;
        }
        return false;
    }
    /// The type of a class that declares COMPONENT.
    template <class T>
    static const ComponentType& Of() {
        return T::s_type;
    }

    /// Those of the base classes come first. Offsets count from the Component.
    const FieldTable& Fields() const { return m_fields; }
    bool IsRequired(const Field& field) const { return m_required[&field - &*m_fields.begin()]; }

    bool Handles(std::string_view message) const;
    /// The buttons that the handler of this name dispatches, those of the base classes first; empty for a handler
    /// without BUTTONS.
    std::vector<std::string_view> ButtonsOf(std::string_view handler) const;
    /// The handlers that dispatch declared buttons.
    std::vector<std::string_view> ButtonHandlers() const;
    /// Calls the one handler of this name that suits the argument best, if there is one.
    void Deliver(Component& receiver, std::string_view message, const MessageArgument& argument) const;

    // ---- Used by the macros above ----

    /// The tables are filled from the first instance that asks for them.
    const ComponentType& Described(const Component& instance);
    void AddFields(const Component& instance, const char* names, std::initializer_list<ValueRef> fields, bool required);

    template <class T, class Result>
    void AddHandler(std::string_view name, Result (T::*method)()) {
        m_handlers.push_back({name, false, [method](Component& receiver, const MessageArgument&) {
                                  (static_cast<T&>(receiver).*method)();
                                  return true;
                              }});
    }

    template <class T>
    struct Button {
        std::string_view name;
        void (T::*method)();
    };

    template <class T>
    void AddButtons(std::string_view handler, std::initializer_list<Button<T>> buttons) {
        // One dispatcher for each handler, also when a derived class adds buttons to those of its base.
        const bool isFirst = ButtonsOf(handler).empty();
        for (const Button<T>& button : buttons) {
            m_buttons.push_back({handler, button.name, [method = button.method](Component& receiver) {
                                     (static_cast<T&>(receiver).*method)();
                                 }});
        }
        if (isFirst) {
            m_handlers.push_back({handler, true, [this, handler](Component& receiver, const MessageArgument& argument) {
                                      return PressButton(receiver, handler, argument);
                                  }});
        }
    }

    template <class T, class Result, class Parameter>
    void AddHandler(std::string_view name, Result (T::*method)(Parameter)) {
        m_handlers.push_back({name, true, [method](Component& receiver, const MessageArgument& argument) {
                                  auto value = argument.As<std::remove_cvref_t<Parameter>>();
                                  if (value) (static_cast<T&>(receiver).*method)(*value);
                                  return value.has_value();
                              }});
    }

private:
    struct NamedHandler {
        std::string_view name;
        bool takesArgument;
        /// False when the argument does not suit.
        std::function<bool(Component&, const MessageArgument&)> call;
    };

    struct DeclaredButton {
        std::string_view handler;
        std::string_view name;
        std::function<void(Component&)> press;
    };

    void Register();
    /// Calls the method of the declared button that sent the message; false when the argument is no object.
    bool PressButton(Component& receiver, std::string_view handler, const MessageArgument& argument) const;

    std::string_view m_name;
    Component* (*m_create)() = nullptr;
    const ComponentType* m_base = nullptr;
    std::bitset<kPhaseCount> m_phases;
    bool m_described = false;
    FieldTable m_fields;
    std::vector<bool> m_required;
    std::vector<NamedHandler> m_handlers;
    std::vector<DeclaredButton> m_buttons;
};

}  // namespace tw
