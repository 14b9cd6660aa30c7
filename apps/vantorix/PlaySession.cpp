/*
 * Plays one level scene on an engine whose clock follows the frames stepped, and reads the
 * command-line options that configure it. ParseOption fills a PlayOptions, the constructor turns
 * that into an engine with a clock of its own, and HasLevelScene and LoadLevel find and load the
 * scene before Step is called frame by frame. The engine and this object share the clock, which
 * Step sets after each engine frame.
 */
#include "apps/vantorix/PlaySession.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "game/menus/LevelSelection.h"
#include "platform/core/Core.h"
#include "platform/core/FixedClock.h"
#include "platform/core/Settings.h"

namespace vx {

bool PlaySession::ParseInt(const std::string& s, long min, long max, long& out) {
    if (s.empty()) return false;
    // strtol leaves errno alone on success, so a stale value must be cleared for the overflow test
    // below to mean anything.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

int PlaySession::ParseOption(const std::vector<std::string>& args, size_t& i, PlayOptions& opts,
                             const std::string& command, std::ostream& err) {
    const std::string& a = args[i];
    if (a != "--level" && a != "--seed" && a != "--prefs") return 0;
    if (i + 1 >= args.size()) {
        err << command << ": " << a << " needs a value\n";
        return 2;
    }
    // Moving i onto the value leaves a bound to the option word, so the comparisons below still
    // read the option.
    const std::string& v = args[++i];
    long n = 0;
    if (a == "--level") {
        if (!ParseInt(v, 1, 20, n)) {
            err << command << ": --level takes a level number from 1 to 20, got '" << v << "'\n";
            return 2;
        }
        opts.level = static_cast<int>(n);
    } else if (a == "--seed") {
        if (!ParseInt(v, 0, 4294967295L, n)) {
            err << command << ": --seed takes a whole number from 0 to 4294967295, got '" << v
                << "'\n";
            return 2;
        }
        opts.seed = static_cast<uint32_t>(n);
    } else {
        if (v.empty()) {
            err << command << ": --prefs needs a path\n";
            return 2;
        }
        opts.prefsPath = v;
    }
    return 1;
}

PlaySession::PlaySession(const PlayOptions& opts, const nlohmann::json& settings)
    : opts_(opts), clockStart_(*DateTime::FromFields(2024, 1, 1)) {
    EngineConfig cfg;
    cfg.seed = opts.seed;
    if (!opts.prefsPath.empty()) {
        cfg.prefsPath = opts.prefsPath;
        cfg.prefsInMemory = false;
    }
    cfg.settingsOverrides = settings;
    clock_ = std::make_shared<FixedClock>(clockStart_);
    cfg.clock = clock_;
    engine_ = std::make_unique<Engine>(cfg);
}

// Defined here because the header only forward-declares Engine, and unique_ptr needs the complete
// type to delete it.
PlaySession::~PlaySession() = default;

uint32_t PlaySession::seed() const {
    // The optional is tested for presence, so a given seed of 0 still beats the setting.
    return opts_.seed ? *opts_.seed : static_cast<uint32_t>(engine_->settings().GetInt("seed", 1));
}

bool PlaySession::HasLevelScene(const std::string& command, std::ostream& err) const {
    if (engine_->FindScene(kLevelScene)) return true;
    err << command << ": the content at " << engine_->contentDir() << " has no scene "
        << kLevelScene << "\n";
    for (const auto& l : engine_->log().Lines()) err << l << "\n";
    return false;
}

bool PlaySession::LoadLevel(const std::string& command, std::ostream& err) {
    // Statics start afresh with the engine, so the selection is made after it is built.
    LevelSelection::selectedLevel = opts_.level;
    if (engine_->LoadSceneNow(kLevelScene)) return true;
    err << command << ": the scene " << kLevelScene << " could not be loaded\n";
    for (const auto& l : engine_->log().Lines()) err << l << "\n";
    return false;
}

void PlaySession::Step() {
    engine_->Step();
    elapsed_ += engine_->frameTime();
    // Frame times add up with rounding error, so a sum of 2.9999999999 must still count as 3
    // seconds, while 2.98 stays at 2. The time is worked out from the start each frame, which
    // keeps the fraction in elapsed_.
    clock_->Set(clockStart_ +
                TimeSpan::FromSeconds(static_cast<int64_t>(std::floor(elapsed_ + 1e-9))));
}

}  // namespace vx
