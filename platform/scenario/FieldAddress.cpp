/*
 * Parses the text address of a component or field and reads or writes what it names in the running
 * engine. Parse checks only the form; the names are looked up by Resolve, anew on each Read and
 * Write, so an address can be parsed before its object exists. Reflected fields are tried first,
 * and the component's enabled flag is what remains.
 */
#include "platform/scenario/FieldAddress.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/scenario/ObjectPath.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/SchemaCheck.h"

namespace vx {

namespace {

constexpr const char* kEnabled = "enabled";

const FieldInfo* FindField(const Component* c, const std::string& field) {
    return c->type().FindField(field);
}

}  // namespace

FieldAddress FieldAddress::Parse(const nlohmann::json& j, const SchemaCheck& check,
                                 const std::string& ptr, bool withField) {
    const std::string form =
        withField ? "\"/object/path:Component.field\"" : "\"/object/path:Component\"";
    const std::string& s = check.String(j, ptr, form);
    // The last colon splits, so the object path may hold colons itself. The colon must be at
    // position 2 or later: "/A:C" passes, "/:C" does not.
    const auto colon = s.rfind(':');
    const bool pathOk = !s.empty() && s[0] == '/' && colon != std::string::npos && colon >= 2;
    FieldAddress a;
    if (pathOk) {
        a.path = s.substr(0, colon);
        const std::string rest = s.substr(colon + 1);
        const auto dot = rest.find('.');
        // The first dot splits component from field. A text of the other form leaves the names
        // empty, so the check below reports it like any malformed address.
        if (withField && dot != std::string::npos) {
            a.component = rest.substr(0, dot);
            a.field = rest.substr(dot + 1);
        } else if (!withField && dot == std::string::npos) {
            a.component = rest;
        }
    }
    if (a.component.empty() || (withField && a.field.empty()))
        check.Fail(ptr, "expected " + form + ", got " + j.dump());
    return a;
}

Component* FieldAddress::Resolve(Engine& engine) const {
    Component* c = ObjectPath::RequireComponent(ObjectPath::Require(engine, path), component);
    if (!field.empty() && field != kEnabled && !FindField(c, field))
        throw ScenarioError(component + " has no field '" + field + "'");
    return c;
}

nlohmann::json FieldAddress::Read(Engine& engine) const {
    Component* c = Resolve(engine);
    if (const FieldInfo* f = FindField(c, field)) return f->get(*c);
    // Resolve has refused unknown names, so a named field that was not found can only be
    // "enabled".
    return c->enabled();
}

void FieldAddress::Write(Engine& engine, const nlohmann::json& value, const LoadContext& ctx,
                         const std::string& ptr) const {
    Component* c = Resolve(engine);
    if (const FieldInfo* f = FindField(c, field)) {
        f->set(*c, value, ctx, ptr);
        return;
    }
    // Checked before the conversion, because get<bool> would throw the JSON library's own error
    // without the place in the file.
    if (!value.is_boolean())
        ctx.Fail(ptr,
                 "expected a boolean for " + component + ".enabled, got " + JsonTypeName(value));
    c->SetEnabled(value.get<bool>());
}

}  // namespace vx
