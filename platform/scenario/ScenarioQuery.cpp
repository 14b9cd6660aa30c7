/*
 * Parses a scenario's JSON queries into a checked form and evaluates them against the running
 * engine, giving JSON back. Parse finds the one kind the object names, checks the members beside
 * it and lets ParseKind fill the fields which that kind needs. Evaluate then gets the raw value
 * through Value and, if the query has a member, narrows it with that. Parsing touches no engine,
 * so paths and components are resolved anew at each evaluation and a failure there is a
 * ScenarioError. Log, request and audio queries go through the journal, which notes what has been
 * seen.
 */
#include "platform/scenario/ScenarioQuery.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scenario/ObjectPath.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioJournal.h"
#include "platform/scenario/SchemaCheck.h"
#include "platform/services/NotificationService.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

using json = nlohmann::json;
using Kind = ScenarioQuery::Kind;
using Look = ScenarioQuery::Look;

struct KindName {
    const char* name;
    Kind kind;
};
// Each name is the JSON key that selects the kind, and also the last part of the pointer in errors
// about its value. A new kind needs an entry here, a case in ParseKind and one in Value.
constexpr KindName kKinds[] = {
    {"field", Kind::Field},
    {"static", Kind::Static},
    {"pref", Kind::Pref},
    {"scene", Kind::Scene},
    {"timeScale", Kind::TimeScale},
    {"active", Kind::Active},
    {"text", Kind::Text},
    {"fill", Kind::Fill},
    {"log", Kind::Log},
    {"requests", Kind::Requests},
    {"clock", Kind::Clock},
    {"enabled", Kind::Enabled},
    {"animator", Kind::Animator},
    {"audio", Kind::Audio},
    {"playing", Kind::Playing},
    {"renderSettings", Kind::RenderSettings},
    {"count", Kind::Count},
    {"exists", Kind::Exists},
    {"position", Kind::Position},
    {"rotation", Kind::Rotation},
    {"services", Kind::Services},
};
// Written out by hand for error messages, so it has to be kept in step with kKinds.
constexpr const char* kKindList =
    "field, static, pref, scene, timeScale, active, text, fill, log, requests, clock, enabled, "
    "animator, audio, playing, renderSettings, count, exists, position, rotation or services";
constexpr const char* kServiceStates = "\"toasts\", \"urls\", \"notifications\" or \"reports\"";

struct LookName {
    const char* name;
    Look look;
};
// The values a renderSettings query accepts; kLookList repeats them for the error message.
constexpr LookName kLooks[] = {{"fog", Look::Fog},
                               {"fogColor", Look::FogColor},
                               {"fogDensity", Look::FogDensity},
                               {"sky", Look::Sky},
                               {"ambient", Look::Ambient}};
constexpr const char* kLookList = "\"fog\", \"fogColor\", \"fogDensity\", \"sky\" or \"ambient\"";

const KindName& FindKind(const json& j, const SchemaCheck& check, const std::string& ptr) {
    const std::string what = std::string("a query: an object with one of ") + kKindList;
    check.Object(j, ptr, what);
    const KindName* found = nullptr;
    // The scan goes on after a hit so that a second kind is noticed: an object with both "text"
    // and "fill" is refused instead of silently read as one of them.
    for (const auto& k : kKinds)
        if (j.contains(k.name)) {
            if (found)
                check.Fail(ptr, std::string("a query names one kind, got both \"") + found->name +
                                    "\" and \"" + k.name + "\"");
            found = &k;
        }
    if (!found) {
        // An empty object is handled first because begin() has no key to name there. The return
        // below relies on Fail not coming back, since found would still be null.
        if (j.empty()) check.Fail(ptr, "expected " + what + ", got an empty object");
        check.Fail(ptr + "/" + SchemaCheck::Token(j.begin().key()),
                   "unknown query \"" + j.begin().key() + "\" (expected " + kKindList + ")");
    }
    return *found;
}

// A new qualifier beside the kind has to be listed here as well as read in ParseKind. The filters
// of count are not listed, because they sit inside its own object and are checked there.
void CheckMembers(const KindName& k, const json& j, const SchemaCheck& check,
                  const std::string& ptr) {
    switch (k.kind) {
        case Kind::Pref:
            check.Members(j, ptr, {"pref"}, {"type", "member"});
            break;
        case Kind::Animator:
            check.Members(j, ptr, {"animator"}, {"parameter", "state", "member"});
            break;
        case Kind::Position:
        case Kind::Rotation:
            check.Members(j, ptr, {k.name}, {"space", "member"});
            break;
        default:
            check.Members(j, ptr, {k.name}, {"member"});
            break;
    }
}

