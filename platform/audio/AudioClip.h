#pragma once
#include <memory>
#include <string>

#include "platform/core/Reflection.h"

namespace vx {

// A sound by name and length. Headless runs decode nothing: content/audio/clips.json lists the
// clips, {"clips":[{"name":"buttonSound","length":0.3}]}, and the desktop build finds the sound
// data by the same name.
class AudioClip {
  public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }

    // From the current run's clip list; nullptr and one log line for an unknown name.
    static std::shared_ptr<AudioClip> Load(const std::string& name);

  private:
    std::string name_;
    float length_;
};

// Scene files name a listed clip ("buttonSound") or describe one inline
// ({"name":"shot","length":0.2}); null leaves the field empty. Unknown names are content errors.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static constexpr const char* name = "an audio clip name";
    static json Save(const std::shared_ptr<AudioClip>& v);
    static void Load(const json& j, std::shared_ptr<AudioClip>& v, const LoadContext& c,
                     const std::string& ptr);
    static void Remap(std::shared_ptr<AudioClip>&, const RemapTable&) {}
};

}  // namespace vx
