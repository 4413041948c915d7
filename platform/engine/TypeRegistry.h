#pragma once
// One registration per component type serves scene files, delayed calls, event bindings, QA scripts
// and state dumps. Each type describes itself beside its class:
//
//   void Game_Manager::describe(engine::TypeBuilder<Game_Manager>& type) {
//       SE_FIELD(type, Timer);
//       SE_OP(type, showScreen);
//   }
//
// and is added once at start-up with registry.add<Game_Manager>(). The registered name is the C++
// class name, exactly as written, without its namespace; a field or an operation registered with
// SE_FIELD or SE_OP (below) goes by its member's name. Where a scene file's name differs from the
// member's, the explicit form says both, as in type.field("sceneName", &Game_Manager::memberName). A
// value behind accessors takes one line: type.property("volume", &AudioSource::volume,
// &AudioSource::setVolume).

#include "platform/engine/Component.h"
#include "platform/engine/Errors.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

enum class ArgKind { None, Bool, Int, Float, String };
std::string_view toString(ArgKind kind);

struct OperationInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    std::function<void(Component&, const Json&)> invoke; // the Json is null when there is no argument
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, FieldReader&)> read;
    std::function<Json(const Component&)> write;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance; // true for the type and its subclasses
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* findField(std::string_view field) const;
    const OperationInfo* findOperation(std::string_view operation) const;
    // Calls an operation by name, checking the argument against its kind. Throws
    // UnknownOperationError for an unknown name and std::invalid_argument for a wrong argument.
    void call(Component& target, std::string_view operation, const Json& argument = nullptr) const;
    Json dump(const Component& component) const; // every field, in registration order
};

namespace detail {
template <class A> ArgKind argKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        return ArgKind::Int;
    } else if constexpr (std::is_floating_point_v<D>) {
        return ArgKind::Float;
    } else {
        static_assert(std::is_same_v<D, std::string>, "operation arguments are bool, int, float or string");
        return ArgKind::String;
    }
}
// Converts a checked argument; `argument` matches `kind` (see TypeInfo::call).
template <class A> std::decay_t<A> argumentAs(const Json& argument) {
    using D = std::decay_t<A>;
    if constexpr (std::is_enum_v<D>) {
        return static_cast<D>(argument.get<std::int64_t>());
    } else {
        return argument.get<D>();
    }
}
std::string typeNameOf(const std::type_info& type);
} // namespace detail

template <class T> class TypeBuilder {
public:
    using Described = T;

    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class M> TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(FieldInfo{std::move(name),
                                         [member](Component& c, const Json& value, FieldReader& reader) {
                                             FieldTraits<M>::read(value, static_cast<T&>(c).*member, reader);
                                         },
                                         [member](const Component& c) {
                                             return FieldTraits<M>::write(static_cast<const T&>(c).*member);
                                         }});
        return *this;
    }

    // A field read and written through the component's own accessors, for values with rules (a
    // status that is clamped when written, a mass that must stay above zero). `V` is the value as scene
    // files give it, by default the getter's type; a checked value type such as Limited<float, ...>
    // converts to and from the accessors' type.
    template <class V = void, class C, class G, class S>
    TypeBuilder& property(std::string name, G (C::*get)() const, void (C::*set)(S)) {
        static_assert(std::is_base_of_v<C, T>);
        using Value = std::conditional_t<std::is_void_v<V>, std::remove_cvref_t<G>, V>;
        return property<Value>(
            std::move(name), [get](const T& c) { return Value{(c.*get)()}; },
            [set](T& c, Value v) { (c.*set)(std::move(v)); });
    }

    // The same through functions, for a value that no pair of member functions reaches.
    template <class V>
    TypeBuilder& property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [set](Component& c, const Json& value, FieldReader& reader) {
                V v{};
                FieldTraits<V>::read(value, v, reader);
                set(static_cast<T&>(c), v);
            },
            [get](const Component& c) { return FieldTraits<V>::write(get(static_cast<const T&>(c))); }});
        return *this;
    }

    template <class C> TypeBuilder& op(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations.push_back(
            OperationInfo{std::move(name), ArgKind::None,
                          [method](Component& c, const Json&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

    template <class C, class A> TypeBuilder& op(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations.push_back(OperationInfo{
            std::move(name), detail::argKindOf<A>(), [method](Component& c, const Json& argument) {
                (static_cast<T&>(c).*method)(detail::argumentAs<A>(argument));
            }});
        return *this;
    }

private:
    TypeInfo& info_;
};

// Register a field or an operation of the type being described under its member's own name, so the
// name is written once. `builder` is the TypeBuilder& a describe() function receives; the member
// may be declared in a base class. Each expands to one call that returns the builder:
//
//   SE_FIELD(type, Gift_Particle);  // type.field("Gift_Particle", &level1::Gift_Particle)
//   SE_OP(type, showScreen);        // type.op("showScreen", &level1::showScreen)
//
// C++ gives no other way to turn a member into its name, hence the macros.
#define SE_FIELD(builder, member)                                                                            \
    (builder).field(#member, &std::remove_reference_t<decltype(builder)>::Described::member)
#define SE_OP(builder, member)                                                                               \
    (builder).op(#member, &std::remove_reference_t<decltype(builder)>::Described::member)

// A transform kind other than the plain one ("rect" for user-interface objects): scene objects
// that carry the key get a transform made by `create`, whose own values `read` fills in.
struct TransformKind {
    std::string key;
    std::function<std::unique_ptr<Transform>(SceneObject&)> create;
    std::function<void(Transform&, const Json&, FieldReader&)> read;
    std::function<Json(const Transform&)> write;
    std::function<bool(const Transform&)> matches;
};

class TypeRegistry {
public:
    // Types are a property of the program, not of one engine, so there is one registry.
    static TypeRegistry& global();

    template <class T> const TypeInfo& add() {
        if (const TypeInfo* existing = find(std::type_index(typeid(T)))) {
            return *existing;
        }
        auto info = std::make_unique<TypeInfo>();
        info->name = detail::typeNameOf(typeid(T));
        info->type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create = [] { return std::make_unique<T>(); };
        }
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        TypeBuilder<T> builder(*info);
        T::describe(builder);
        return insert(std::move(info));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* of(const Component& component) const;
    std::vector<const TypeInfo*> all() const;

    void addTransformKind(TransformKind kind);
    const TransformKind* findTransformKind(std::string_view key) const;
    const TransformKind* transformKindOf(const Transform& transform) const;
    const std::vector<TransformKind>& transformKinds() const { return transformKinds_; }

    // Creates a registered component by name, with its type info attached. Null if unknown.
    std::unique_ptr<Component> create(std::string_view name) const;

private:
    const TypeInfo& insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, const TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, const TypeInfo*> byType_;
    std::vector<TransformKind> transformKinds_;
};

} // namespace engine
