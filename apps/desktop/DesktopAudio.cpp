/*
 * Turns the engine's recorded audio events into a stereo float mix for the sound device. The
 * constructor decodes the clips, Update turns new events into voices, and SDL's audio thread
 * enters through Callback, where Mix adds the voices to the device's buffer. Both threads use the
 * voice list, so Update changes it under the device lock. Voices point into the clip map, which
 * stays unchanged after construction.
 */
#include "apps/desktop/DesktopAudio.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace vx {

namespace {

// Decodes a WAV file to the mix format; false when SDL cannot read or convert it.
bool LoadWav(const std::string& path, std::vector<float>& out) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) return false;
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2,
                                        DesktopAudio::kRate);
    bool ok = built >= 0;
    if (ok) {
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input.
        std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(buffer.data(), data, length);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        // A build result of 0 means the file already has the mix format. The conversion is then
        // skipped and len_cvt is not set, so the size comes from the original length.
        ok = built == 0 || SDL_ConvertAudio(&cvt) == 0;
        const size_t bytes = built == 0 ? length : static_cast<size_t>(cvt.len_cvt);
        out.resize(bytes / sizeof(float));
        std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    }
    SDL_FreeWAV(data);
    return ok;
}

}  // namespace

DesktopAudio::DesktopAudio(const std::string& folder, Log& log) : log_(log) {
    // Update keeps the list at kMaxVoices or fewer, so adding a voice never reallocates while the
    // audio thread waits.
    voices_.reserve(kMaxVoices);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".wav") continue;
        std::vector<float> samples;
        // The key is the file name without its extension: an event asking for "jump" plays
        // jump.wav.
        if (LoadWav(entry.path().string(), samples))
            clips_[entry.path().stem().string()] = std::move(samples);
        else
            log_.Write("Audio: " + entry.path().string() + " could not be read (" + SDL_GetError() +
                       "); that clip stays silent");
    }
}

DesktopAudio::~DesktopAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool DesktopAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Write(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silent");
        return false;
    }
    // Set before the device is opened, so the destructor balances the init even if opening fails.
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &DesktopAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device takes, so the mix stays in one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        log_.Write(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silent");
        return false;
    }
    // SDL opens devices paused; the callback starts only after this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void DesktopAudio::Callback(void* self, Uint8* stream, int bytes) {
    // Mix adds to what is in the buffer, so it must start as silence. A stereo float frame takes 8
    // bytes: 8192 bytes are 1024 frames.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    static_cast<DesktopAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                          bytes / static_cast<int>(2 * sizeof(float)));
}

void DesktopAudio::Mix(float* out, int frames) {
    const auto n = static_cast<size_t>(frames) * 2;
    for (Voice& v : voices_) {
        // Positions count floats, not frames. For 1024 frames n is 2048; a voice with 100 floats
        // left adds those and is then erased. Since a position never passes the clip's end, the
        // subtraction cannot wrap.
        const size_t take = std::min(n, v.samples->size() - v.at);
        for (size_t i = 0; i < take; ++i) out[i] += (*v.samples)[v.at + i] * v.volume;
        v.at += take;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
}

int DesktopAudio::voiceCount() const {
    return static_cast<int>(voices_.size());
}

void DesktopAudio::Update(const AudioSystem& audio) {
    const auto& events = audio.events();
    // The index of the next unread event is only good for a growing record, so a shorter one is
    // read from its start.
    if (events.size() < seen_) seen_ = 0;  // the record was cleared
    if (events.size() == seen_) return;
    if (device_) SDL_LockAudioDevice(device_);
    for (; seen_ < events.size(); ++seen_) {
        const AudioEvent& e = events[seen_];
        const size_t source = std::hash<std::string>{}(e.source);
        // A source plays one clip of its own at a time; one-shots overlap it, and a stop
        // silences both.
        const bool main = e.kind == "play";
        // This comes before the clip lookup, so a "play" whose clip has no file still ends the
        // source's previous clip.
        if (e.kind == "stop" || main)
            std::erase_if(voices_, [&](const Voice& v) {
                return v.source == source && (v.main || e.kind == "stop");
            });
        if (e.kind == "stop") continue;
        const auto clip = clips_.find(e.clip);
        if (clip == clips_.end() || e.volume <= 0) continue;
        // New voices go to the back, so the front one is the oldest and makes room.
        if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
        voices_.push_back({&clip->second, 0, e.volume, source, main});
    }
    if (device_) SDL_UnlockAudioDevice(device_);
}

}  // namespace vx
