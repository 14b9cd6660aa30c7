#pragma once
#include <SDL.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace vx {

class AudioSystem;
class Log;

// Plays what the engine's audio system records through the sound device: a "play", "oneShot" or
// "atPoint" request starts its clip when a WAV file of the clip's name is in the clip folder, a
// "stop" silences what its source plays. Clips without a file, and runs without a sound device,
// stay silent. The mix is 48 kHz stereo float.
class DesktopAudio {
  public:
    static constexpr int kRate = 48000;
    static constexpr int kMaxVoices = 32;

    // Loads every WAV in `clipFolder`; unreadable files are logged and stay silent.
    DesktopAudio(const std::string& clipFolder, Log& log);
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    // Opens the default sound device; false (logged) when there is none.
    bool Open();
    // Starts and stops sounds for the requests recorded since the last call.
    void Update(const AudioSystem& audio);
    // Adds `frames` stereo frames of the sounding voices to `out` (the device's callback).
    void Mix(float* out, int frames);

    int voiceCount() const;
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }

  private:
    struct Voice {
        const std::vector<float>* samples = nullptr;  // interleaved stereo
        size_t at = 0;
        float volume = 1;
        size_t source = 0;  // hash of the source's path
        bool main = false;  // the source's own clip, not a one-shot
    };
    static void Callback(void* self, Uint8* stream, int bytes);

    Log& log_;
    std::unordered_map<std::string, std::vector<float>> clips_;
    std::vector<Voice> voices_;
    size_t seen_ = 0;
    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;
};

}  // namespace vx
