/*
 * Keeps lines in the order written and marks how far TakeNew has handed them out, so searches and
 * Text still see lines already taken.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace vx {

void Log::Write(std::string line) {
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    lines_.push_back(std::move(line));
}

std::vector<std::string> Log::TakeNew() {
    std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_),
                                 lines_.end());
    // After two lines are taken, a third write makes the next call return just that one.
    taken_ = lines_.size();
    return out;
}

bool Log::Contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::Count(const std::string& fragment) const {
    int n = 0;
    // A line holding the fragment twice adds one.
    for (const auto& l : lines_) n += l.find(fragment) != std::string::npos;
    return n;
}

std::string Log::Text() const {
    std::string s;
    for (const auto& l : lines_) s += l + "\n";
    return s;
}

}  // namespace vx
