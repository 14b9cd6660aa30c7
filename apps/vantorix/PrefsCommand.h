#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace vx {

// `vantorix prefs ...`: shows and edits the preference store at storePath. args are the words
// after "prefs". list and get only read: they change no file, not even a damaged one. Returns 0 on
// success, 1 for a missing key, 2 for bad usage, 3 when the store cannot be read or written (not a
// store, damaged, in use by another program, read-only); the reason goes to err.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& storePath,
                    std::ostream& out, std::ostream& err);
void PrintPrefsUsage(std::ostream& out);

}  // namespace vx
