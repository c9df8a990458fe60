#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "base/Fields.h"

namespace tw {

/// What the scene owns and a Ref can point at: a scene object or a component.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { Sever(); }

    /// A destroyed entity keeps its memory until the frame ends, so that code running inside it can finish.
    bool IsDestroyed() const { return !*m_cell; }

protected:
    Entity() = default;
    void Sever() { *m_cell = nullptr; }

private:
    friend class RefBase;
    std::shared_ptr<Entity*> m_cell = std::make_shared<Entity*>(this);
};

class DeadRefError : public std::logic_error {
public:
    using logic_error::logic_error;
};

class RefBase {
public:
    explicit operator bool() const { return Target(); }
    Entity* Target() const { return m_cell ? *m_cell : nullptr; }

    /// For the scene loader and for cloning, which have checked the type. Everyone else assigns a Ref.
    void Aim(const Entity* target) { m_cell = target ? target->m_cell : nullptr; }

protected:
    [[noreturn]] void ThrowDead(const std::type_info& type) const;

private:
    std::shared_ptr<Entity*> m_cell;
};

/// A weak handle to a scene object or component. It is false once its target is destroyed, and using it then throws
/// DeadRefError. `T` may be an incomplete type wherever the handle is only held, copied or tested.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Aim(target); }
    template <class U>
    requires(!std::same_as<U, T> && std::derived_from<U, T>) Ref(const Ref<U>& other) : RefBase(other) {}

    /// Null when empty or dead. Do not keep the pointer beyond the frame.
    T* Get() const { return static_cast<T*>(Target()); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        Entity* target = Target();
        if (!target) ThrowDead(typeid(T));
        return static_cast<T*>(target);
    }

    /// Empty unless the target is a `U`.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Target());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Target() == other.Target();
    }
    bool operator==(const Entity* other) const { return Target() == other; }
};

/// A callback that calls a method of `owner`, or does nothing once `owner` is destroyed.
template <class T, class Owner, class Result, class... Arguments>
auto Bind(T* owner, Result (Owner::*method)(Arguments...)) {
    return [ref = Ref<T>(owner), method](Arguments... arguments) {
        if (ref) (ref.Get()->*method)(std::forward<Arguments>(arguments)...);
    };
}

/// The same for a lambda, which may then capture `this`. The result takes the lambda's own parameters.
template <class T, class Function>
requires std::is_class_v<Function>
auto Bind(T* owner, Function function) {
    return [&]<class Result, class... Arguments>(std::function<Result(Arguments...)> call) {
        return [ref = Ref<T>(owner), call = std::move(call)](Arguments... arguments) {
            if (ref) call(std::forward<Arguments>(arguments)...);
        };
    }(std::function(std::move(function)));
}

/// What a field of type Ref can be aimed at.
struct LinkInfo {
    const std::type_info& type;
    bool (*accepts)(const Entity& target);
};

template <class T>
struct TypeDescription<Ref<T>> {
    static constexpr LinkInfo kLink{typeid(T), [](const Entity& e) { return dynamic_cast<const T*>(&e) != nullptr; }};
    static constexpr TypeInfo Get() { return {.kind = TypeInfo::Kind::Link, .link = &kLink}; }
};

/// A type's name as it is written in the source, without the namespace.
std::string ReadableName(const std::type_info& type);

}  // namespace tw
