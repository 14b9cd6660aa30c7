/*
 * Creates an empty directory for one test, fills it with the files the test writes, and deletes it
 * with the object. Engines built from its config read their content there, so the object has to
 * outlive them.
 */
#include "tests/platform/core/TempContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace vx::test {

namespace fs = std::filesystem;

TempContent::TempContent() {
    // Tells several directories within one test apart.
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // There is no current test outside a running one. Names of parameterised tests contain
    // slashes, which would split the path into folders.
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
        if (c == '/') c = '_';
    dir_ = (fs::path(::testing::TempDir()) / ("vx-content-" + std::to_string(getpid()) + "-" +
                                              std::to_string(counter++) + "-" + name))
               .string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

TempContent::~TempContent() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

const std::string& TempContent::Write(const std::string& relative, const std::string& text) const {
    const fs::path p = fs::path(dir_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    // This is the caller's own string, so the reference is good only as long as the argument.
    return relative;
}

EngineConfig TempContent::Config() const {
    EngineConfig c;
    c.contentDir = dir_;
    return c;
}

}  // namespace vx::test
