#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioEvent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Core.h"

namespace vx::testing {

// An engine on the small scenes of tests/game/ui/content, with frame counting and a look at
// the audio requests.
class UiFixture : public ::testing::Test {
  protected:
    static EngineConfig Config() {
        EngineConfig cfg;
        cfg.contentDir = std::string(VX_SOURCE_DIR) + "/tests/game/ui/content";
        return cfg;
    }
    UiFixture() : engine(Config()) {}

    // Frames of the fixed 1/60 s step in `seconds`.
    static int Frames(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
    void StepSeconds(double seconds) { engine.Step(Frames(seconds)); }

    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return engine.CreateObject(name, parent);
    }

    // The audio requests of one kind ("play", "stop", ...) made so far, as "clip@source".
    std::vector<std::string> Audio(const std::string& kind) const {
        std::vector<std::string> out;
        for (const AudioEvent& e : engine.system<AudioSystem>()->events())
            if (e.kind == kind) out.push_back(e.clip + "@" + e.source);
        return out;
    }
    void ForgetAudio() { engine.system<AudioSystem>()->ClearEvents(); }

    std::string Dump() { return engine.log().Text(); }

    Engine engine;
};

}  // namespace vx::testing
