#include "platform/core/Preferences.h"

#include <stdexcept>

namespace vx {

namespace {

// A function-local static, so the store module may install its backend from any static
// initialiser, whatever order they run in.
Preferences::Backend& Installed() {
    static Preferences::Backend backend{nullptr, nullptr};
    return backend;
}

const Preferences::Backend& Require() {
    const Preferences::Backend& b = Installed();
    if (!b.open || !b.openInMemory)
        throw std::logic_error("no preference store is linked into this program");
    return b;
}

}  // namespace

bool Preferences::Install(Backend backend) {
    Installed() = backend;
    return true;
}

std::unique_ptr<Preferences> Preferences::Open(const std::string& path, Log& log) {
    return Require().open(path, log);
}

std::unique_ptr<Preferences> Preferences::OpenInMemory(Log& log) {
    return Require().openInMemory(log);
}

}  // namespace vx
