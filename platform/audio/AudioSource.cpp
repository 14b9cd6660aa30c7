/*
 * Keeps a source's playback state as plain timers: a position for the main clip and the seconds
 * left for each one-shot. Awake registers the source with the AudioSystem, whose Playback calls
 * Advance while the source is active and enabled; Advance moves the timers and ends what has run
 * out. Play, Stop and PlayOneShot change the state at once and record a request, whereas Pause and
 * UnPause only touch a flag and leave no record.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Core.h"

namespace vx {

VX_REFLECT(AudioSource) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::Awake() {
    if (auto* sys = engine().system<AudioSystem>()) sys->Add(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Drops playback without recording a "stop", unlike Stop; enabling again starts the clip from the
// beginning if playOnAwake is set.
void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Play() {
    if (!clip) {
        if (!warnedNoClip_)
            engine().log().Write("AudioSource " + gameObject()->Path() + ": no clip to play");
        warnedNoClip_ = true;
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0;
    if (auto* sys = engine().system<AudioSystem>())
        sys->Record("play", clip->name(), gameObject()->Path(), Heard(volume));
}

void AudioSource::Stop() {
    // Read before the state is cleared, otherwise nothing would count as sounding and no stop
    // would be recorded.
    const bool sounding = playing_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
    if (!sounding) return;
    if (auto* sys = engine().system<AudioSystem>())
        sys->Record("stop", clip ? clip->name() : std::string(), gameObject()->Path(),
                    Heard(volume));
}

void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        engine().log().Write("AudioSource " + gameObject()->Path() +
                             ": PlayOneShot was given no clip");
        return;
    }
    // A one-shot added while paused waits with the others, since paused_ is not cleared here.
    oneShots_.push_back(oneShot->length());
    if (auto* sys = engine().system<AudioSystem>())
        sys->Record("oneShot", oneShot->name(), gameObject()->Path(), Heard(volume * volumeScale));
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    return playing_ || !oneShots_.empty();
}

void AudioSource::SetTime(float t) {
    const float len = clip ? clip->length() : 0.0f;
    time_ = std::clamp(t, 0.0f, len);
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                  float volume) {
    Engine* e = Engine::CurrentOrNull();
    if (auto* sys = e ? e->system<AudioSystem>() : nullptr)
        sys->PlayClipAtPoint(clip, position, volume);
}

void AudioSource::Advance(float realDeltaTime) {
    if (paused_) return;
    // Pitch scales speed by its magnitude, so a negative pitch also runs forward: a 0.1 s step at
    // pitch -2 advances 0.2 s.
    const float dt = realDeltaTime * std::abs(pitch);
    if (playing_) {
        const float len = clip ? clip->length() : 0.0f;
        time_ += dt;
        if (time_ >= len) {
            if (loop && len > 0) {
                // Keeps the overshoot so loops stay in step: length 2 and time 2.5 give 0.5. The
                // len > 0 test keeps fmod away from a zero divisor.
                time_ = std::fmod(time_, len);
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    for (float& left : oneShots_) left -= dt;
    std::erase_if(oneShots_, [](float left) { return left <= 0; });
}

}  // namespace vx
