#pragma once
#include <string>

#include "platform/core/Reflection.h"

namespace vx {

// A clip of the legacy clip player: only its name, length and wrap matter headless.
// Scene form: {"name":"Shoot","length":0.5,"loop":false}.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
};

template <>
struct FieldCodec<AnimationClip> {
    static constexpr const char* name = "a clip {name, length, loop}";
    static json Save(const AnimationClip& v);
    static void Load(const json& j, AnimationClip& v, const LoadContext& c, const std::string& ptr);
    static void Remap(AnimationClip&, const RemapTable&) {}
};

}  // namespace vx
