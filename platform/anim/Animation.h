#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/Component.h"
#include "platform/core/NamedEnumCodec.h"

namespace vx {

enum class AnimationCullingType { AlwaysAnimate, BasedOnRenderers };

template <>
struct EnumNames<AnimationCullingType> {
    static constexpr std::array<std::string_view, 2> names{"alwaysAnimate", "basedOnRenderers"};
};
template <>
struct FieldCodec<AnimationCullingType> : NamedEnumCodec<AnimationCullingType> {};

// The legacy clip player: named clips with lengths, played one at a time or cross-faded. The
// animation system advances it every frame by the scaled frame time. Headless runs always
// animate; the culling settings are kept for the desktop build.
class Animation : public Component {
  public:
    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip, played by Play() and when enabled
    bool playAutomatically = true;
    bool animateOnlyIfVisible = true;
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Plays the clip at full weight and stops every other; one already playing keeps its time.
    // Unknown names log one line and change nothing.
    void Play(const std::string& name);
    void Play();
    // Stops and rewinds every clip, or one.
    void Stop();
    void Stop(const std::string& name);
    // Fades the clip in over fadeLength seconds (from time 0 unless it is playing) while every
    // other playing clip fades out and stops when its weight reaches 0.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // The clip last played or faded to while it still plays; empty otherwise.
    std::string currentClip() const;
    float clipTime() const;  // seconds into currentClip()

    // Replaces a clip of the same name.
    void AddClip(const AnimationClip& c);
    // nullptr for an unknown name; quiet, for "has it got this clip" checks.
    const AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(clips.size()); }
    // nullptr for an unknown name.
    AnimationState* GetState(const std::string& name);
    const AnimationState* GetState(const std::string& name) const;

    // One step; the animation system calls it.
    void Advance(float deltaTime);

  private:
    AnimationState* Find(const std::string& name, bool warn);
    void Sync();

    std::vector<AnimationState> states_;
    std::string current_;
};

}  // namespace vx
