/*
 * Holds the descriptions of component types and looks them up by name or C++ type, so that text
 * and JSON can create components, call their operations and dump their fields. TypeRegistry::add()
 * fills a TypeInfo and hands it to insert(), which takes ownership; the lookups return pointers
 * into that storage. Transform kinds are kept in a separate list.
 */
#include "platform/engine/TypeRegistry.h"

#include <stdexcept>

namespace engine {

// The wording completes the "takes ..., not ..." message in TypeInfo::call().
std::string_view toString(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "no argument";
    case ArgKind::Bool:
        return "true or false";
    case ArgKind::Int:
        return "a whole number";
    case ArgKind::Float:
        return "a number";
    case ArgKind::String:
        return "a text";
    }
    return "?";
}

namespace detail {

std::string typeNameOf(const std::type_info& type) {
    // The class name without its namespaces: scene files say "Button", not "engine::Button".
    std::string name = demangle(type.name());
    // "engine::Button" has its last "::" at 6, so the name starts at 8. Classes of equal name in
    // different namespaces therefore clash in insert().
    auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

} // namespace detail

const FieldInfo* TypeInfo::findField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) {
            return &f;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view operation) const {
    for (const auto& op : operations) {
        if (op.name == operation) {
            return &op;
        }
    }
    return nullptr;
}

namespace {
bool argumentFits(ArgKind kind, const Json& argument) {
    switch (kind) {
    case ArgKind::None:
        return argument.is_null();
    case ArgKind::Bool:
        return argument.is_boolean();
    case ArgKind::Int:
        // A whole number written as a float also fits: 3.0 equals its cast 3, while 3.5 does not.
        return argument.is_number_integer() ||
               (argument.is_number_float() &&
                argument.get<double>() == static_cast<double>(argument.get<std::int64_t>()));
    case ArgKind::Float:
        return argument.is_number();
    case ArgKind::String:
        return argument.is_string();
    }
    return false;
}

// Expects an argument that argumentFits() accepted, so turning 3.0 into 3 loses nothing.
Json normalised(ArgKind kind, const Json& argument) {
    if (kind == ArgKind::Int && argument.is_number_float()) {
        return argument.get<std::int64_t>();
    }
    return argument;
}
} // namespace

// The target must be of this type: the invokers made by TypeBuilder cast it without a check.
void TypeInfo::call(Component& target, std::string_view operation, const Json& argument) const {
    const OperationInfo* op = findOperation(operation);
    if (!op) {
        throw UnknownOperationError(name + " has no operation named \"" + std::string(operation) + "\"");
    }
    if (!argumentFits(op->argument, argument)) {
        throw std::invalid_argument(name + "." + op->name + " takes " + std::string(toString(op->argument)) +
                                    ", not " + describeJsonType(argument));
    }
    op->invoke(target, normalised(op->argument, argument));
}

Json TypeInfo::dump(const Component& component) const {
    Json out = Json::object();
    for (const auto& f : fields) {
        out[f.name] = f.write(component);
    }
    return out;
}

TypeRegistry& TypeRegistry::global() {
    // Built on first use, so registration works even during static initialisation.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    const TypeInfo& ref = *info;
    // Checked before anything is stored, so a throw leaves the registry unchanged. add() returns
    // early for a type it already knows, so a clash here means two different types.
    if (byName_.count(ref.name)) {
        throw std::logic_error("two component types are registered as " + ref.name);
    }
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    // Moving the pointer does not move the TypeInfo, so ref and both maps stay valid.
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::of(const Component& component) const {
    // typeid gives the most derived type, so an unregistered subclass yields null rather than its
    // base's entry.
    return find(std::type_index(typeid(component)));
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) {
        out.push_back(t.get());
    }
    return out;
}

// The first kind registered under a key stays; repeats are ignored. Adding one may reallocate the
// list, so pointers from findTransformKind() should not be held across this call.
void TypeRegistry::addTransformKind(TransformKind kind) {
    if (findTransformKind(kind.key)) {
        return;
    }
    transformKinds_.push_back(std::move(kind));
}

const TransformKind* TypeRegistry::findTransformKind(std::string_view key) const {
    for (const auto& k : transformKinds_) {
        if (k.key == key) {
            return &k;
        }
    }
    return nullptr;
}

// Null means that no registered kind claims the transform; if several do, the first registered
// wins.
const TransformKind* TypeRegistry::transformKindOf(const Transform& transform) const {
    for (const auto& k : transformKinds_) {
        if (k.matches && k.matches(transform)) {
            return &k;
        }
    }
    return nullptr;
}

std::unique_ptr<Component> TypeRegistry::create(std::string_view name) const {
    const TypeInfo* info = find(name);
    // Abstract types and those without a default constructor are registered with no create
    // function, so they give null too.
    if (!info || !info->create) {
        return nullptr;
    }
    std::unique_ptr<Component> c = info->create();
    // Attached after construction, so a component's constructor cannot rely on it.
    c->typeInfo_ = info;
    return c;
}

} // namespace engine
