#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioEvent.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace vx {

class AudioClip;
class AudioSource;

// Headless audio: keeps the clip list of content/audio/clips.json, advances every source's
// playback by the real frame time times its pitch (sound ignores the time scale, as engines do),
// and records each playback request. The desktop build plays the same requests.
class AudioSystem : public EngineSystem {
  public:
    void Playback() override;

    // A listed clip, or nullptr. FindClip is quiet; LoadClip logs unknown names.
    std::shared_ptr<AudioClip> FindClip(const std::string& name);
    std::shared_ptr<AudioClip> LoadClip(const std::string& name);

    // A one-shot sound at a world position, with no source of its own.
    void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                         float volume = 1);

    void Record(const std::string& kind, const std::string& clip, const std::string& source,
                float volume, const Vector3& position = {});
    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Sounds started at a point that are still sounding.
    int pointSoundCount() const { return static_cast<int>(pointSounds_.size()); }

    void Add(AudioSource* source);

  private:
    void LoadIndex();

    bool indexLoaded_ = false;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<AudioEvent> events_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<float> pointSounds_;  // seconds left
};

}  // namespace vx
