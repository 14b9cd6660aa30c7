/*
 * Turns JSON values into typed fields and back, resolves the object paths and type names found in
 * them, and keeps the table of described component types. Loading runs from a codec's Load through
 * small shared helpers, and a bad value ends in LoadContext::Fail, which throws with the file and
 * the place in it. Lookups by member name walk the base links of TypeInfo, so inherited members
 * are found once Registry::Finalize has set those links. Binding::Invoke uses the same type lookup
 * at run time, but answers a missing target or component with a log line and false instead of a
 * throw.
 */
#include "platform/core/Reflection.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"

namespace vx {

// Words a value for an error message. Scalars appear as their JSON text, so the string "5" keeps
// its quotes and can be told from the number 5, while arrays and objects are named by kind to keep
// the message short.
std::string JsonTypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case json::value_t::string:
            return j.dump();
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return j.dump();
    }
}

namespace {
// Does not return, because Fail throws. Callers rely on that: the code after a check may treat the
// check as passed.
[[noreturn]] void Expected(const LoadContext& c, const std::string& ptr, const char* what,
                           const json& j) {
    c.Fail(ptr, std::string("expected ") + what + ", got " + JsonTypeName(j));
}
float Num(const json& j, const LoadContext& c, const std::string& ptr) {
    if (!j.is_number()) Expected(c, ptr, "a number", j);
    const double d = j.get<double>();
    // Parsed JSON text holds no NaN or infinity, but a json value built in code can; it is refused
    // before it reaches a field.
    if (!std::isfinite(d)) Expected(c, ptr, "a finite number", j);
    return static_cast<float>(d);
}
// Fills out from an array of minN to n numbers, or from an object keyed by x, y, z, w. An object
// may name just some components, and the rest keep what the caller put in out: with n = 2 and out
// = (1, 2), {"y": 3} gives (1, 3). n may be at most 4, the number of key names.
void Floats(const json& j, float* out, size_t n, size_t minN, const LoadContext& c,
            const std::string& ptr, const char* what) {
    if (j.is_array()) {
        // Tested before the loop, since out has room for n floats.
        if (j.size() < minN || j.size() > n) Expected(c, ptr, what, j);
        // The element's pointer is only spelled out for an error: loads are hot.
        for (size_t i = 0; i < j.size(); ++i)
            out[i] = j[i].is_number_integer() ? static_cast<float>(j[i].get<double>())
                                              : Num(j[i], c, ptr + "/" + std::to_string(i));
        return;
    }
    if (j.is_object()) {
        static const char* keys[] = {"x", "y", "z", "w"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            size_t k = 0;
            while (k < n && it.key() != keys[k]) ++k;
            // k == n means that none of the first n names matched, as with "z" for a Vector2. The
            // throw also keeps the write to out[k] in range.
            if (k == n) c.Fail(ptr + "/" + it.key(), "unknown component '" + it.key() + "'");
            out[k] = Num(it.value(), c, ptr + "/" + it.key());
        }
        return;
    }
    Expected(c, ptr, what, j);
}
}  // namespace

