/*
 * Reads the command line into a DesktopOptions. Parse offers each argument to the play session's
 * parser first, handles the window's own options itself, and checks the rules between options once
 * the list is read. A failure returns 2 at once, leaving in the result whatever was stored before
 * it.
 */
#include "apps/desktop/DesktopOptions.h"

#include <cmath>
#include <cstdlib>

namespace vx {

namespace {

constexpr int kMaxSide = 8192;

// Both numbers must fill their side of the 'x' entirely: "12ax5" fails because strtol stops before
// the 'x', and "1280x" because nothing follows it. The outputs are written only on success.
bool ParseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long a = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) return false;
    const long b = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0' || end == s.c_str() + x + 1) return false;
    // Compared as long before narrowing; strtol clamps an overflowing number to the limits of
    // long, which this refuses too.
    if (a < 1 || b < 1 || a > kMaxSide || b > kMaxSide) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

void DesktopOptions::PrintUsage(std::ostream& out) {
    out << "usage: vantorix-desktop [--level N] [--seed S] [--prefs PATH] [--autopilot]\n"
           "                        [--size WxH] [--time-limit SECONDS]\n"
           "                        [--screenshot FILE.png --at SECONDS]\n";
}

int DesktopOptions::Parse(const std::vector<std::string>& args, DesktopOptions& opts,
                          std::ostream& err) {
    bool atGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A result of 1 means the option was taken there, 2 ends the parse, and otherwise the
        // window's options are tried.
        const int rc = PlaySession::ParseOption(args, i, opts.play, DesktopOptions::kCommand, err);
        if (rc == 2) return 2;
        if (rc == 1) continue;
        if (a == "--autopilot") {
            opts.autopilot = true;
            continue;
        }
        // Tested before the value is fetched, so an unknown option in last place is reported as
        // unknown, not as lacking a value.
        if (a != "--screenshot" && a != "--at" && a != "--size" && a != "--time-limit") {
            err << DesktopOptions::kCommand << ": unknown option '" << a << "'\n";
            PrintUsage(err);
            return 2;
        }
        if (i + 1 >= args.size()) {
            err << DesktopOptions::kCommand << ": " << a << " needs a value\n";
            return 2;
        }
        const std::string& v = args[++i];
        if (a == "--screenshot") {
            if (v.empty()) {
                err << DesktopOptions::kCommand << ": --screenshot needs a file name\n";
                return 2;
            }
            opts.screenshot = v;
        } else if (a == "--at" || a == "--time-limit") {
            const bool at = a == "--at";
            char* end = nullptr;
            const double t = std::strtod(v.c_str(), &end);
            // An empty string needs its own test because strtod leaves end at its terminator. Zero
            // is a valid screenshot time, but as a time limit it would mean none.
            if (v.empty() || *end != '\0' || !std::isfinite(t) || t < 0 || t > 86400 ||
                (!at && t == 0)) {
                err << DesktopOptions::kCommand << ": " << a << " takes seconds of game time, "
                    << (at ? "from 0" : "above 0 and") << " to 86400, got '" << v << "'\n";
                return 2;
            }
            (at ? opts.at : opts.timeLimit) = t;
            // Remembered apart, since an explicit 0 looks the same as the default.
            atGiven = atGiven || at;
        } else if (!ParseSize(v, opts.width, opts.height)) {
            err << DesktopOptions::kCommand << ": --size takes WIDTHxHEIGHT in pixels (1 to "
                << kMaxSide << "), got '" << v << "'\n";
            return 2;
        }
    }
    // True when exactly one of the two was given.
    if (atGiven != !opts.screenshot.empty()) {
        err << DesktopOptions::kCommand << ": --screenshot and --at go together\n";
        return 2;
    }
    if (!opts.screenshot.empty()) opts.hidden = true;
    return 0;
}

}  // namespace vx
