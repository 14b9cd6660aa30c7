#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace vx {

// A sound emitter on an object. Playback time runs on real frame time times the pitch; a
// non-looping clip ends after its length. Play, PlayOneShot and Stop are recorded by the
// AudioSystem, with the source's object path.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    void Awake() override;
    void OnEnable() override;  // plays the clip when playOnAwake is set, as engines do
    void OnDisable() override;

    // Starts the clip from the beginning; without a clip it logs one line per source.
    void Play();
    // Stops the clip and every one-shot; recorded only when something was sounding.
    void Stop();
    void Pause();
    void UnPause();
    // Layers a clip over whatever plays, at volume * volumeScale, without touching `clip`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

    // True while the clip is within its length (or looping) and not paused, or a one-shot sounds.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const { return time_; }
    void SetTime(float t);

    // A source-less one-shot at a world position, through the current run's audio system.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                float volume = 1);

    // One step of playback; the audio system calls it.
    void Advance(float realDeltaTime);

  private:
    float Heard(float v) const { return mute ? 0.0f : v; }

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::vector<float> oneShots_;  // seconds left
    bool warnedNoClip_ = false;
};

}  // namespace vx
