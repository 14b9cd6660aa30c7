#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"

namespace vx {

// Application settings: a flat set of string, number and bool values. Load() stacks, later
// winning: built-in defaults (offline: every address empty), <contentDir>/settings.json, the user
// file, then environment variables VANTORIX_<KEY> (the key upper-cased) for every known key.
// A key keeps the kind (string, number, bool) of its first layer; a later value of another kind is
// logged and ignored.
class Settings {
  public:
    static Settings Load(const std::string& contentDir, const std::string& userFile, Log& log);
    static Settings Defaults();
    // $XDG_DATA_HOME/vantorix/prefs.db, else ~/.local/share/vantorix/prefs.db.
    static std::string DefaultPrefsPath();

    // A key that is missing or of another kind reads as the default.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    int GetInt(const std::string& key, int def = 0) const;  // whole numbers in int range only
    double GetNumber(const std::string& key, double def = 0.0) const;
    bool GetBool(const std::string& key, bool def = false) const;
    bool Has(const std::string& key) const;
    // Only strings, numbers and bools are kept; returns false for anything else.
    bool Set(const std::string& key, nlohmann::json value);

    const nlohmann::json& Values() const { return values_; }

  private:
    void Apply(const nlohmann::json& layer, const std::string& source, Log& log);
    void ApplyFile(const std::string& file, Log& log);
    void ApplyEnvironment(Log& log);

    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace vx