json FieldCodec<bool>::Save(const bool& v) {
    return v;
}
void FieldCodec<bool>::Load(const json& j, bool& v, const LoadContext& c, const std::string& p) {
    if (!j.is_boolean()) Expected(c, p, name, j);
    v = j.get<bool>();
}
json FieldCodec<int>::Save(const int& v) {
    return v;
}
// Takes whole numbers in either spelling: 3 and 3.0 both load as 3, while 3.5 fails, as does a
// string.
void FieldCodec<int>::Load(const json& j, int& v, const LoadContext& c, const std::string& p) {
    if (j.is_number_integer()) {
        const auto i = j.get<int64_t>();
        // Compared at 64 bits, so 3000000000 is reported instead of being cut down to a wrong int.
        if (i < INT32_MIN || i > INT32_MAX) Expected(c, p, "a 32-bit integer", j);
        v = static_cast<int>(i);
        return;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The range is tested before the cast because converting a double that does not fit an int
        // is undefined. NaN fails the first comparison and infinity the range test, so both fall
        // through to the error.
        if (std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX) {
            v = static_cast<int>(d);
            return;
        }
    }
    Expected(c, p, name, j);
}
json FieldCodec<float>::Save(const float& v) {
    return v;
}
void FieldCodec<float>::Load(const json& j, float& v, const LoadContext& c, const std::string& p) {
    v = Num(j, c, p);
}
json FieldCodec<double>::Save(const double& v) {
    return v;
}
void FieldCodec<double>::Load(const json& j, double& v, const LoadContext& c,
                              const std::string& p) {
    if (!j.is_number()) Expected(c, p, name, j);
    v = j.get<double>();
}
json FieldCodec<std::string>::Save(const std::string& v) {
    return v;
}
void FieldCodec<std::string>::Load(const json& j, std::string& v, const LoadContext& c,
                                   const std::string& p) {
    if (!j.is_string()) Expected(c, p, name, j);
    v = j.get<std::string>();
}
json FieldCodec<Vector2>::Save(const Vector2& v) {
    return json::array({v.x, v.y});
}
void FieldCodec<Vector2>::Load(const json& j, Vector2& v, const LoadContext& c,
                               const std::string& p) {
    // Starts from the current value, so the object form can change one component and leave the
    // other.
    float f[2] = {v.x, v.y};
    Floats(j, f, 2, 2, c, p, name);
    v = Vector2(f[0], f[1]);
}
json FieldCodec<Vector3>::Save(const Vector3& v) {
    return json::array({v.x, v.y, v.z});
}
void FieldCodec<Vector3>::Load(const json& j, Vector3& v, const LoadContext& c,
                               const std::string& p) {
    float f[3] = {v.x, v.y, v.z};
    Floats(j, f, 3, 3, c, p, name);
    v = Vector3(f[0], f[1], f[2]);
}
// Rotations are stored as the three Euler angles that Load passes to Quaternion::Euler, not as
// four quaternion components.
json FieldCodec<Quaternion>::Save(const Quaternion& q) {
    const Vector3 e = q.eulerAngles();
    return json::array({e.x, e.y, e.z});
}
void FieldCodec<Quaternion>::Load(const json& j, Quaternion& v, const LoadContext& c,
                                  const std::string& p) {
    // Starts from zero and not from the current rotation, so {"y": 90} means the angles (0, 90,
    // 0).
    float f[3] = {0, 0, 0};
    Floats(j, f, 3, 3, c, p, name);
    v = Quaternion::Euler(f[0], f[1], f[2]);
}
json FieldCodec<Color>::Save(const Color& v) {
    return json::array({v.r, v.g, v.b, v.a});
}
void FieldCodec<Color>::Load(const json& j, Color& v, const LoadContext& c, const std::string& p) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        // The digits are checked before sscanf, because %2x by itself would also accept blanks, a
        // sign or a 0x prefix. With six digits sscanf fills three values and a stays 255:
        // "#ff8000" reads 255, 128, 0 and becomes about (1, 0.5, 0, 1).
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos &&
                        (n = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a)) >= 3;
        if (!ok) Expected(c, p, name, j);
        v = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) Expected(c, p, name, j);
    // Alpha starts at 1, so an array of three numbers gives an opaque colour. The size check above
    // keeps i below 4.
    float f[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) f[i] = Num(j[i], c, p + "/" + std::to_string(i));
    v = Color(f[0], f[1], f[2], f[3]);
}
json FieldCodec<Rect>::Save(const Rect& v) {
    return json::array({v.x, v.y, v.width, v.height});
}
void FieldCodec<Rect>::Load(const json& j, Rect& v, const LoadContext& c, const std::string& p) {
    if (!j.is_array() || j.size() != 4) Expected(c, p, name, j);
    // The four numbers are read before v is assigned, so a bad one leaves v as it was.
    v = Rect(Num(j[0], c, p + "/0"), Num(j[1], c, p + "/1"), Num(j[2], c, p + "/2"),
             Num(j[3], c, p + "/3"));
}

// Null and the empty string mean "no object" and return nullptr; any other value either gives an
// object or throws. With componentType set, the path may end in ":Type", so "/Level/Door:Lock"
// gives the path "/Level/Door" and the type "Lock". Without a colon componentType is left
// untouched.
GameObject* ResolveObjectRef(const json& j, const LoadContext& c, const std::string& ptr,
                             std::string* componentType) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) Expected(c, ptr, "an object path", j);
    std::string path = j.get<std::string>();
    if (path.empty()) return nullptr;
    // The last colon splits, so "/a:b:T" gives "/a:b" and "T".
    if (const auto colon = path.rfind(':'); colon != std::string::npos) {
        if (!componentType) c.Fail(ptr, "an object reference takes no component type: " + j.dump());
        *componentType = path.substr(colon + 1);
        path.resize(colon);
    }
    // For ":T" the path is empty by now; path[0] then reads the terminating null character and the
    // value is refused here.
    if (path[0] != '/') c.Fail(ptr, "expected an object path starting with '/', got " + j.dump());
    // An unset resolver ends in the same error as an unknown path.
    GameObject* g = c.resolveObject ? c.resolveObject(path) : nullptr;
    if (!g) c.Fail(ptr, "no object at path " + path);
    return g;
}

