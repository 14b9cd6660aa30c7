#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace vx {

// `vantorix prefs ...`: shows and edits the preference store at storePath. args are the words
// after "prefs". Returns 0 on success, 1 when the command could not be carried out (missing key,
// store not writable), 2 for bad usage.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& storePath,
                    std::ostream& out, std::ostream& err);

}  // namespace vx
