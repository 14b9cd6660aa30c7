#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class Log;

// The run's preference store as the engine and the game use it: ints, floats and strings under
// text keys, read from memory, written when the engine commits at a frame's end. Core only knows
// this face; the store module provides the store behind it and installs how to open one.
class Preferences {
  public:
    enum class Type { Int = 1, Float = 2, String = 3 };

    virtual ~Preferences() = default;

    // A key holding another type reads as the default.
    virtual int GetInt(const std::string& key, int def = 0) const = 0;
    virtual float GetFloat(const std::string& key, float def = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // The type the key holds, none when it holds nothing.
    virtual std::optional<Type> TypeOf(const std::string& key) const = 0;

    // Each replaces whatever the key held, of any type.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // True when there are changes that the next Commit writes.
    virtual bool HasPending() const = 0;
    // False when the changes could not be written (logged); they go with the next Commit.
    virtual bool Commit() = 0;
    // Tidy what commits wrote within the store's own budget for a frame that wrote nothing, or
    // for the pause after a scene load; true when nothing is left to do.
    virtual bool MaintainIdleFrame() = 0;
    virtual bool MaintainAfterLoad() = 0;

    // The commit before the program ends, allowed to wait for another writer a while; false when
    // changes stay unwritten.
    virtual bool Flush() { return Commit(); }
    // Why changes do not reach the store's file (it could not be opened, or the last commit
    // failed); empty when they do, or when the store is meant to live in memory.
    virtual std::string Problem() const { return ""; }

    // False for a store that lives in memory only.
    virtual bool IsPersistent() const = 0;
    // Every key held, in no particular order.
    virtual std::vector<std::string> Keys() const = 0;

    // How stores are opened; the Log must outlive the store.
    struct Backend {
        std::unique_ptr<Preferences> (*open)(const std::string& path, Log& log);
        std::unique_ptr<Preferences> (*openInMemory)(Log& log);
    };
    // Called once by the store module while the program starts; returns true to be usable as a
    // static initialiser.
    static bool Install(Backend backend);
    // Both throw std::logic_error when no backend was installed.
    static std::unique_ptr<Preferences> Open(const std::string& path, Log& log);
    static std::unique_ptr<Preferences> OpenInMemory(Log& log);
};

}  // namespace vx
