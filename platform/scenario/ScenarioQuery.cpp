#include "platform/scenario/ScenarioQuery.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/core/Reflection.h"
#include "platform/scenario/ObjectPath.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioJournal.h"
#include "platform/scenario/SchemaCheck.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

struct KindName {
    const char* name;
    ScenarioQuery::Kind kind;
};
constexpr KindName kKinds[] = {
    {"field", ScenarioQuery::Kind::Field},
    {"static", ScenarioQuery::Kind::Static},
    {"pref", ScenarioQuery::Kind::Pref},
    {"scene", ScenarioQuery::Kind::Scene},
    {"timeScale", ScenarioQuery::Kind::TimeScale},
    {"active", ScenarioQuery::Kind::Active},
    {"text", ScenarioQuery::Kind::Text},
    {"fill", ScenarioQuery::Kind::Fill},
    {"log", ScenarioQuery::Kind::Log},
    {"requests", ScenarioQuery::Kind::Requests},
    {"audio", ScenarioQuery::Kind::Audio},
    {"clock", ScenarioQuery::Kind::Clock},
};
constexpr const char* kKindList =
    "field, static, pref, scene, timeScale, active, text, fill, log, requests, audio or clock";

nlohmann::json ReadField(Engine& engine, const std::string& path, const std::string& type,
                         const std::string& field) {
    GameObject* g = ObjectPath::Require(engine, path);
    Component* c = ObjectPath::RequireComponent(g, type);
    const FieldInfo* f = c->type().FindField(field);
    if (!f) throw ScenarioError(type + " has no field '" + field + "'");
    return f->get(*c);
}

}  // namespace

ScenarioQuery ScenarioQuery::Parse(const nlohmann::json& j, const SchemaCheck& check,
                                   const std::string& ptr) {
    const std::string what = std::string("a query: an object with one of ") + kKindList;
    check.Object(j, ptr, what);
    ScenarioQuery q;
    q.source_ = j;
    const KindName* found = nullptr;
    for (const auto& k : kKinds)
        if (j.contains(k.name)) {
            if (found)
                check.Fail(ptr, std::string("a query names one kind, got both \"") + found->name +
                                    "\" and \"" + k.name + "\"");
            found = &k;
        }
    if (!found) {
        if (j.empty()) check.Fail(ptr, "expected " + what + ", got an empty object");
        check.Fail(ptr + "/" + SchemaCheck::Token(j.begin().key()),
                   "unknown query \"" + j.begin().key() + "\" (expected " + kKindList + ")");
    }
    q.kind_ = found->kind;
    const std::string vptr = ptr + "/" + found->name;
    const nlohmann::json& v = j[found->name];
    if (q.kind_ == Kind::Pref)
        check.Members(j, ptr, {"pref"}, {"type"});
    else
        check.Members(j, ptr, {found->name});

    switch (q.kind_) {
        case Kind::Field: {
            const std::string& s = check.String(v, vptr, "\"/object/path:Component.field\"");
            const auto colon = s.rfind(':');
            const auto dot = colon == std::string::npos ? colon : s.find('.', colon);
            if (s.empty() || s[0] != '/' || colon == std::string::npos || colon < 2 ||
                dot == std::string::npos || dot == colon + 1 || dot + 1 == s.size())
                check.Fail(vptr, "expected \"/object/path:Component.field\", got " + v.dump());
            q.path_ = s.substr(0, colon);
            q.component_ = s.substr(colon + 1, dot - colon - 1);
            q.field_ = s.substr(dot + 1);
            break;
        }
        case Kind::Static: {
            const std::string& s = check.String(v, vptr, "\"Class.static\"");
            const auto dot = s.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
                check.Fail(vptr, "expected \"Class.static\", got " + v.dump());
            q.path_ = s;
            break;
        }
        case Kind::Pref: {
            q.path_ = check.String(v, vptr, "a stored key");
            if (j.contains("type")) {
                const std::string& t =
                    check.String(j["type"], ptr + "/type", "\"int\", \"float\" or \"string\"");
                if (t == "int")
                    q.prefType_ = PrefType::Int;
                else if (t == "float")
                    q.prefType_ = PrefType::Float;
                else if (t == "string")
                    q.prefType_ = PrefType::String;
                else
                    check.Expected(ptr + "/type", "\"int\", \"float\" or \"string\"", j["type"]);
            }
            break;
        }
        case Kind::Scene:
            if (v != "name" && v != "index") check.Expected(vptr, "\"name\" or \"index\"", v);
            q.sceneIndex_ = v == "index";
            break;
        case Kind::Active:
        case Kind::Text:
        case Kind::Fill:
            q.path_ = check.Path(v, vptr);
            break;
        case Kind::TimeScale:
        case Kind::Log:
        case Kind::Requests:
        case Kind::Audio:
        case Kind::Clock:
            if (v != true) check.Expected(vptr, "true", v);
            break;
    }
    return q;
}

nlohmann::json ScenarioQuery::Evaluate(Engine& engine, ScenarioJournal& journal) const {
    switch (kind_) {
        case Kind::Field:
            return ReadField(engine, path_, component_, field_);
        case Kind::Static: {
            const StaticInfo* s = Registry::Instance().FindStatic(path_);
            if (!s) throw ScenarioError("no class static " + path_);
            return s->get();
        }
        case Kind::Pref: {
            Preferences& prefs = engine.prefs();
            switch (prefType_) {
                case PrefType::Int:
                    return prefs.GetInt(path_);
                case PrefType::Float:
                    return prefs.GetFloat(path_);
                case PrefType::String:
                    return prefs.GetString(path_);
                case PrefType::Stored:
                    break;
            }
            const std::optional<Preferences::Type> stored = prefs.TypeOf(path_);
            if (!stored) return nullptr;
            if (*stored == Preferences::Type::Int) return prefs.GetInt(path_);
            if (*stored == Preferences::Type::Float) return prefs.GetFloat(path_);
            return prefs.GetString(path_);
        }
        case Kind::Scene:
            if (sceneIndex_) return engine.activeSceneIndex();
            return engine.activeSceneName();
        case Kind::TimeScale:
            return engine.timeScale();
        case Kind::Active:
            return ObjectPath::Require(engine, path_)->activeInHierarchy();
        case Kind::Text: {
            GameObject* g = ObjectPath::Require(engine, path_);
            auto* text = g->GetComponent<Text>();
            if (!text) throw ScenarioError(path_ + " has no Text");
            return text->text;
        }
        case Kind::Fill: {
            GameObject* g = ObjectPath::Require(engine, path_);
            auto* image = g->GetComponent<Image>();
            if (!image) throw ScenarioError(path_ + " has no Image");
            return image->fillAmount();
        }
        case Kind::Log:
            return journal.LogLines();
        case Kind::Requests:
            return journal.Requests();
        case Kind::Audio:
            return journal.Audio();
        case Kind::Clock:
            return engine.clock().Now().ToText();
    }
    return nullptr;
}

}  // namespace vx
