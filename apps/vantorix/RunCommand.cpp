#include "apps/vantorix/Commands.h"
#include "platform/scenario/ScenarioRunner.h"

namespace vx {

// `vantorix run FILE [--prefs PATH]`: the scenario's lines go to stdout, one JSON object each.
int RunScenarioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    ScenarioOptions opts;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--prefs") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "run: --prefs needs a path\n";
                return 2;
            }
            opts.prefsPath = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            err << "run: unknown option '" << args[i] << "'\n";
            return 2;
        } else if (file.empty()) {
            file = args[i];
        } else {
            err << "run: one scenario file at a time\n";
            return 2;
        }
    }
    if (file.empty()) {
        err << "usage: vantorix run FILE [--prefs PATH]\n";
        return 2;
    }
    const ScenarioResult result = RunScenarioFile(file, opts);
    for (const std::string& line : result.lines) out << line << "\n";
    return result.exitCode;
}

}  // namespace vx
