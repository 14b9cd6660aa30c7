#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vx {

// How the program reads a file that comes from outside it: scenes, templates, animator graphs,
// the clip list, the build list, settings, scenario files and input scripts (the preference store
// checks its file the same way before SQLite opens it). Only a regular file is read, never a
// folder, pipe or device, and at most kMaxBytes of it; a JSON document nests at most kMaxDepth
// arrays and objects deep, so that nothing that walks it later can run out of stack. Every
// failure is a ContentError naming the file and, inside a document, the JSON pointer; nothing
// here throws anything else or blocks.
class InputFile {
  public:
    static constexpr size_t kMaxBytes = size_t{16} << 20;
    static constexpr int kMaxDepth = 256;

    enum class Kind { Missing, File, Folder, Other, Unreadable };
    struct Probe {
        Kind kind = Kind::Missing;
        std::string why;  // for Unreadable: the system's reason (a name too long, a loop of links)
    };
    // What is at `path`, links followed.
    static Probe Look(const std::string& path);

    static std::string ReadText(const std::string& path, const std::string& display,
                                size_t maxBytes = kMaxBytes);
    // `lead` starts the message of a syntax error ("not valid JSON: parse error at line 1...").
    static nlohmann::json ParseJson(std::string_view text, const std::string& display,
                                    const char* lead = "not valid JSON");
    static nlohmann::json ReadJson(const std::string& path, const std::string& display);

    // A JSON pointer token for a key ("a/b" -> "a~1b").
    static std::string PointerToken(const std::string& key);
};

}  // namespace vx
