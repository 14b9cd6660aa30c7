/*
 * Runs an Xvfb server as a child process and points this process at it. Start forks the server and
 * learns its display number through a pipe; UseForThisProcess then sets the environment, which has
 * to happen before SDL opens its video. The object owns the child, and its destructor ends it and
 * waits for it.
 */
#include "apps/desktop/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vx {

namespace {

// Limits each wait for data, not the whole start.
constexpr int kStartTimeoutMs = 20000;

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry stands for the current directory.
        const std::filesystem::path p = std::filesystem::path(dir.empty() ? "." : dir) / program;
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return "";
}

}  // namespace

bool VirtualDisplay::Available() {
    return !FindOnPath("Xvfb").empty();
}

bool VirtualDisplay::Start(std::string& error) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
        error = "Xvfb is not installed";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for Xvfb";
        return false;
    }
    pid_ = fork();
    if (pid_ < 0) {
        close(fds[0]);
        close(fds[1]);
        error = "Xvfb could not be started";
        return false;
    }
    if (pid_ == 0) {
        close(fds[0]);
        // The server goes with the program that started it, even one that crashes, and keeps
        // out of its output (it reports every display number it finds taken).
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        // A descriptor from plain pipe() stays open across exec, so the server can write to it by
        // number. With -displayfd it picks a free display itself.
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
              "-nolisten", "tcp", "+extension", "GLX", "-noreset", static_cast<char*>(nullptr));
        // Reached only if exec fails. Unlike exit, _exit does not run the parent's exit handlers
        // or flush its copied buffers.
        _exit(127);
    }
    // While the parent held a write end, a server that died would never show as end of file, and
    // the wait would last the full timeout.
    close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may come in pieces, so reading goes on to the newline: "9" and then "9\n" make
    // display ":99". A timeout, an error and end of file all leave the loop.
    while (number.find('\n') == std::string::npos) {
        const int ready = poll(&p, 1, kStartTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        char buf[32];
        const ssize_t n = ready > 0 ? read(fds[0], buf, sizeof buf) : 0;
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        // Marks the child as already reaped, so the destructor leaves it alone.
        pid_ = -1;
        error = "Xvfb did not start";
        return false;
    }
    name_ = ":" + number;
    return true;
}

void VirtualDisplay::UseForThisProcess() const {
    setenv("DISPLAY", name_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    // The server speaks only X, so SDL is held to its x11 driver, and OpenGL is set to software
    // rendering.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

VirtualDisplay::~VirtualDisplay() {
    // To kill, 0 means the whole process group and -1 every process it may signal, so neither may
    // get through.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace vx
