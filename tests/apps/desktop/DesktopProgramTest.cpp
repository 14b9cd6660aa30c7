/*
 * The built desktop program is run as a child process through the shell, and the tests check its
 * exit code and both output streams. The codes are told apart: 0 for success, 2 for bad options or
 * no display, 1 for a screenshot that cannot be written.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/apps/desktop/DesktopTestKit.h"

namespace vx {
namespace {

struct Outcome {
    // Stays -1 when there is no normal exit to take a code from.
    int code = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the desktop program with `args` under `env` (assignments and -u NAME for env(1)).
Outcome RunProgram(const std::string& env, const std::string& args) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vx-desktop-run-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The shell splits this line, so `args` with spaces inside a value would need their own
    // quotes.
    const std::string cmd = "env " + env + " " + VX_DESKTOP_BINARY + " " + args + " >" +
                            (dir / "out").string() + " 2>" + (dir / "err").string();
    Outcome o;
    const int status = std::system(cmd.c_str());
    // The exit code is only meaningful after a normal exit, so that is tested first.
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = Slurp(dir / "out");
    o.err = Slurp(dir / "err");
    // Removed only after both files have been read.
    std::filesystem::remove_all(dir);
    return o;
}

TEST(DesktopProgramTest, WithoutADisplaySaysSoInOneLineAndExitsTwo) {
    // SDL_VIDEODRIVER is cleared too, since it could pick a driver that needs no display.
    const Outcome o = RunProgram("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--level 2");
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.err,
              "vantorix-desktop: no display to open a window on (neither DISPLAY nor "
              "WAYLAND_DISPLAY is set)\n");
}

TEST(DesktopProgramTest, ADisplayThatIsNotThereIsNoDisplay) {
    const Outcome o =
        RunProgram("-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4095", "--level 2");
    EXPECT_EQ(o.code, 2);
    // Only the start is compared, as the reason in the brackets may vary; the newline count still
    // holds it to one line.
    EXPECT_EQ(o.err.rfind("vantorix-desktop: no display to open a window on (", 0), 0u) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}

TEST(DesktopProgramTest, BadOptionsExitTwo) {
    const Outcome o = RunProgram("", "--level 99");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("--level takes a level number from 1 to 20"), std::string::npos);
}

TEST(DesktopProgramTest, WritesAScreenshotAtTheGameTimeAndExitsZero) {
    VX_NEED_DISPLAY();
    const auto png =
        std::filesystem::temp_directory_path() / ("vx-shot-" + std::to_string(getpid()) + ".png");
    const Outcome o = RunProgram(
        "", "--level 3 --seed 2 --size 320x200 --screenshot " + png.string() + " --at 1.5");
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "");
    int w = 0, h = 0, channels = 0;
    // The final 3 makes stb_image return three bytes a pixel whatever the file holds, which the
    // offset below relies on.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    // The intro card covers the middle in the level's first seconds: a dark panel.
    const unsigned char* mid = pixels + (100 * 320 + 160) * 3;
    // The sum must be below 180, an average under 60 of 255 per channel.
    EXPECT_LT(mid[0] + mid[1] + mid[2], 3 * 60);
    stbi_image_free(pixels);
    std::filesystem::remove(png);

    const Outcome bad =
        RunProgram("", "--size 320x200 --screenshot /nonexistent/dir/shot.png --at 0.1");
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("could not be written to /nonexistent/dir/shot.png"), std::string::npos)
        << bad.err;
}

}  // namespace
}  // namespace vx
