// Field tables. A type names its fields once, and JSON, scene files and cloning all work from that table through
// code that is compiled once:
//
//     struct Deck {
//         int number = 0;
//         std::vector<std::shared_ptr<Card>> cards;
//         FIELDS(number, cards);
//     };
//
// A field may be a bool, an integer, an enumeration, a float, a double, a std::string, a DateTime, a TimeSpan, another
// record, a type with a TextForm, or an optional, shared_ptr, vector, array, map or OrderedMap of any of these.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Declares the fields of the enclosing record, in the order in which they are written. A derived record lists the
/// fields of its base as well. It is a template only so that sources which never ask for the table do not compile it.
#define FIELDS(...)                                                             \
    template <class = void>                                                     \
    const ::tw::FieldTable& Fields() const {                                    \
        static const ::tw::FieldTable table(this, #__VA_ARGS__, {__VA_ARGS__}); \
        return table;                                                           \
    }                                                                           \
    static_assert(true)

/// Lets scene files give an enumeration's members by name. Stands in the enumeration's namespace, outside any class.
#define ENUM_NAMES(Enum, ...)                                            \
    [[maybe_unused]] inline const ::tw::EnumNames& NamesOf(Enum) {       \
        using enum Enum;                                                 \
        static const ::tw::EnumNames names(#__VA_ARGS__, {__VA_ARGS__}); \
        return names;                                                    \
    }                                                                    \
    static_assert(true)

namespace tw {

class DateTime;
class EnumNames;
class FieldTable;
class TimeSpan;
template <class Key, class Mapped>
class OrderedMap;

/// Specialise with `static T Parse(std::string_view)`, which throws on a bad text, for a type that scene files write
/// as one text: a vector, a colour, an asset's name. Such a value is copied by plain assignment and has no JSON form.
template <class T>
struct TextForm;

/// How generic code handles values of one type. Only the members for its kind are set.
struct TypeInfo {
    enum class Kind { Bool, Integer, Float, Double, Text, Date, Span, Nullable, List, Bits, Map, Record, Opaque, Link };
    using MapVisitor = std::function<void(const std::string& key, void* mapped)>;

    Kind kind;
    void (*assign)(void* to, const void* from) = nullptr;
    /// Nullable, List, Map: what it holds, and how to empty it.
    const TypeInfo& (*element)() = nullptr;
    void (*clear)(void* value) = nullptr;

    // Integer, which covers enumerations.
    int bytes = 0;
    bool isSigned = false;
    const EnumNames& (*names)() = nullptr;

    // Nullable. `get` gives null for an absent value; `create` puts a new default value in and gives it.
    void* (*get)(void* value) = nullptr;
    void* (*create)(void* value) = nullptr;
    bool isShared = false;

    // List. `grow` makes room for an index and gives that element, or null beyond the end of a fixed array.
    size_t (*size)(const void* list) = nullptr;
    void* (*grow)(void* list, size_t index) = nullptr;

    // Map. `insert` throws when the key does not suit.
    void (*visit)(void* map, const MapVisitor& visitor) = nullptr;
    void* (*insert)(void* map, std::string_view key) = nullptr;

    // Record.
    const FieldTable& (*fields)(const void* record) = nullptr;

    // Opaque.
    void (*parse)(void* value, std::string_view text) = nullptr;

    // Link: a handle to something that the value does not own. The layer that defines the handle gives the details.
    const void* link = nullptr;
};

/// Specialised below for every supported shape of type.
template <class T>
struct TypeDescription;

template <class T>
const TypeInfo& TypeOf() {
    static constexpr TypeInfo info = [] {
        TypeInfo described = TypeDescription<T>::Get();
        described.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
        return described;
    }();
    return info;
}

/// A value of any described type, by reference.
struct ValueRef {
    template <class T>
    requires(!std::is_same_v<T, ValueRef>) ValueRef(const T& value)
        : address(const_cast<T*>(&value)), type(&TypeOf<T>()) {}
    ValueRef(void* address, const TypeInfo& type) : address(address), type(&type) {}

    template <class T>
    T& As() const {
        return *static_cast<T*>(address);
    }

    /// For the kind Integer. An unsigned 64-bit value keeps its bits.
    int64_t Integer() const;
    /// Returns false, and stores nothing, when the number does not fit.
    bool SetInteger(int64_t number) const;

    void* address;
    const TypeInfo* type;
};

struct Field {
    /// This field of `record`, which must be of the type that the table was made for.
    ValueRef Of(const void* record) const {
        return {const_cast<char*>(static_cast<const char*>(record)) + offset, *type};
    }

    std::string_view name;
    ptrdiff_t offset;
    const TypeInfo* type;
};

class FieldTable {
public:
    FieldTable() = default;
    FieldTable(const void* record, const char* names, std::initializer_list<ValueRef> members);

    /// `names` is the comma-separated list of `members`, which lie inside `record`. It must outlive the table.
    void Add(const void* record, const char* names, std::initializer_list<ValueRef> members);
    const Field* Find(std::string_view name) const;

    size_t size() const { return m_fields.size(); }
    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }

private:
    std::vector<Field> m_fields;
};

class EnumNames {
public:
    template <class Enum>
    EnumNames(const char* names, std::initializer_list<Enum> members) : m_list(names) {
        for (Enum member : members) m_values.push_back(static_cast<int64_t>(member));
    }

    std::optional<int64_t> Find(std::string_view name) const;
    /// The empty text for a value without a name.
    std::string_view NameOf(int64_t value) const;
    std::string_view List() const { return m_list; }

private:
    const char* m_list;
    std::vector<int64_t> m_values;
};

/// Copies values together with all the records they point to. A record that is reached twice is copied once, so what
/// was shared inside the source is shared inside the copy. A pointer to const is never followed.
class DeepCopier {
public:
    /// `relink` is called on each copied link, so that it can be aimed at the copy of its target.
    explicit DeepCopier(std::function<void(ValueRef link)> relink = {}) : m_relink(std::move(relink)) {}

    void Copy(ValueRef to, ValueRef from);

private:
    void Detach(ValueRef to, ValueRef from);
    void DetachShared(ValueRef to, ValueRef from);

    std::function<void(ValueRef)> m_relink;
    std::map<const void*, ValueRef> m_copies;
};

template <class T>
T DeepCopy(const T& source) {
    T copy{};
    DeepCopier().Copy(copy, source);
    return copy;
}

/// Sets a value from the text that a scene file gives for it. A list takes its elements separated by commas.
/// Throws std::invalid_argument with the reason.
void ParseValue(ValueRef value, std::string_view text);

/// Splits the text of a macro's arguments into the single names.
std::vector<std::string_view> SplitNames(std::string_view list);

// ---- The descriptions of the supported types ----

template <class T>
concept HasTextForm = requires(std::string_view text) {
    TextForm<T>::Parse(text);
};

template <class T>
struct TypeDescription {
    static constexpr TypeInfo Get() {
        using Kind = TypeInfo::Kind;
        if constexpr (HasTextForm<T>) {
            return {.kind = Kind::Opaque, .parse = [](void* value, std::string_view text) {
                        *static_cast<T*>(value) = TextForm<T>::Parse(text);
                    }};
        } else if constexpr (std::is_same_v<T, bool>) {
            return {Kind::Bool};
        } else if constexpr (std::is_integral_v<T>) {
            return {.kind = Kind::Integer, .bytes = sizeof(T), .isSigned = std::is_signed_v<T>};
        } else if constexpr (std::is_enum_v<T>) {
            TypeInfo info = TypeDescription<std::underlying_type_t<T>>::Get();
            if constexpr (requires { NamesOf(T{}); }) info.names = []() -> const EnumNames& { return NamesOf(T{}); };
            return info;
        } else if constexpr (std::is_same_v<T, float>) {
            return {Kind::Float};
        } else if constexpr (std::is_same_v<T, double>) {
            return {Kind::Double};
        } else if constexpr (std::is_same_v<T, std::string>) {
            return {Kind::Text};
        } else if constexpr (std::is_same_v<T, DateTime>) {
            return {Kind::Date};
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
            return {Kind::Span};
        } else {
            static_assert(
                requires(const T& record) { record.Fields(); }, "Give this type FIELDS(...) or a TextForm");
            return {.kind = Kind::Record, .fields = [](const void* record) -> const FieldTable& {
                        return static_cast<const T*>(record)->Fields();
                    }};
        }
    }
};

template <class T>
struct TypeDescription<std::optional<T>> {
    static constexpr TypeInfo Get() {
        using Holder = std::optional<T>;
        return {.kind = TypeInfo::Kind::Nullable,
                .element = &TypeOf<T>,
                .clear = [](void* value) { static_cast<Holder*>(value)->reset(); },
                .get = [](void* value) -> void* {
                    Holder& holder = *static_cast<Holder*>(value);
                    return holder ? &*holder : nullptr;
                },
                .create = [](void* value) -> void* { return &static_cast<Holder*>(value)->emplace(); }};
    }
};

template <class T>
requires(!HasTextForm<std::shared_ptr<T>>) struct TypeDescription<std::shared_ptr<T>> {
    static constexpr TypeInfo Get() {
        using Holder = std::shared_ptr<T>;
        if constexpr (std::is_const_v<T>) {
            return {TypeInfo::Kind::Opaque};
        } else {
            return {.kind = TypeInfo::Kind::Nullable,
                    .element = &TypeOf<T>,
                    .clear = [](void* value) { static_cast<Holder*>(value)->reset(); },
                    .get = [](void* value) -> void* { return static_cast<Holder*>(value)->get(); },
                    .create = [](void* value) -> void* {
                        return (*static_cast<Holder*>(value) = std::make_shared<T>()).get();
                    },
                    .isShared = true};
        }
    }
};

template <class T>
struct TypeDescription<std::vector<T>> {
    static constexpr TypeInfo Get() {
        using List = std::vector<T>;
        return {.kind = TypeInfo::Kind::List,
                .element = &TypeOf<T>,
                .clear = [](void* list) { static_cast<List*>(list)->clear(); },
                .size = [](const void* list) { return static_cast<const List*>(list)->size(); },
                .grow = [](void* value, size_t index) -> void* {
                    List& list = *static_cast<List*>(value);
                    while (list.size() <= index) list.push_back(T());
                    return &list[index];
                }};
    }
};

/// Its elements have no address, so it is a kind of its own.
template <>
struct TypeDescription<std::vector<bool>> {
    static constexpr TypeInfo Get() { return {TypeInfo::Kind::Bits}; }
};

template <class T, size_t Size>
struct TypeDescription<std::array<T, Size>> {
    static constexpr TypeInfo Get() {
        using List = std::array<T, Size>;
        return {.kind = TypeInfo::Kind::List,
                .element = &TypeOf<T>,
                .clear = [](void* list) { static_cast<List*>(list)->fill(T()); },
                .size = [](const void*) { return Size; },
                .grow = [](void* list, size_t index) -> void* {
                    return index < Size ? &(*static_cast<List*>(list))[index] : nullptr;
                }};
    }
};

template <class Map, class Key, class Mapped>
struct MapDescription {
    static constexpr TypeInfo Get() {
        return {.kind = TypeInfo::Kind::Map,
                .element = &TypeOf<Mapped>,
                .clear = [](void* map) { static_cast<Map*>(map)->clear(); },
                .visit = &Visit,
                .insert = &Insert};
    }

    static void Visit(void* map, const TypeInfo::MapVisitor& visitor) {
        for (auto&& [key, mapped] : *static_cast<Map*>(map)) {
            if constexpr (std::is_same_v<Key, std::string>) {
                visitor(key, &mapped);
            } else {
                visitor(std::to_string(static_cast<int64_t>(key)), &mapped);
            }
        }
    }

    static void* Insert(void* map, std::string_view text) {
        Key key{};
        ParseValue(key, text);
        return &(*static_cast<Map*>(map))[key];
    }
};

template <class Key, class Mapped>
struct TypeDescription<std::map<Key, Mapped>> : MapDescription<std::map<Key, Mapped>, Key, Mapped> {};

template <class Key, class Mapped>
struct TypeDescription<OrderedMap<Key, Mapped>> : MapDescription<OrderedMap<Key, Mapped>, Key, Mapped> {};

}  // namespace tw
