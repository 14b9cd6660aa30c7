#pragma once
#include <initializer_list>
#include <string>
#include <vector>

namespace vx {

// A command's words after its name, split the same way for every command: "--name value" options
// from a fixed list, each at most once with a value that is not empty, and the plain words
// between them; after "--" every word is plain. Anything else starting with "--" is an unknown
// option: a usage error, never ignored.
class CommandLine {
  public:
    struct Option {
        const char* name;   // "--prefs"
        const char* value;  // what it takes, for the message: "a path"
    };

    static CommandLine Parse(const std::string& command, const std::vector<std::string>& args,
                             std::initializer_list<Option> options);

    // Empty when the words were well formed; else the message, "command: ...".
    const std::string& error() const { return error_; }
    // The value given for an option, or nullptr.
    const std::string* Value(const std::string& name) const;
    const std::vector<std::string>& words() const { return words_; }

  private:
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> words_;
    std::string error_;
};

}  // namespace vx
