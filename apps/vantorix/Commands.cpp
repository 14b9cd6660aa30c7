#include "apps/vantorix/Commands.h"

#include "apps/vantorix/LevelRootCheck.h"
#include "apps/vantorix/PrefsCommand.h"
#include "platform/content/ContentCheck.h"
#include "platform/core/Core.h"
#include "platform/core/Settings.h"

namespace vx {

void PrintUsage(std::ostream& out) {
    out << "usage: vantorix <command> [options]\n"
           "  play [--level N | --levels K | --all] [--seed S] [--time-limit SECONDS] [--prefs PATH]\n"
           "                                         headless autoplay, narrated: one level, from\n"
           "                                         the start scene through K levels, or --all:\n"
           "                                         the ladder with each level's outcome\n"
           "  run FILE [--prefs PATH]                replay a scenario file\n"
           "  check [--content DIR]                  validate content/ and the level ladder\n"
           "  prefs list|get|set|delete|clear ... [--prefs PATH]\n"
           "                                         inspect the preference store\n";
}

namespace {
std::string TakeOption(std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) {
            std::string v = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return v;
        }
    return "";
}
}  // namespace

int CheckCommand(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = argsIn;
    std::string dir = TakeOption(args, "--content");
    if (dir.empty()) dir = std::string(VX_SOURCE_DIR) + "/content";
    auto errors = ContentCheck::Run(dir);
    for (auto& e : LevelRootCheck::Run(dir)) errors.push_back(std::move(e));
    for (const auto& e : errors) err << e << "\n";
    if (!errors.empty()) {
        err << errors.size() << " problem(s) in " << dir << "\n";
        return 1;
    }
    out << "content OK: " << dir << "\n";
    return 0;
}

int PrefsToolCommand(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = argsIn;
    std::string path = TakeOption(args, "--prefs");
    if (path.empty()) {
        Log log;
        Settings s = Settings::Load(std::string(VX_SOURCE_DIR) + "/content", "", log);
        path = s.GetString("prefsPath", "");
        if (path.empty()) path = Settings::DefaultPrefsPath();
    }
    return RunPrefsCommand(args, path, out, err);
}

}  // namespace vx
