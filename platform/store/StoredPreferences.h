#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Preferences.h"
#include "platform/store/PrefStore.h"

namespace vx {

// The engine's Preferences kept in a PrefStore. This module installs it as the backend core
// opens, so every program that links the engine gets the SQLite store.
class StoredPreferences : public Preferences {
  public:
    explicit StoredPreferences(std::unique_ptr<PrefStore> store) : store_(std::move(store)) {}

    static std::unique_ptr<Preferences> Open(const std::string& path, Log& log);
    static std::unique_ptr<Preferences> OpenInMemory(Log& log);

    PrefStore& store() { return *store_; }

    int GetInt(const std::string& key, int def) const override;
    float GetFloat(const std::string& key, float def) const override;
    std::string GetString(const std::string& key, const std::string& def) const override;
    bool HasKey(const std::string& key) const override;
    std::optional<Type> TypeOf(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool HasPending() const override;
    bool Commit() override;
    bool Flush() override;
    std::string Problem() const override;
    bool MaintainIdleFrame() override;
    bool MaintainAfterLoad() override;
    bool IsPersistent() const override;
    std::vector<std::string> Keys() const override;

  private:
    std::unique_ptr<PrefStore> store_;
};

}  // namespace vx
