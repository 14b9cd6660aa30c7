#include <cstdlib>

#include "apps/vantorix/Commands.h"
#include "platform/core/Core.h"

namespace vx {

int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    EngineConfig cfg;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seed" && i + 1 < args.size()) {
            cfg.seed = static_cast<uint32_t>(std::strtoul(args[++i].c_str(), nullptr, 10));
        } else {
            err << "play: unknown option '" << args[i] << "'\n";
            return 2;
        }
    }
    Engine engine(cfg);
    if (engine.buildList().empty()) {
        err << "play: content has no scenes yet\n";
        return 1;
    }
    const std::string start = engine.buildList().front().name;
    out << "scene " << start << "\n";
    if (!engine.LoadSceneNow(start)) {
        for (const auto& l : engine.log().Lines()) err << l << "\n";
        return 1;
    }
    engine.Advance(10.0);
    out << "ran " << engine.frameCount() << " frames\n";
    return 0;
}

}  // namespace vx
