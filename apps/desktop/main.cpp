/*
 * Turns the command line into one run of the desktop app: help exits with 0, a non-zero code from
 * parsing or starting ends the program, and otherwise the screenshot or normal run supplies it.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/desktop/DesktopApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "help")) {
        vx::DesktopOptions::PrintUsage(std::cout);
        return 0;
    }
    vx::DesktopOptions options;
    if (const int rc = vx::DesktopOptions::Parse(args, options, std::cerr); rc != 0) return rc;
    const bool screenshot = !options.screenshot.empty();
    vx::DesktopApp app(options, std::cout, std::cerr);
    if (const int rc = app.Start(); rc != 0) return rc;
    return screenshot ? app.Screenshot() : app.Run();
}