// For a described type any component derived from it matches, so a base name finds the first such
// component in the object's order. A name that is not in the registry is compared with each
// component's own type name.
Component* FindComponentByTypeName(GameObject* g, const std::string& typeName) {
    const TypeInfo* wanted = Registry::Instance().Find(typeName);
    for (const auto& comp : g->components())
        if (wanted ? comp->type().IsA(*wanted) : comp->typeName() == typeName) return comp.get();
    return nullptr;
}

void FieldCodec<Prefab>::Load(const json& j, Prefab& v, const LoadContext& c,
                              const std::string& ptr) {
    if (j.is_null()) {
        v = Prefab{};
        return;
    }
    if (!j.is_string()) Expected(c, ptr, name, j);
    v.file = j.get<std::string>();
    // Calling an empty std::function would throw an error without a place in the file, so it is
    // tested first.
    if (!c.loadTemplate) c.Fail(ptr, "templates cannot be loaded here");
    try {
        v.root = c.loadTemplate(v.file);
    } catch (const ContentError& e) {
        // Thrown again with the file and pointer of the reference, so the message tells both who
        // asked for the template and what is wrong in it.
        c.Fail(ptr, "template '" + v.file + "' is bad: " + e.what());
    }
}

// The JSON type picks the alternative of Arg: 3 becomes an int and 3.0 a float, which matters to
// operations that take text. Integers go through the int codec for its range check.
Arg ArgFromJson(const json& j, const LoadContext& c, const std::string& ptr) {
    if (j.is_null()) return std::monostate{};
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) {
        int i = 0;
        FieldCodec<int>::Load(j, i, c, ptr);
        return i;
    }
    if (j.is_number_float()) return static_cast<float>(j.get<double>());
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object() && j.size() == 1 && j.contains("object")) {
        Ref<GameObject> r;
        FieldCodec<Ref<GameObject>>::Load(j["object"], r, c, ptr + "/object");
        return r;
    }
    Expected(c, ptr, "an argument (integer, number, string, boolean or {\"object\": path})", j);
}

json FieldCodec<Binding>::Save(const Binding& v) {
    json j = {{"target", v.target ? json(v.target->Path()) : json(nullptr)},
              {"component", v.component},
              {"method", v.method}};
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            // A binding without an argument gets no "arg" key at all.
            if constexpr (std::is_same_v<A, std::monostate>) {
            } else if constexpr (std::is_same_v<A, Ref<GameObject>>) {
                j["arg"] = {{"object", a ? json(a->Path()) : json(nullptr)}};
            } else {
                j["arg"] = a;
            }
        },
        v.arg);
    return j;
}

void FieldCodec<Binding>::Load(const json& j, Binding& v, const LoadContext& c,
                               const std::string& ptr) {
    if (!j.is_object()) Expected(c, ptr, name, j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        // Unknown keys are errors, so a misspelt optional key such as "args" is not silently
        // dropped.
        if (k != "target" && k != "component" && k != "method" && k != "arg")
            c.Fail(ptr + "/" + k, "unknown key '" + k + "' in a binding");
    }
    // The key must be present but may be null; the binding then loads without a target, and Invoke
    // reports that.
    if (!j.contains("target")) c.Fail(ptr, "a binding needs a \"target\"");
    if (!j.contains("method") || !j["method"].is_string())
        c.Fail(ptr + "/method", "a binding needs a \"method\" string");
    // Built in a local and moved into v at the end, so a throw on the way leaves v unchanged.
    Binding b;
    FieldCodec<Ref<GameObject>>::Load(j["target"], b.target, c, ptr + "/target");
    b.method = j["method"];
    if (j.contains("component")) {
        if (!j["component"].is_string())
            Expected(c, ptr + "/component", "a component type", j["component"]);
        b.component = j["component"];
        // A named component lets the operation be checked at load time. Without one, the method
        // name is taken as it is, since it goes to SendMessage when invoked.
        const TypeInfo* t = Registry::Instance().Find(b.component);
        if (!t) c.Fail(ptr + "/component", "unknown component type '" + b.component + "'");
        if (!t->FindMethod(b.method))
            c.Fail(ptr + "/method", b.component + " has no operation '" + b.method + "'");
    }
    if (j.contains("arg")) b.arg = ArgFromJson(j["arg"], c, ptr + "/arg");
    v = std::move(b);
}

