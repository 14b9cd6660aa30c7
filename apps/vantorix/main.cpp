#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "apps/vantorix/Commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "help") {
        vx::PrintUsage(std::cout);
        return args.empty() ? vx::kExitUsage : vx::kExitOk;
    }
    const std::string cmd = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (cmd == "play") return vx::PlayCommand(rest, std::cout, std::cerr);
    if (cmd == "check") return vx::CheckCommand(rest, std::cout, std::cerr);
    if (cmd == "prefs") return vx::PrefsToolCommand(rest, std::cout, std::cerr);
    if (cmd == "run") return vx::RunScenarioCommand(rest, std::cout, std::cerr);
    std::cerr << "unknown command '" << cmd << "'\n";
    vx::PrintUsage(std::cerr);
    return vx::kExitUsage;
}