// Colours go through the field codec, so a query gives them in the same form in which the codec
// saves a Color.
json ColorJson(const Color& c) {
    return FieldCodec<Color>::Save(c);
}

}  // namespace

ScenarioQuery ScenarioQuery::Parse(const json& j, const SchemaCheck& check,
                                   const std::string& ptr) {
    // The kind has to be known first, since it decides which other members are allowed.
    const KindName& k = FindKind(j, check, ptr);
    CheckMembers(k, j, check, ptr);
    ScenarioQuery q;
    q.source_ = j;
    q.kind_ = k.kind;
    // Two pointers are kept apart: for a pref query at /q, a bad key is reported at /q/pref but a
    // bad type at /q/type.
    const std::string vptr = ptr + "/" + k.name;
    q.ParseKind(j, j[k.name], check, ptr, vptr);
    if (j.contains("member")) q.member_ = ValueMember::Parse(j["member"], check, ptr + "/member");
    return q;
}

void ScenarioQuery::ParseKind(const json& j, const json& v, const SchemaCheck& check,
                              const std::string& ptr, const std::string& vptr) {
    switch (kind_) {
        case Kind::Field:
            address_ = FieldAddress::Parse(v, check, vptr, true);
            break;
        case Kind::Enabled:
            address_ = FieldAddress::Parse(v, check, vptr, false);
            break;
        case Kind::Static:
            path_ = check.StaticName(v, vptr);
            break;
        // Without "type", prefType_ keeps its initial value. A given type fixes the getter that
        // Value calls, whatever type the key is stored as.
        case Kind::Pref: {
            path_ = check.String(v, vptr, "a stored key");
            if (j.contains("type")) {
                const std::string& t =
                    check.String(j["type"], ptr + "/type", "\"int\", \"float\" or \"string\"");
                if (t == "int")
                    prefType_ = PrefType::Int;
                else if (t == "float")
                    prefType_ = PrefType::Float;
                else if (t == "string")
                    prefType_ = PrefType::String;
                else
                    check.Expected(ptr + "/type", "\"int\", \"float\" or \"string\"", j["type"]);
            }
            break;
        }
        case Kind::Scene:
            // Comparing JSON with a string is false for other types too, so a number or null ends
            // in the same error and needs no type check of its own.
            if (v != "name" && v != "index") check.Expected(vptr, "\"name\" or \"index\"", v);
            sceneIndex_ = v == "index";
            break;
        case Kind::Animator: {
            path_ = check.Path(v, vptr);
            const bool parameter = j.contains("parameter"), state = j.contains("state");
            // Equal flags mean both or neither were given; exactly one is required.
            if (parameter == state)
                check.Fail(ptr, "an animator query reads a \"parameter\" or the \"state\"");
            if (parameter)
                parameter_ = check.String(j["parameter"], ptr + "/parameter", "a parameter name");
            else if (j["state"] != true)
                check.Expected(ptr + "/state", "true", j["state"]);
            break;
        }
        case Kind::RenderSettings: {
            const LookName* found = nullptr;
            for (const auto& l : kLooks)
                if (v == l.name) found = &l;
            // The next line dereferences found, so this relies on Expected not returning.
            if (!found) check.Expected(vptr, kLookList, v);
            look_ = found->look;
            break;
        }
        case Kind::Count: {
            check.Members(v, vptr, {}, {"tag", "under", "name", "includeInactive"});
            // At least one filter is needed: {"includeInactive": true} alone is refused, as it
            // would count the whole scene.
            if (!v.contains("tag") && !v.contains("under") && !v.contains("name"))
                check.Fail(vptr,
                           "a count names a \"tag\", a \"name\" pattern or an object "
                           "to count \"under\"");
            if (v.contains("tag")) tag_ = check.String(v["tag"], vptr + "/tag", "a tag");
            if (v.contains("name"))
                name_ =
                    check.String(v["name"], vptr + "/name", "a name pattern such as \"Zombie*\"");
            if (v.contains("under")) path_ = check.Path(v["under"], vptr + "/under");
            if (v.contains("includeInactive")) {
                // Tested before get<bool>(), which would otherwise throw the JSON library's own
                // type error, without the pointer into the scenario.
                if (!v["includeInactive"].is_boolean())
                    check.Expected(vptr + "/includeInactive", "a boolean", v["includeInactive"]);
                includeInactive_ = v["includeInactive"].get<bool>();
            }
            break;
        }
        case Kind::Position:
        case Kind::Rotation:
            path_ = check.Path(v, vptr);
            if (j.contains("space")) {
                if (j["space"] != "world" && j["space"] != "local")
                    check.Expected(ptr + "/space", "\"world\" or \"local\"", j["space"]);
                local_ = j["space"] == "local";
            }
            break;
        case Kind::Active:
        case Kind::Text:
        case Kind::Fill:
        case Kind::Playing:
        case Kind::Exists:
            path_ = check.Path(v, vptr);
            break;
        case Kind::Services:
            if (v != "toasts" && v != "urls" && v != "notifications" && v != "reports")
                check.Expected(vptr, kServiceStates, v);
            // For this kind path_ holds the name of a service state, not an object path. Static
            // and pref queries likewise keep their name or key in it, and count keeps its "under"
            // path.
            path_ = v;
            break;
        case Kind::TimeScale:
        case Kind::Log:
        case Kind::Requests:
        case Kind::Clock:
        case Kind::Audio:
            // These kinds need no argument, so the value is just a marker; false is refused too
            // rather than taken as switching the query off.
            if (v != true) check.Expected(vptr, "true", v);
            break;
    }
}

