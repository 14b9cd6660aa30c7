/*
 * Checks the words after run, plays the one scenario file they name and returns that scenario's
 * exit code. Bad options, a second file or no file at all end in the usage text and kExitUsage
 * before anything is run.
 */
#include "apps/vantorix/CommandLine.h"
#include "apps/vantorix/Commands.h"
#include "platform/scenario/ScenarioRunner.h"

namespace vx {

// `vantorix run FILE [--prefs PATH]`: the scenario's lines go to stdout, one JSON object each.
int RunScenarioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLine line = CommandLine::Parse("run", args, {{"--prefs", "a path"}});
    std::string problem = line.error();
    if (problem.empty() && line.words().size() > 1) problem = "run: one scenario file at a time";
    // A missing file alone has no problem text, so just the usage line is printed.
    if (!problem.empty() || line.words().empty()) {
        if (!problem.empty()) err << problem << "\n";
        err << "usage: vantorix run FILE [--prefs PATH]\n";
        return kExitUsage;
    }
    ScenarioOptions opts;
    if (const std::string* prefs = line.Value("--prefs")) opts.prefsPath = *prefs;
    const ScenarioResult result = RunScenarioFile(line.words()[0], opts);
    for (const std::string& l : result.lines) out << l << "\n";
    return result.exitCode;
}

}  // namespace vx
