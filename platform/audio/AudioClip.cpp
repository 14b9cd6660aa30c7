/*
 * Turns clip names into clips and back through the current run's AudioSystem. Runtime lookups fall
 * back to null, while loading a field from a scene reports bad values through the LoadContext at
 * their JSON pointer. Saving and loading mirror each other: a listed clip travels as its name, an
 * unlisted one as an object with name and length.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace vx {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    Engine* e = Engine::CurrentOrNull();
    AudioSystem* sys = e ? e->system<AudioSystem>() : nullptr;
    return sys ? sys->LoadClip(name) : nullptr;
}

// Compares pointers, not names: an inline clip that shares a listed clip's name still saves with
// its own length.
json FieldCodec<std::shared_ptr<AudioClip>>::Save(const std::shared_ptr<AudioClip>& v) {
    if (!v) return nullptr;
    Engine* e = Engine::CurrentOrNull();
    AudioSystem* sys = e ? e->system<AudioSystem>() : nullptr;
    // A listed clip saves as its name; anything else keeps its length.
    if (sys && sys->FindClip(v->name()) == v) return v->name();
    return {{"name", v->name()}, {"length", v->length()}};
}

void FieldCodec<std::shared_ptr<AudioClip>>::Load(const json& j, std::shared_ptr<AudioClip>& v,
                                                  const LoadContext& c, const std::string& ptr) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (j.is_object()) {
        std::string clipName;
        float length = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "name")
                FieldCodec<std::string>::Load(*it, clipName, c, ptr + "/name");
            else if (it.key() == "length")
                FieldCodec<float>::Load(*it, length, c, ptr + "/length");
            else
                c.Fail(ptr + "/" + it.key(), "unknown key '" + it.key() + "'");
        }
        if (clipName.empty()) c.Fail(ptr + "/name", "expected the clip's name as a string");
        // Negated so that NaN is refused along with zero and negatives; a missing length stays 0
        // and lands here too.
        if (!(length > 0)) c.Fail(ptr + "/length", "expected the clip's length above 0");
        v = std::make_shared<AudioClip>(clipName, length);
        return;
    }
    if (!j.is_string())
        c.Fail(ptr, std::string("expected ") + name + " or {name, length}, got " + JsonTypeName(j));
    const std::string clipName = j.get<std::string>();
    Engine* e = Engine::CurrentOrNull();
    AudioSystem* sys = e ? e->system<AudioSystem>() : nullptr;
    auto clip = sys ? sys->FindClip(clipName) : nullptr;
    if (!clip) c.Fail(ptr, "no audio clip named '" + clipName + "' in audio/clips.json");
    v = std::move(clip);
}

}  // namespace vx