// The member is applied to the finished value, so one mechanism serves a field, a colour or a
// position alike.
json ScenarioQuery::Evaluate(Engine& engine, ScenarioJournal& journal) const {
    json value = Value(engine, journal);
    return member_.empty() ? value : member_.Apply(value);
}

// Throws when the path finds nothing. Kinds for which absence is an answer, such as exists and
// count, use ObjectPath::Find instead.
GameObject* ScenarioQuery::Object(Engine& engine) const {
    return ObjectPath::Require(engine, path_);
}

json ScenarioQuery::Value(Engine& engine, ScenarioJournal& journal) const {
    switch (kind_) {
        case Kind::Field:
        case Kind::Enabled:
            return address_.Read(engine);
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
            // With no type requested, the stored one picks the getter. A key that is not stored
            // gives JSON null, which a scenario can tell from a stored 0 or empty string.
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
            return Object(engine)->activeInHierarchy();
        case Kind::Text: {
            auto* text = Object(engine)->GetComponent<Text>();
            if (!text) throw ScenarioError(path_ + " has no Text");
            return text->text;
        }
        case Kind::Fill: {
            auto* image = Object(engine)->GetComponent<Image>();
            if (!image) throw ScenarioError(path_ + " has no Image");
            return image->fillAmount();
        }
        case Kind::Log:
            // Reading has a side effect: the journal marks these lines as seen, and its next
            // EndStep drops them.
            return journal.LogLines();
        case Kind::Requests:
            return journal.Requests();
        case Kind::Audio:
            return journal.Audio();
        case Kind::Clock:
            return engine.clock().Now().ToText();
        case Kind::Services:
            return ServiceState(engine, path_);
        case Kind::Animator:
            return AnimatorValue(engine);
        case Kind::Playing: {
            // An object may carry several sources; one of them playing is enough for true, and
            // having none is an error rather than false.
            const auto sources = Object(engine)->GetComponents<AudioSource>();
            if (sources.empty()) throw ScenarioError(path_ + " has no AudioSource");
            for (const AudioSource* s : sources)
                if (s->isPlaying()) return true;
            return false;
        }
        case Kind::RenderSettings:
            switch (look_) {
                case Look::Fog:
                    return RenderSettings::fog();
                case Look::FogColor:
                    return ColorJson(RenderSettings::fogColor());
                case Look::FogDensity:
                    return RenderSettings::fogDensity();
                case Look::Sky: {
                    const auto sky = RenderSettings::skybox();
                    // Both branches are wrapped in json because the conditional operator needs a
                    // common type for a string and null. No skybox reads as null.
                    return sky ? json(sky->name) : json(nullptr);
                }
                case Look::Ambient:
                    return ColorJson(RenderSettings::ambientLight());
            }
            break;
        case Kind::Count:
            return Count(engine);
        case Kind::Exists:
            // Inactive objects count as existing, because Find falls back to them; one that is
            // being destroyed does not.
            return ObjectPath::Find(engine, path_) != nullptr;
        case Kind::Position: {
            const Transform* t = Object(engine)->transform();
            return FieldCodec<Vector3>::Save(local_ ? t->localPosition() : t->position());
        }
        case Kind::Rotation: {
            const Transform* t = Object(engine)->transform();
            // Read as Euler angles, matching the form in which move and instantiate steps give a
            // rotation.
            return FieldCodec<Vector3>::Save(local_ ? t->localEulerAngles() : t->eulerAngles());
        }
    }
    return nullptr;
}

