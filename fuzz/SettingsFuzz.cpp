// A user's settings file and the environment are outside input: any bytes must load as logged
// skips or ignored keys on top of the defaults, never a crash.
//
// The input's first line is the value of a few environment variables (a number, a string and a
// bool setting); the rest is the user file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace {

// One per process, so that runs side by side do not read each other's input; gone at exit. Never
// destroyed, so that the exit handler can still read it.
const std::string& ScratchFile() {
    static const std::string* path = [] {
        auto* p = new std::string((std::filesystem::temp_directory_path() /
                                   ("vantorix-fuzz-settings-" + std::to_string(getpid()) + ".json"))
                                      .string());
        std::atexit([] { std::remove(ScratchFile().c_str()); });
        return p;
    }();
    return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& file = ScratchFile();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t eol = input.find('\n');
    const std::string env(input.substr(0, eol == std::string_view::npos ? 0 : eol));
    const std::string_view body = eol == std::string_view::npos ? input : input.substr(eol + 1);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
    }
    // A bool setting exists only if the file gives one; "fuzzflag" is the one it can name.
    for (const char* name : {"VANTORIX_SEED", "VANTORIX_PACKAGEID", "VANTORIX_FUZZFLAG"})
        setenv(name, env.c_str(), 1);

    vx::Log log;
    const vx::Settings settings = vx::Settings::Load("", file, log);
    for (const auto& [key, value] : settings.Values().items()) {
        if (!value.is_string() && !value.is_number() && !value.is_boolean()) std::abort();
        settings.GetString(key);
        settings.GetInt(key);
        settings.GetNumber(key);
        settings.GetBool(key);
    }
    if (!settings.Values().contains("prefsPath") || !settings.Values()["seed"].is_number())
        std::abort();
    return 0;
}
