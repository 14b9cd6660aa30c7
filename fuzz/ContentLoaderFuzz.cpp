// Scene files are outside input: any bytes must end in a scene or a ContentError, never a crash.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "vantorix-fuzz-content";
        std::filesystem::create_directories(d / "scenes");
        return d.string();
    }();
    {
        std::ofstream out(dir + "/scenes/fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vx::EngineConfig cfg;
    cfg.contentDir = dir;
    vx::Engine engine(cfg);
    if (engine.LoadSceneFile("scenes/fuzz.json", "fuzz")) engine.Step(2);
    return 0;
}
