#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace vx {

// What every command returns (README, "Exit codes").
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;    // a check found problems, an expect failed, no such key
constexpr int kExitUsage = 2;     // bad command line, or an input file that cannot be used
constexpr int kExitNotSaved = 3;  // the preference store could not be used or written

void PrintUsage(std::ostream& out);
// The whole command line after the program's name, as main() hands it on.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int PrefsToolCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunScenarioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vx
