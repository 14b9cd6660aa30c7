/*
 * Each test records requests in the engine's `AudioSystem`, hands them over with
 * `DesktopAudio::Update`, then judges the result by the voice count and by samples pulled through
 * `Mix`. Update has to come between recording and mixing, because it is what turns requests into
 * voices. The clips are written to a temporary folder before each test and deleted after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/desktop/DesktopAudio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Core.h"

namespace vx {
namespace {

// A mono 16-bit WAV of `seconds` at a constant `level` (0..1).
void WriteWav(const std::filesystem::path& path, int rate, double seconds, double level) {
    // At 22050 Hz, 0.1 s gives 2205 samples, so 4410 data bytes.
    const auto n = static_cast<uint32_t>(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    // The RIFF size counts what follows this field: 36 header bytes plus two per sample, here
    // 4446.
    u32(36 + n * 2);
    f << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    f << "data";
    u32(n * 2);
    const auto s = static_cast<int16_t>(level * 32767);
    for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(s));
}

class DesktopAudioTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side out of each other's folder. The
    // broken clip has the RIFF tag but no chunks after it.
    DesktopAudioTest()
        : dir(std::filesystem::temp_directory_path() / ("vx-audio-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir);
        WriteWav(dir / "beep.wav", 22050, 0.1, 0.5);
        std::ofstream(dir / "broken.wav") << "RIFF but nothing after";
    }
    ~DesktopAudioTest() override { std::filesystem::remove_all(dir); }

    // The mean level of the second half of the next `frames` stereo frames (past the
    // resampler's ripple at a clip's start).
    float Level(DesktopAudio& audio, int frames) {
        // Stereo is interleaved, so 256 frames are 512 floats, of which the last 256 are averaged.
        // Each call also moves the voices on by `frames`.
        std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
        audio.Mix(out.data(), frames);
        float sum = 0;
        for (size_t i = out.size() / 2; i < out.size(); ++i) sum += std::abs(out[i]);
        return sum / static_cast<float>(out.size() - out.size() / 2);
    }

    std::filesystem::path dir;
    Engine engine;
    // Bound from `engine`, so it must stay declared after it.
    AudioSystem& system = *engine.system<AudioSystem>();
};

TEST_F(DesktopAudioTest, PlaysTheRecordedRequestsWhoseClipHasAFile) {
    DesktopAudio audio(dir.string(), engine.log());
    EXPECT_TRUE(audio.HasClip("beep"));
    EXPECT_FALSE(audio.HasClip("broken"));
    EXPECT_TRUE(engine.log().Contains("broken.wav could not be read")) << "one line, then silence";

    system.Record("oneShot", "beep", "/Gun", 0.5f);
    system.Record("play", "noFileForThis", "/Gun", 1);  // a one-shot plays on beside it
    audio.Update(system);
    EXPECT_EQ(audio.voiceCount(), 1);
    // Clip level 0.5 times request volume 0.5 gives 0.25.
    EXPECT_NEAR(Level(audio, 256), 0.25f, 0.02f) << "the clip at the request's volume";

    // 0.1 s of sound at 48 kHz is 4800 frames; the voice ends with it.
    Level(audio, 4800);
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_EQ(Level(audio, 256), 0.0f);
}

TEST_F(DesktopAudioTest, StopSilencesTheSourceAndMutedRequestsStaySilent) {
    DesktopAudio audio(dir.string(), engine.log());
    system.Record("oneShot", "beep", "/Gun", 1);
    system.Record("oneShot", "beep", "/Other", 1);
    // Volume 0 starts no voice, hence two voices from three requests.
    system.Record("oneShot", "beep", "/Muted", 0);
    audio.Update(system);
    EXPECT_EQ(audio.voiceCount(), 2);
    system.Record("play", "beep", "/Other", 1);
    audio.Update(system);
    EXPECT_EQ(audio.voiceCount(), 3);
    // "/Other" now has one one-shot and one played clip. Playing again replaces the latter, so the
    // count stays at 3.
    system.Record("play", "beep", "/Other", 1);  // plays its own clip afresh
    audio.Update(system);
    EXPECT_EQ(audio.voiceCount(), 3);
    // The stop goes by source: both "/Other" voices end and the one from "/Gun" remains.
    system.Record("stop", "", "/Other", 1);
    audio.Update(system);
    EXPECT_EQ(audio.voiceCount(), 1) << "a stop silences the one-shots too";
    // Requests already played are not played again.
    audio.Update(system);
    EXPECT_EQ(audio.voiceCount(), 1);
    system.Record("stop", "", "/Gun", 1);
    audio.Update(system);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(DesktopAudioTest, AFolderWithoutClipsPlaysNothing) {
    // A missing folder must not keep the object from being built and mixing silence.
    DesktopAudio audio((dir / "absent").string(), engine.log());
    system.Record("oneShot", "beep", "/Gun", 1);
    audio.Update(system);
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_EQ(Level(audio, 128), 0.0f);
}

}  // namespace
}  // namespace vx
