/*
 * Turns the program's arguments into one command and its exit code. RunCommand takes the first
 * word as the command's name and hands the rest to a handler, which owns everything after that.
 * The two handlers defined here parse those words with CommandLine, answer malformed ones with a
 * usage text on err and kExitUsage, and leave the real work to the content checks or to
 * RunPrefsCommand.
 */
#include "apps/vantorix/Commands.h"

#include "apps/vantorix/CommandLine.h"
#include "apps/vantorix/LevelRootCheck.h"
#include "apps/vantorix/PrefsCommand.h"
#include "platform/content/ContentCheck.h"
#include "platform/core/Core.h"
#include "platform/core/Settings.h"

namespace vx {

void PrintUsage(std::ostream& out) {
    out << "usage: vantorix <command> [options]\n"
           "  play [--level N | --levels K | --all] [--seed S] [--time-limit SECONDS] [--prefs "
           "PATH]\n"
           "       [--services]                      headless autoplay, narrated: one level, from\n"
           "                                         the start scene through K levels, or --all:\n"
           "                                         the ladder with each level's outcome;\n"
           "                                         --services: the service log at the end\n"
           "  run FILE [--prefs PATH]                replay a scenario file\n"
           "  check [--content DIR]                  validate content/ and the level ladder\n"
           "  prefs list|get|set|delete|clear ... [--prefs PATH]\n"
           "                                         inspect the preference store\n";
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // An empty command line prints the same help on out as "help" does but returns kExitUsage
    // instead of kExitOk, so a script that forgot the command sees a failure.
    if (args.empty() || args[0] == "--help" || args[0] == "help") {
        PrintUsage(out);
        return args.empty() ? kExitUsage : kExitOk;
    }
    const std::string& cmd = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (cmd == "play") return PlayCommand(rest, out, err);
    if (cmd == "check") return CheckCommand(rest, out, err);
    if (cmd == "prefs") return PrefsToolCommand(rest, out, err);
    if (cmd == "run") return RunScenarioCommand(rest, out, err);
    err << "unknown command '" << cmd << "'\n";
    PrintUsage(err);
    return kExitUsage;
}

int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLine line = CommandLine::Parse("check", args, {{"--content", "a folder"}});
    if (!line.error().empty() || !line.words().empty()) {
        // A parse error wins over a stray word. words()[0] is read only when error() is empty, and
        // then the test above has shown that there is at least one word.
        err << (line.error().empty() ? "check: unexpected argument '" + line.words()[0] + "'"
                                     : line.error())
            << "\nusage: vantorix check [--content DIR]\n";
        return kExitUsage;
    }
    const std::string* given = line.Value("--content");
    const std::string dir = given ? *given : std::string(VX_SOURCE_DIR) + "/content";
    auto errors = ContentCheck::Run(dir);
    // Both checks run whatever the first one found, so a single run reports the problems of both,
    // content problems first.
    for (auto& e : LevelRootCheck::Run(dir)) errors.push_back(std::move(e));
    for (const auto& e : errors) err << e << "\n";
    if (!errors.empty()) {
        err << errors.size() << " problem(s) in " << dir << "\n";
        return kExitFailed;
    }
    out << "content OK: " << dir << "\n";
    return kExitOk;
}

int PrefsToolCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLine line = CommandLine::Parse("prefs", args, {{"--prefs", "a path"}});
    if (!line.error().empty()) {
        err << line.error() << "\n";
        PrintPrefsUsage(err);
        return kExitUsage;
    }
    std::string path;
    // The store's path comes from --prefs, else from the "prefsPath" setting, else from
    // DefaultPrefsPath(). Settings are loaded only when the option is absent.
    if (const std::string* given = line.Value("--prefs")) {
        path = *given;
    } else {
        Log log;
        Settings s = Settings::Load(std::string(VX_SOURCE_DIR) + "/content", "", log);
        path = s.GetString("prefsPath", "");
        if (path.empty()) path = Settings::DefaultPrefsPath();
    }
    // Only the plain words go on, in their order: "get K --prefs P" arrives as "get", "K" with P
    // as the path.
    return RunPrefsCommand(line.words(), path, out, err);
}

}  // namespace vx