void FieldCodec<Binding>::Remap(Binding& v, const RemapTable& t) {
    FieldCodec<Ref<GameObject>>::Remap(v.target, t);
    // The argument can refer to an object in the copied tree too, so it has to follow the copy
    // just like the target.
    if (auto* r = std::get_if<Ref<GameObject>>(&v.arg)) FieldCodec<Ref<GameObject>>::Remap(*r, t);
}

// False means that the target or the component is missing, or that CallMethod returned false. With
// no component named the message goes to the whole object and the result is true, whatever
// SendMessage met.
bool Binding::Invoke() const {
    GameObject* g = target.get();
    Engine* e = Engine::CurrentOrNull();
    if (!g) {
        // Without a target there is no object to ask for its engine, so the current one is used,
        // and nothing is logged if there is none.
        if (e) e->log().Write("Binding " + component + "." + method + ": the target is missing");
        return false;
    }
    if (component.empty()) {
        g->SendMessage(method, arg);
        return true;
    }
    Component* c = FindComponentByTypeName(g, component);
    if (!c) {
        g->engine().log().Write("Binding " + component + "." + method + ": " + g->Path() +
                                " has no " + component);
        return false;
    }
    return c->CallMethod(method, arg);
}

// ---------------------------------------------------------------- type info

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    // The pointer returned leads into the type's own vector. It stays good because the lists are
    // filled before the type is added to the registry.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}
const RoutineInfo* TypeInfo::FindRoutine(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& r : t->routines)
            if (r.name == n) return &r;
    return nullptr;
}
const StaticInfo* TypeInfo::FindStatic(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& s : t->statics)
            if (s.name == n) return &s;
    return nullptr;
}
bool TypeInfo::IsA(const TypeInfo& other) const {
    // Compares addresses, not names, so other has to be the registry's own entry. A type counts as
    // itself.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

Registry& Registry::Instance() {
    // Made on the first call, so the static initialisers of VX_REFLECT find it ready in whatever
    // order the source files run.
    static Registry r;
    return r;
}

void Registry::Add(std::unique_ptr<TypeInfo> info) {
    TypeInfo* raw = info.get();
    if (byName_.count(raw->name)) {
        std::fprintf(stderr, "component type %s is described twice\n", raw->name.c_str());
        // The first description stays; the second is freed here, before any table has seen it.
        return;
    }
    byType_[raw->type] = raw;
    // Taken before the push, so the ordinal equals the index in ordered_, starting at 0.
    raw->ordinal = ordered_.size();
    ordered_.push_back(raw);
    // This map owns the entry. The raw pointers stored above stay valid because the TypeInfo sits
    // on the heap and does not move when the map grows.
    byName_.emplace(raw->name, std::move(info));
    // Described while a run goes on (a class first named by a lookup): the links are made at
    // once, so lookups by the described bases stay right.
    const bool wasFinal = finalized_;
    // Cleared first, or Finalize would return at once.
    finalized_ = false;
    if (wasFinal) Finalize();
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

void Registry::Finalize() {
    if (finalized_) return;
    for (auto& [name, info] : byName_) {
        (void)name;
        info->base = nullptr;
        // Declare gives every type Component as its default base, Component included. Without the
        // second test Component would become its own base and the walks up the chain would not
        // end.
        if (info->baseType != std::type_index(typeid(void)) && info->baseType != info->type) {
            auto it = byType_.find(info->baseType);
            // A base that is not described leaves the link null, and the chain ends there.
            if (it != byType_.end()) info->base = it->second;
        }
    }
    finalized_ = true;
}

void Registry::ResetStatics() const {
    // Within one type the statics get their defaults first, so its reset functions run after that
    // and may overwrite them.
    for (const TypeInfo* t : ordered_) {
        for (const auto& s : t->statics) s.reset();
        for (const auto& r : t->resets) r();
    }
}

const StaticInfo* Registry::FindStatic(const std::string& qualified) const {
    // Splits at the first dot: "Game.score" looks for the static "score" of "Game" and its bases.
    const auto dot = qualified.find('.');
    if (dot == std::string::npos) return nullptr;
    const TypeInfo* t = Find(qualified.substr(0, dot));
    return t ? t->FindStatic(qualified.substr(dot + 1)) : nullptr;
}

// Component is the root of every chain; it describes nothing itself.
VX_REFLECT(Component) {}

}  // namespace vx
