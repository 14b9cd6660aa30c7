#pragma once
#include <stdexcept>
#include <string>

namespace vx {

// Bad content: where it is (file and JSON pointer) and what was expected there.
class ContentError : public std::runtime_error {
  public:
    ContentError(std::string file, std::string pointer, std::string what)
        : std::runtime_error(Format(file, pointer, what)),
          file_(std::move(file)),
          pointer_(std::move(pointer)),
          detail_(std::move(what)) {}

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& detail() const { return detail_; }

  private:
    static std::string Format(const std::string& f, const std::string& p, const std::string& w) {
        std::string s = f;
        if (!p.empty()) s += ": " + p;
        return s + ": " + w;
    }
    std::string file_, pointer_, detail_;
};

}  // namespace vx
