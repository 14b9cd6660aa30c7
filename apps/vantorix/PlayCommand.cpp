#include <cmath>
#include <cstdlib>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/Commands.h"
#include "apps/vantorix/Narrator.h"
#include "apps/vantorix/PlaySession.h"
#include "platform/core/Core.h"

namespace vx {

namespace {

constexpr double kDefaultTimeLimit = 300;

struct PlayCommandOptions {
    PlayOptions play;
    double timeLimit = kDefaultTimeLimit;
};

// Returns 0 and fills `opts`, or 2 after telling `err` what is wrong.
int ParseOptions(const std::vector<std::string>& args, PlayCommandOptions& opts,
                 std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--time-limit") {
            const int rc = PlaySession::ParseOption(args, i, opts.play, "play", err);
            if (rc == 2) return 2;
            if (rc == 0) {
                err << "play: unknown option '" << a << "'\n";
                return 2;
            }
            continue;
        }
        if (i + 1 >= args.size()) {
            err << "play: " << a << " needs a value\n";
            return 2;
        }
        const std::string& v = args[++i];
        char* end = nullptr;
        const double t = std::strtod(v.c_str(), &end);
        if (v.empty() || *end != '\0' || !std::isfinite(t) || t <= 0 || t > 86400) {
            err << "play: --time-limit takes seconds of game time, above 0 and at most "
                   "86400, got '"
                << v << "'\n";
            return 2;
        }
        opts.timeLimit = t;
    }
    return 0;
}

}  // namespace

// `vantorix play [--level N] [--seed S] [--time-limit SECONDS] [--prefs PATH]`: plays one level
// of the level scene headless at the fixed frame step and narrates it on `out`.
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlayCommandOptions opts;
    if (const int rc = ParseOptions(args, opts, err); rc != 0) return rc;

    PlaySession session(opts.play);
    Engine& engine = session.engine();
    if (!session.HasLevelScene("play", err)) return 1;

    out << "play level " << session.level() << ", seed " << session.seed() << ", time limit "
        << Narrator::Number(opts.timeLimit) << " s\n";

    Narrator narrator(engine, out);
    if (!session.LoadLevel("play", err)) {
        narrator.Poll();
        return 1;
    }
    narrator.Poll();

    Autopilot pilot(engine);
    const double frame = engine.frameTime();
    const auto frames = static_cast<long long>(std::ceil(opts.timeLimit / frame - 1e-9));
    for (long long f = 0; f < frames && !narrator.levelEnded(); ++f) {
        pilot.Tick();
        for (const auto& e : pilot.TakeEvents()) narrator.Say("player " + e);
        session.Step();
        narrator.Poll();
    }
    if (narrator.levelEnded())
        narrator.Say("end: the level has ended (scene " + narrator.endScene() + ")");
    else
        narrator.Say("end: the time limit of " + Narrator::Number(opts.timeLimit) +
                     " s has run out");
    narrator.Summary();
    return 0;
}

}  // namespace vx
