/*
 * Keeps the settings as one flat JSON object of strings, numbers and bools, built up in layers.
 * Load starts from the defaults, then applies the content folder's file, the user's file and the
 * environment, so a later layer wins. The value already present fixes a key's kind, and a layer
 * that offers another kind is logged and ignored for that key. The getters don't convert between
 * kinds: they return the caller's default when the key is missing or holds another kind.
 */
#include "platform/core/Settings.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/InputFile.h"

namespace vx {

namespace {

using nlohmann::json;

// Whole and fractional numbers share one kind, so a layer may replace 15 with 2.5. GetNumber then
// gives 2.5, while GetInt falls back to its default.
const char* KindName(const json& v) {
    if (v.is_string()) return "string";
    if (v.is_number()) return "number";
    if (v.is_boolean()) return "bool";
    return "other";
}

bool IsScalar(const json& v) {
    return v.is_string() || v.is_number() || v.is_boolean();
}

// Only a to z change, and no underscore is put between words: webMaxBytes becomes the prefix
// followed by WEBMAXBYTES.
std::string EnvName(const std::string& key) {
    std::string name = "VANTORIX_";
    for (char c : key) name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return name;
}

// The whole text must be used up. For "1.5" the integer parse stops at the point, so the second
// parse makes it a double, while "15" stays an integer and "15s" fails both. Infinity and NaN are
// refused.
std::optional<json> ParseNumber(const std::string& text) {
    const char* end = text.data() + text.size();
    int64_t i = 0;
    auto r = std::from_chars(text.data(), end, i);
    if (r.ec == std::errc() && r.ptr == end) return json(i);
    double d = 0;
    auto rd = std::from_chars(text.data(), end, d);
    if (rd.ec == std::errc() && rd.ptr == end && std::isfinite(d)) return json(d);
    return std::nullopt;
}

// Case matters: "True" is not accepted.
std::optional<json> ParseBool(const std::string& text) {
    if (text == "true" || text == "1" || text == "yes" || text == "on") return json(true);
    if (text == "false" || text == "0" || text == "no" || text == "off") return json(false);
    return std::nullopt;
}

// An empty HOME counts as unset, and the user database is asked next. The result is empty when
// neither gives a folder.
std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // The strings in pw point into buf, so the path is copied into the returned string before buf
    // goes.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

// These values also set the kind that later layers must match, and the environment can only reach
// keys that exist by then. A new setting therefore needs a default of the right kind here.
Settings Settings::Defaults() {
    Settings s;
    for (const char* key : {"configBaseUrl", "configCommonFolder", "socialPageUrl", "webClockUrl",
                            "connectionTestUrl", "storeUrl", "developerPageUrl", "termsUrl",
                            "privacyUrl", "feedbackMail", "packageId", "productName",
                            "gameServicesLeaderboardId", "gameServicesAchievementIds", "adIds"})
        s.values_[key] = "";
    // How the offline phone services answer (platform/services).
    s.values_["networkReachability"] = "none";
    s.values_["adRewardVideo"] = "none";
    s.values_["adRewardVideoFrames"] = 1;
    s.values_["gameServicesSignIn"] = false;
    s.values_["installedPackages"] = "";
    s.values_["webTimeoutSeconds"] = 15;
    s.values_["webMaxBytes"] = 4 << 20;
    s.values_["prefsPath"] = DefaultPrefsPath();
    s.values_["seed"] = 1;
    s.values_["screenWidth"] = 1280;
    s.values_["screenHeight"] = 800;
    return s;
}

Settings Settings::Load(const std::string& contentDir, const std::string& userFile, Log& log) {
    Settings s = Defaults();
    if (!contentDir.empty())
        s.ApplyFile((std::filesystem::path(contentDir) / "settings.json").string(), log);
    if (!userFile.empty()) s.ApplyFile(userFile, log);
    // Last, so that it overrides both files and also sees the keys they added.
    s.ApplyEnvironment(log);
    return s;
}

// Tries the XDG data folder, then the usual place under the home folder, and with neither a file
// name relative to the working directory.
std::string Settings::DefaultPrefsPath() {
    namespace fs = std::filesystem;
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "vantorix" / "prefs.db").string();
    std::string home = HomeDir();
    if (home.empty()) return "vantorix-prefs.db";
    return (fs::path(home) / ".local" / "share" / "vantorix" / "prefs.db").string();
}

// A missing file is passed over silently. One that can't be read, or isn't a JSON object, is
// logged and skipped whole, which leaves the earlier layers as they were.
void Settings::ApplyFile(const std::string& file, Log& log) {
    // Every file layer is optional.
    if (InputFile::Look(file).kind == InputFile::Kind::Missing) return;
    json layer;
    try {
        layer = InputFile::ReadJson(file, file);
    } catch (const ContentError& e) {
        log.Write("settings: " + std::string(e.what()) + "; skipped");
        return;
    }
    if (!layer.is_object()) {
        log.Write("settings: " + file + " is not a JSON object; skipped");
        return;
    }
    Apply(layer, file, log);
}

void Settings::Apply(const json& layer, const std::string& source, Log& log) {
    for (const auto& [key, value] : layer.items()) {
        if (!IsScalar(value)) {
            log.Write("settings: " + source + ": '" + key +
                      "' is not a string, number or bool; ignored");
            continue;
        }
        auto it = values_.find(key);
        // Unknown keys are accepted, and from then on their first value fixes the kind for later
        // layers.
        if (it != values_.end() && std::string(KindName(*it)) != KindName(value)) {
            log.Write("settings: " + source + ": '" + key + "' should be a " + KindName(*it) +
                      "; ignored");
            continue;
        }
        values_[key] = value;
    }
}

// Goes through the known keys rather than the environment, so a variable with no matching key has
// no effect. Values are replaced in place and no keys are added, which keeps the iteration valid.
void Settings::ApplyEnvironment(Log& log) {
    for (auto& [key, value] : values_.items()) {
        std::string name = EnvName(key);
        const char* raw = std::getenv(name.c_str());
        if (!raw) continue;
        std::string text = raw;
        std::optional<json> parsed;
        // Values are limited to the three scalar kinds, so what is neither string nor number is a
        // bool. A variable set to empty text clears a string but is refused for a number or bool.
        if (value.is_string())
            parsed = json(text);
        else if (value.is_number())
            parsed = ParseNumber(text);
        else
            parsed = ParseBool(text);
        if (!parsed) {
            log.Write("settings: " + name + "='" + text + "' is not a " + KindName(value) +
                      "; ignored");
            continue;
        }
        value = *parsed;
    }
}

std::string Settings::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : def;
}

// Gives the default rather than a rounded or clipped value: 3.0 gives 3, but 3.5 and 10000000000
// give def.
int Settings::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return def;
    // Tested first because the JSON library also reports unsigned values as integers, and a huge
    // one read as int64_t would come out wrong.
    if (it->is_number_unsigned()) {
        uint64_t u = it->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u)
                                                                           : def;
    }
    if (it->is_number_integer()) {
        int64_t i = it->get<int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()
                   ? static_cast<int>(i)
                   : def;
    }
    double d = it->get<double>();
    // The range is checked before the cast, since converting a double that doesn't fit an int is
    // undefined. NaN fails the first comparison, as it is unequal to itself.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(d);
}

double Settings::GetNumber(const std::string& key, double def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number() ? it->get<double>() : def;
}

bool Settings::GetBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : def;
}

bool Settings::Has(const std::string& key) const {
    return values_.contains(key);
}

// Unlike a layer, this may change a key's kind. Null, arrays and objects are refused and leave the
// old value, which keeps the object flat.
bool Settings::Set(const std::string& key, json value) {
    if (!IsScalar(value)) return false;
    values_[key] = std::move(value);
    return true;
}

}  // namespace vx
