#pragma once
#include <ostream>
#include <string>

namespace vx {

class GameObject;

// A game object's tag. It reads as its text; a new value is told to the owner, so the engine's
// lookups by tag follow it.
class ObjectTag {
  public:
    explicit ObjectTag(GameObject& owner) : owner_(owner) {}
    ObjectTag(const ObjectTag&) = delete;
    // Takes the other's text; the owner stays.
    ObjectTag& operator=(const ObjectTag& other) { return Set(other.value_); }
    ObjectTag& operator=(const std::string& value) { return Set(value); }
    ObjectTag& operator=(const char* value) { return Set(value); }

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    bool empty() const { return value_.empty(); }

    friend bool operator==(const ObjectTag& a, const ObjectTag& b) { return a.value_ == b.value_; }
    friend bool operator==(const ObjectTag& a, const std::string& b) { return a.value_ == b; }
    friend bool operator==(const ObjectTag& a, const char* b) { return a.value_ == b; }
    friend std::string operator+(const std::string& a, const ObjectTag& b) { return a + b.value_; }
    friend std::string operator+(const char* a, const ObjectTag& b) { return a + b.value_; }
    friend std::ostream& operator<<(std::ostream& out, const ObjectTag& t) {
        return out << t.value_;
    }

  private:
    ObjectTag& Set(const std::string& value);

    GameObject& owner_;
    std::string value_ = "Untagged";
};

}  // namespace vx
