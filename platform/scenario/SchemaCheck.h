#pragma once
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace vx {

// Shape checks for scenario files and input scripts. Every failure is a ContentError naming the
// file, the JSON pointer of the offending value and what was expected there.
class SchemaCheck {
  public:
    explicit SchemaCheck(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    [[noreturn]] void Fail(const std::string& ptr, const std::string& what) const;
    [[noreturn]] void Expected(const std::string& ptr, const std::string& what,
                               const nlohmann::json& got) const;

    // A key as one JSON pointer token ("a/b" -> "a~1b").
    static std::string Token(const std::string& key);

    void Object(const nlohmann::json& j, const std::string& ptr, const std::string& what) const;
    // `j` must be an object holding every `required` member and nothing outside `required` and
    // `optional`.
    void Members(const nlohmann::json& j, const std::string& ptr,
                 std::initializer_list<const char*> required,
                 std::initializer_list<const char*> optional = {}) const;
    const std::string& String(const nlohmann::json& j, const std::string& ptr,
                              const std::string& what) const;
    // An object path: a string starting with '/'.
    const std::string& Path(const nlohmann::json& j, const std::string& ptr) const;
    // A class static: "Class.static".
    const std::string& StaticName(const nlohmann::json& j, const std::string& ptr) const;
    int64_t Whole(const nlohmann::json& j, const std::string& ptr, int64_t min, int64_t max) const;
    double Number(const nlohmann::json& j, const std::string& ptr, double min) const;

  private:
    std::string file_;
};

}  // namespace vx