nlohmann::json ScenarioQuery::ServiceState(Engine& engine, const std::string& what) {
    nlohmann::json out = nlohmann::json::array();
    // Pending notifications are read from their service as objects with id, title, message and due
    // time. The other states are filtered from the service log and give plain detail strings.
    if (what == "notifications") {
        for (const auto& p : Services::Of(engine).notifications().PendingNotifications())
            out.push_back({{"id", p.notification.id},
                           {"title", p.notification.title},
                           {"message", p.notification.message},
                           {"due", p.due.ToText()}});
        return out;
    }
    const std::string kind = what == "toasts" ? "toast" : what == "urls" ? "url" : "gameServices";
    // The log is read through All and not the journal, so this query moves none of the journal's
    // seen marks and can be repeated in later steps.
    for (const auto& r : engine.system<ServiceLog>()->All()) {
        if (r.kind != kind) continue;
        // rfind with position 0 tests only the start of the string. Of the "gameServices" entries,
        // "score 10" is kept, while a detail with neither prefix is left out.
        if (what == "reports" && r.detail.rfind("score ", 0) != 0 &&
            r.detail.rfind("progress ", 0) != 0)
            continue;
        out.push_back(r.detail);
    }
    return out;
}

json ScenarioQuery::AnimatorValue(Engine& engine) const {
    auto* anim = Object(engine)->GetComponent<Animator>();
    if (!anim) throw ScenarioError(path_ + " has no Animator");
    const AnimatorController* graph = anim->runtimeController();
    // Without a controller there are no parameters or states to read, so the error names the
    // controller the component was set to use.
    if (!graph)
        throw ScenarioError(path_ + "'s Animator runs no controller ('" + anim->controller + "')");
    // An empty parameter name marks a "state" query, since parsing requires exactly one of the
    // two.
    if (parameter_.empty()) {
        const AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
        return {{"name", info.name},
                {"normalizedTime", info.normalizedTime},
                {"inTransition", anim->IsInTransition(0)}};
    }
    // The index serves only to learn the parameter's type and must be checked before the cast, as
    // a negative int would become a huge size_t.
    const int i = graph->FindParameter(parameter_);
    if (i < 0) throw ScenarioError(path_ + "'s Animator has no parameter '" + parameter_ + "'");
    // The declared type picks the getter, so an Int comes out as a JSON integer and a Bool as a
    // boolean. A trigger reads as whether it is set now.
    switch (graph->parameters()[static_cast<size_t>(i)].type) {
        case AnimatorParameterType::Int:
            return anim->GetInteger(parameter_);
        case AnimatorParameterType::Float:
            return anim->GetFloat(parameter_);
        case AnimatorParameterType::Bool:
            return anim->GetBool(parameter_);
        case AnimatorParameterType::Trigger:
            return anim->IsTriggerSet(parameter_);
    }
    return nullptr;
}

// Filters combine: an object has to pass every one that was given, and an empty tag, name or path
// means that filter is off.
int ScenarioQuery::Count(Engine& engine) const {
    const Transform* under = nullptr;
    if (!path_.empty()) {
        // Nothing under an object that is not there.
        GameObject* root = ObjectPath::Find(engine, path_);
        // A missing root gives 0 rather than an error, so a scenario can check that a group is
        // gone along with its parent.
        if (!root) return 0;
        under = root->transform();
    }
    int n = 0;
    for (GameObject* g : engine.LiveObjects()) {
        // The Live test also drops objects whose parent is being destroyed, so they leave the
        // count as soon as the parent is marked.
        if ((!includeInactive_ && !g->activeInHierarchy()) || !ObjectPath::Live(g)) continue;
        if (!tag_.empty() && g->tag != tag_) continue;
        if (!name_.empty() && !ObjectPath::NameMatches(name_, g->name)) continue;
        // The root itself is not counted: with "under" naming an object that has three active,
        // childless children, the answer is 3. Deeper descendants do count, as IsChildOf looks
        // beyond the direct parent.
        if (under && (g->transform() == under || !g->transform()->IsChildOf(under))) continue;
        ++n;
    }
    return n;
}

}  // namespace vx
