/*
 * Converts an animation clip to and from its JSON scene form. Loading is strict: an unknown key, a
 * length not above 0 and a missing or empty name are reported with the path of the key, while an
 * absent length or loop keeps the struct's default.
 */
#include "platform/anim/AnimationClip.h"

#include <cmath>

namespace vx {

json FieldCodec<AnimationClip>::Save(const AnimationClip& v) {
    return {{"name", v.name}, {"length", v.length}, {"loop", v.loop}};
}

void FieldCodec<AnimationClip>::Load(const json& j, AnimationClip& v, const LoadContext& c,
                                     const std::string& ptr) {
    if (!j.is_object()) c.Fail(ptr, std::string("expected ") + name + ", got " + JsonTypeName(j));
    AnimationClip out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const std::string p = ptr + "/" + key;
        if (key == "name") {
            FieldCodec<std::string>::Load(*it, out.name, c, p);
        } else if (key == "length") {
            FieldCodec<float>::Load(*it, out.length, c, p);
            // Negating the comparison also catches NaN, which a plain length <= 0 test would let
            // through.
            if (!(out.length > 0)) c.Fail(p, "expected a length above 0, got " + it->dump());
        } else if (key == "loop") {
            FieldCodec<bool>::Load(*it, out.loop, c, p);
        } else {
            c.Fail(p, "unknown key '" + key + "'");
        }
    }
    if (out.name.empty()) c.Fail(ptr + "/name", "expected the clip's name as a non-empty string");
    v = std::move(out);
}

}  // namespace vx
