/*
 * Describes component classes as data, so that their fields, operations, routines and statics can
 * be reached by name. VX_REFLECT calls Registry::Declare during static initialisation, which fills
 * a TypeInfo through a TypeBuilder; the builder wraps member pointers in closures that take a
 * plain Component. FieldCodec gives a field type its JSON form, its decoding and its handling of
 * references after a copy. Base links are set later by Registry::Finalize, since source files
 * register in no fixed order. A class that was not described gets a bare entry the first time
 * TypeOf asks for it.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vx {

using json = nlohmann::json;

// What field decoders need from the loader: where they are, and how to resolve names.
struct LoadContext {
    std::string file;
    // May be empty; a reference to an object then fails like an unknown path.
    std::function<GameObject*(const std::string& path)> resolveObject;
    // May be empty where templates cannot be loaded; a Prefab field that names a file then fails
    // with an error.
    std::function<GameObject*(const std::string& file)> loadTemplate;
    // The way out for bad content. pointer is the place inside the file, built up by the codecs as
    // they descend, such as "/arg/object". Marked noreturn so that a function with a result may
    // end in this call.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& what) const {
        throw ContentError(file, pointer, what);
    }
};

// Original-to-copy map of an instantiation; references inside the copied tree follow it.
// Each original of a copied tree and its copy. Filled while copying, then sorted for the lookups
// of the remapping pass: one allocation for the whole table, where a hash map made one an entry.
struct RemapTable {
    // Pairs of original and copy. The order of use is every Add, then Seal, then Find: Find is a
    // binary search and gives wrong answers on unsorted entries, so an Add after Seal calls for
    // another Seal.
    std::vector<std::pair<const Object*, Object*>> entries;
    void Add(const Object* original, Object* copy) { entries.emplace_back(original, copy); }
    void Seal() {
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            // std::less orders unrelated pointers reliably, which the plain < operator does not
            // promise. Find has to use the same ordering.
            return std::less<const Object*>()(a.first, b.first);
        });
    }
    // Returns nullptr for an object that was not copied; the codecs then leave the reference as it
    // is, so links out of the copied tree still lead to the same object.
    Object* Find(const Object* o) const {
        auto it = std::lower_bound(
            entries.begin(), entries.end(), o,
            [](const auto& e, const Object* k) { return std::less<const Object*>()(e.first, k); });
        // lower_bound gives the first entry not below o, which may belong to another object, hence
        // the comparison.
        return it != entries.end() && it->first == o ? it->second : nullptr;
    }
};

std::string JsonTypeName(const json& j);

// Declared without a body, so a field of an unsupported type fails to compile. Enable lets whole
// families of types, such as enums, be matched by a condition.
template <class T, class Enable = void>
struct FieldCodec;

// For types that hold no references, so Remap has nothing to do. NAME serves twice: as the type
// name shown for a field and as the words after "expected" in load errors.
#define VX_SIMPLE_CODEC(T, NAME)                                                             \
    template <>                                                                              \
    struct FieldCodec<T> {                                                                   \
        static constexpr const char* name = NAME;                                            \
        static json Save(const T& v);                                                        \
        static void Load(const json& j, T& v, const LoadContext& c, const std::string& ptr); \
        static void Remap(T&, const RemapTable&) {}                                          \
    };
VX_SIMPLE_CODEC(bool, "a boolean")
VX_SIMPLE_CODEC(int, "an integer")
VX_SIMPLE_CODEC(float, "a number")
VX_SIMPLE_CODEC(double, "a number")
VX_SIMPLE_CODEC(std::string, "a string")
VX_SIMPLE_CODEC(Vector2, "a vector [x, y]")
VX_SIMPLE_CODEC(Vector3, "a vector [x, y, z]")
VX_SIMPLE_CODEC(Quaternion, "Euler angles [x, y, z]")
VX_SIMPLE_CODEC(Color, "a colour [r, g, b(, a)] or \"#rrggbb(aa)\"")
VX_SIMPLE_CODEC(Rect, "a rectangle [x, y, width, height]")
#undef VX_SIMPLE_CODEC

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "an integer";
    // Enums are stored by number, so changing an enumerator's value changes the meaning of files
    // already saved.
    static json Save(const E& v) { return static_cast<int>(v); }
    static void Load(const json& j, E& v, const LoadContext& c, const std::string& ptr) {
        int i = 0;
        FieldCodec<int>::Load(j, i, c, ptr);
        v = static_cast<E>(i);
    }
    static void Remap(E&, const RemapTable&) {}
};

GameObject* ResolveObjectRef(const json& j, const LoadContext& c, const std::string& ptr,
                             std::string* componentType);
Component* FindComponentByTypeName(GameObject* g, const std::string& typeName);

template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr const char* name = "an object path";
    static json Save(const Ref<GameObject>& v) { return v ? json(v->Path()) : json(nullptr); }
    static void Load(const json& j, Ref<GameObject>& v, const LoadContext& c,
                     const std::string& ptr) {
        // The nullptr says that no ":Type" suffix is allowed here, because the reference is to the
        // object itself.
        v = ResolveObjectRef(j, c, ptr, nullptr);
    }
    static void Remap(Ref<GameObject>& v, const RemapTable& t) {
        // The table holds plain Object pointers. The cast relies on the copy of a GameObject being
        // a GameObject.
        if (auto* o = t.Find(v.get())) v = static_cast<GameObject*>(o);
    }
};

// A reference to a component is written as the path of its object. On loading, the path may carry
// a ":Type" suffix that names the component; without it GetComponent<T>() chooses.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* name = "an object path";
    static json Save(const Ref<T>& v) { return v ? json(v->gameObject()->Path()) : json(nullptr); }
    static void Load(const json& j, Ref<T>& v, const LoadContext& c, const std::string& ptr) {
        std::string typeName;
        GameObject* g = ResolveObjectRef(j, c, ptr, &typeName);
        if (!g) {
            v = nullptr;
            return;
        }
        T* comp = nullptr;
        // The name is free text, so it may find a component that is not a T; dynamic_cast turns
        // that into null and it is reported like a missing one.
        if (!typeName.empty())
            comp = dynamic_cast<T*>(FindComponentByTypeName(g, typeName));
        else
            comp = g->GetComponent<T>();
        if (!comp)
            c.Fail(ptr, "object " + g->Path() + " has no " +
                            (typeName.empty() ? std::string("component of the field's type")
                                              : typeName));
        v = comp;
    }
    static void Remap(Ref<T>& v, const RemapTable& t) {
        // As for objects, a component outside the copied tree is not in the table and the
        // reference stays.
        if (auto* o = t.Find(v.get())) v = static_cast<T*>(o);
    }
};

template <>
struct FieldCodec<Prefab> {
    static constexpr const char* name = "a template file";
    // Just the file name is saved; the root is obtained again through loadTemplate on loading.
    static json Save(const Prefab& v) { return v.file.empty() ? json(nullptr) : json(v.file); }
    static void Load(const json& j, Prefab& v, const LoadContext& c, const std::string& ptr);
    static void Remap(Prefab&, const RemapTable&) {}
};

template <>
struct FieldCodec<Binding> {
    static constexpr const char* name = "a binding {target, component, method, arg}";
    static json Save(const Binding& v);
    static void Load(const json& j, Binding& v, const LoadContext& c, const std::string& ptr);
    static void Remap(Binding& v, const RemapTable& t);
};

// Hands each element to its own codec, so nested arrays work too, and errors name the element: a
// bad third entry of "/items" is reported at "/items/2".
template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* name = "an array";
    static json Save(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Save(e));
        return a;
    }
    static void Load(const json& j, std::vector<T>& v, const LoadContext& c,
                     const std::string& ptr) {
        if (!j.is_array()) c.Fail(ptr, std::string("expected an array, got ") + JsonTypeName(j));
        // Elements start out value-initialised, not from the old contents, so a partial object
        // such as {"x": 1} is completed from the defaults of T. The old array is replaced as a
        // whole, and not until every element has loaded.
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::Load(j[i], out[i], c, ptr + "/" + std::to_string(i));
        v = std::move(out);
    }
    static void Remap(std::vector<T>& v, const RemapTable& t) {
        for (auto& e : v) FieldCodec<T>::Remap(e, t);
    }
};

// One field of a class, with its real type hidden behind closures. They cast the Component to the
// described class without a check, so a caller must pass an object of that class or of one derived
// from it.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<json(const Component&)> get;
    // The string is the place of the value in the file, used for error messages.
    std::function<void(Component&, const json&, const LoadContext&, const std::string&)> set;
    // Copies references as they are, still leading to the originals; remap has to run afterwards
    // to turn them towards the copies.
    std::function<void(Component& dst, const Component& src)> copy;
    std::function<void(Component&, const RemapTable&)> remap;
};

struct MethodInfo {
    std::string name;
    // The Arg is converted to the parameter's type by ArgAs; operations without a parameter ignore
    // it.
    std::function<void(Component&, const Arg&)> call;
};

struct RoutineInfo {
    std::string name;
    // Calls the member function and hands the Routine back; running it is up to the caller.
    std::function<Routine(Component&)> start;
};

// Takes no Component: the closures hold the address of the variable, which must therefore live as
// long as the registry.
struct StaticInfo {
    std::string name;
    std::function<json()> get;
    std::function<void(const json&, const LoadContext&, const std::string&)> set;
    std::function<void()> reset;
};

struct TypeInfo {
    std::string name;
    // typeid(void) means "not set". Finalize reads it in baseType as having no base.
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    // Null until Finalize has run; before that the lookups see just the class's own members.
    const TypeInfo* base = nullptr;
    size_t ordinal = 0;  // the order of description: a dense key for per-type tables
    std::function<std::unique_ptr<Component>()> create;
    // The class's own answer to "is this one of mine?", which the described bases must agree with.
    bool (*isInstance)(const Component&) = nullptr;
    // Whether the class, or a base below Component, declares its own version of these functions.
    // Declare works this out at compile time.
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<RoutineInfo> routines;
    std::vector<StaticInfo> statics;
    std::vector<std::function<void()>> resets;
    // Run on a component loaded from a file once its fields are set, before it takes part in
    // the frame: files it names are read here, with the scene, not in the frame it first wakes.
    std::function<void(Component&)> prepare;

    // Lookups walk the base chain, most derived first.
    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
    const RoutineInfo* FindRoutine(const std::string& n) const;
    const StaticInfo* FindStatic(const std::string& n) const;
    bool IsA(const TypeInfo& other) const;
};

Arg ArgFromJson(const json& j, const LoadContext& c, const std::string& ptr);

// Converts leniently and does not throw on a mismatch: a string given to an int parameter becomes
// 0, a missing object becomes nullptr, and a number given to a string parameter goes through
// ArgToString.
template <class A>
A ArgAs(const Arg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return ArgToString(a);
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        if (auto* r = std::get_if<Ref<GameObject>>(&a)) return r->get();
        return nullptr;
    } else if constexpr (std::is_arithmetic_v<D>) {
        if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&a)) {
            // bool is left out because its limits are false and true: -1.0 would saturate to
            // false, where the plain cast gives true.
            if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool>) {
                // Saturates: a number from outside (a scenario's call) may be of any size.
                using Limits = std::numeric_limits<D>;
                // NaN must go first, since it fails both comparisons below and casting it to an
                // integer is undefined.
                if (std::isnan(*f)) return D{};
                if (*f <= static_cast<float>(Limits::min())) return Limits::min();
                // The comparison has to include equality. For int the limit 2147483647 rounds up
                // to 2147483648 as a float, which no longer fits; the next lower float,
                // 2147483520, does and is cast normally.
                if (*f >= static_cast<float>(Limits::max())) return Limits::max();
            }
            return static_cast<D>(*f);
        }
        if (auto* b = std::get_if<bool>(&a)) return static_cast<D>(*b);
        return D{};
    } else {
        // The condition depends on D, so it fires for a type that reaches this branch and not when
        // the template is merely read.
        static_assert(sizeof(D) == 0, "unsupported argument type of an operation");
    }
}

// Fills one TypeInfo for the class T. It keeps a reference to it and is used just while the
// describe function runs; the calls return the builder so that they can be chained.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Replaces the default base, Component. B needs a description of its own, or Finalize
        // finds nothing to link to and inherited names are not found.
        info_.baseType = typeid(B);
        return *this;
    }

    template <class C, class U>
    TypeBuilder& Field(const std::string& name, U C::*member) {
        // C is deduced apart from T because a pointer to an inherited member has the type of the
        // class that declares it.
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<U>::name;
        f.get = [member](const Component& c) {
            return FieldCodec<U>::Save(static_cast<const T&>(c).*member);
        };
        f.set = [member](Component& c, const json& j, const LoadContext& ctx,
                         const std::string& ptr) {
            // Loads straight into the member, so the object is not told of the change. Property is
            // the choice when it must be.
            FieldCodec<U>::Load(j, static_cast<T&>(c).*member, ctx, ptr);
        };
        f.copy = [member](Component& d, const Component& s) {
            static_cast<T&>(d).*member = static_cast<const T&>(s).*member;
        };
        f.remap = [member](Component& c, const RemapTable& t) {
            FieldCodec<U>::Remap(static_cast<T&>(c).*member, t);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through the class's accessors, for values whose writes must be
    // noticed (a transform's pose, a collider's size).
    template <class C, class G, class S>
    TypeBuilder& Property(const std::string& name, G (C::*getter)() const, void (C::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T>);
        using U = std::decay_t<G>;
        // The same codec serves both directions, so getter and setter have to agree on the type
        // apart from const and reference.
        static_assert(std::is_same_v<U, std::decay_t<S>>);
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<U>::name;
        f.get = [getter](const Component& c) {
            return FieldCodec<U>::Save((static_cast<const T&>(c).*getter)());
        };
        f.set = [getter, setter](Component& c, const json& j, const LoadContext& ctx,
                                 const std::string& ptr) {
            // Reads the current value first, so {"y": 2} for a vector keeps the other components.
            // The setter is not called if Load throws.
            U v = (static_cast<const T&>(c).*getter)();
            FieldCodec<U>::Load(j, v, ctx, ptr);
            (static_cast<T&>(c).*setter)(v);
        };
        f.copy = [getter, setter](Component& d, const Component& s) {
            (static_cast<T&>(d).*setter)((static_cast<const T&>(s).*getter)());
        };
        f.remap = [getter, setter](Component& c, const RemapTable& t) {
            U v = (static_cast<const T&>(c).*getter)();
            // The setter is called even if no reference changed, so it has to stand being given
            // the value it already has.
            FieldCodec<U>::Remap(v, t);
            (static_cast<T&>(c).*setter)(v);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The overload for operations without a parameter. The compiler picks between the two by the
    // signature of fn, which must return void in both cases.
    template <class C>
    TypeBuilder& Method(const std::string& name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back(
            {name, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& Method(const std::string& name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        // A is the declared parameter type and decides how ArgAs converts the argument.
        info_.methods.push_back(
            {name, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(ArgAs<A>(a)); }});
        return *this;
    }
    template <class C>
    TypeBuilder& Sequence(const std::string& name, Routine (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        // Stores how to start the routine; nothing runs at this point.
        info_.routines.push_back({name, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    // A class-wide static: readable and settable by name, reset to `def` at each run start.
    template <class U>
    TypeBuilder& Static(const std::string& name, U* var, U def) {
        StaticInfo s;
        s.name = name;
        s.get = [var] { return FieldCodec<U>::Save(*var); };
        s.set = [var](const json& j, const LoadContext& c, const std::string& p) {
            FieldCodec<U>::Load(j, *var, c, p);
        };
        // def is kept by value, so each reset restores the same default, whatever the variable has
        // become since.
        s.reset = [var, def] { *var = def; };
        info_.statics.push_back(std::move(s));
        return *this;
    }
    template <class U>
    TypeBuilder& Static(const std::string& name, U* var) {
        // With no default given, the reset value is U{}: zero for numbers, empty for strings.
        return Static(name, var, U{});
    }
    template <class C>
    TypeBuilder& Prepare(void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        // One function per type: a second call replaces the first, while OnReset below adds to a
        // list.
        info_.prepare = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    TypeBuilder& OnReset(std::function<void()> fn) {
        info_.resets.push_back(std::move(fn));
        return *this;
    }

  private:
    TypeInfo& info_;
};

class EngineSystem;

class Registry {
  public:
    static Registry& Instance();

    // Builds the whole description before handing it to Add, so the registry does not see a
    // half-filled type. The true it returns exists so that a static variable can be initialised by
    // the call.
    template <class T>
    static bool Declare(const std::string& name, void (*describe)(TypeBuilder<T>&)) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        // Needs a default constructor in T. The caller owns the new component.
        info->create = [] { return std::unique_ptr<Component>(new T()); };
        info->isInstance = [](const Component& c) {
            if constexpr (std::is_same_v<T, Component>)
                return true;
            else
                return dynamic_cast<const T*>(&c) != nullptr;
        };
        // When a class inherits Update unchanged, &T::Update has the type void (Component::*)();
        // once T or a base in between declares its own, the class in that type differs. A function
        // with another signature would count as well.
        info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        // Set before describe runs, so that a call to Base can replace it.
        info->baseType = typeid(Component);
        TypeBuilder<T> b(*info);
        // TypeOf passes null for a class that has no description.
        if (describe) describe(b);
        Instance().Add(std::move(info));
        return true;
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index t) const;
    // In order of description, so a type's ordinal is its index here.
    const std::vector<const TypeInfo*>& All() const { return ordered_; }
    // Resolves base links; called by each Engine before use (registration order is arbitrary).
    void Finalize();
    void ResetStatics() const;
    // "Class.static" lookup for tools and scenarios.
    const StaticInfo* FindStatic(const std::string& qualified) const;

  private:
    void Add(std::unique_ptr<TypeInfo> info);
    // Owns the descriptions; the two tables below point into them.
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<const TypeInfo*> ordered_;
    // False while base links may be out of date. Add clears it, and Finalize does nothing while it
    // is true.
    bool finalized_ = false;
};

template <class T>
const TypeInfo& TypeOf() {
    // Looked up once for each T and then kept, which is sound because entries are not removed from
    // the registry.
    static const TypeInfo* cached = [] {
        const TypeInfo* t = Registry::Instance().Find(typeid(T));
        if (!t) {
            // No describe function, so the entry has no fields or operations, and its name is
            // whatever the compiler returns for the type. If base links were already made, Add
            // makes them again at once with Component as the base.
            Registry::Declare<T>(typeid(T).name(), nullptr);
            t = Registry::Instance().Find(typeid(T));
        }
        return t;
    }();
    return *cached;
}

template <class T>
T* GameObject::AddComponent() {
    // Defined here because it needs TypeOf. The cast relies on the component being created from
    // T's own description, whose create makes a T.
    return static_cast<T*>(AddComponent(TypeOf<T>()));
}

}  // namespace vx

// Describes a component class for the registry, once, in its source file:
//   VX_REFLECT(GameManager) { t.Field("playerHealth", &GameManager::playerHealth); ... }
#define VX_REFLECT(Type)                                           \
    static void vx_describe_##Type(::vx::TypeBuilder<Type>& t);    \
    [[maybe_unused]] static const bool vx_registered_##Type =      \
        ::vx::Registry::Declare<Type>(#Type, &vx_describe_##Type); \
    static void vx_describe_##Type([[maybe_unused]] ::vx::TypeBuilder<Type>& t)
