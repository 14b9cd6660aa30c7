#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace vx {

void PrintUsage(std::ostream& out);
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int PrefsToolCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunScenarioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vx
