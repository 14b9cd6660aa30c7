/*
 * Formats the narrators' lines and writes them to the stream, with static helpers that keep texts
 * to one line and numbers short.
 */
#include "apps/vantorix/NarratorVoice.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Core.h"

namespace vx {

NarratorVoice::NarratorVoice(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

void NarratorVoice::Say(const std::string& line) {
    char stamp[32];
    // Padded to seven characters so the lines align: 12.5 gives "[  12.50] ".
    std::snprintf(stamp, sizeof stamp, "[%7.2f] ", engine_.unscaledTime());
    out_ << stamp << line << "\n";
}

std::string NarratorVoice::OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Dropping '\r' makes a "\r\n" pair give a single " / ".
        if (c == '\n')
            out += " / ";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string NarratorVoice::Quoted(const std::string& text) {
    return "\"" + OneLine(text) + "\"";
}

std::string NarratorVoice::Number(double value) {
    if (!std::isfinite(value)) return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", value);
    std::string s = buf;
    // Zeros go first, then a bare point: "18.500" becomes "18.5", and "100.000" becomes "100." and
    // then "100", as the point shields the whole part's zeros.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 rounds to "-0.000" and would end as "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace vx
