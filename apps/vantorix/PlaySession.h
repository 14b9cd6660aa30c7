#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace vx {

class Engine;
class FixedClock;

struct PlayOptions {
    int level = 2;
    std::optional<uint32_t> seed;
    std::string prefsPath;  // empty: a fresh store in memory
};

// One level of the level scene played at the engine's fixed frame step, with the clock following
// game time so that nothing in a run reads the wall clock. The headless autoplay and the desktop
// window both run their frames through here, so the same input and seed reach the same states.
class PlaySession {
  public:
    static constexpr const char* kLevelScene = "0_InGame";

    // Takes args[i] when it is --level, --seed or --prefs: returns 1 with i on the option's
    // value, 0 for any other option, and 2 after telling `err` what is wrong (lines start with
    // `command`).
    static int ParseOption(const std::vector<std::string>& args, size_t& i, PlayOptions& opts,
                           const std::string& command, std::ostream& err);
    // A whole decimal number within [min, max]; nothing else is written to `out`.
    static bool ParseInt(const std::string& s, long min, long max, long& out);

    // `settings` override the content's settings (the desktop's screen size, for one).
    explicit PlaySession(const PlayOptions& opts,
                         const nlohmann::json& settings = nlohmann::json::object());
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    Engine& engine() { return *engine_; }
    int level() const { return opts_.level; }
    // The option's seed, else the "seed" setting.
    uint32_t seed() const;

    // False, after telling `err`, when the content has no level scene.
    bool HasLevelScene(const std::string& command, std::ostream& err) const;
    // Selects the level and loads the level scene; false, after telling `err`, when it fails.
    bool LoadLevel(const std::string& command, std::ostream& err);
    // One fixed frame; the clock moves on in whole seconds of game time.
    void Step();
    // Unscaled seconds stepped since the level was loaded.
    double elapsed() const { return elapsed_; }

  private:
    PlayOptions opts_;
    DateTime clockStart_;
    std::shared_ptr<FixedClock> clock_;
    std::unique_ptr<Engine> engine_;
    double elapsed_ = 0;
};

}  // namespace vx
