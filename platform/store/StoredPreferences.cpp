#include "platform/store/StoredPreferences.h"

namespace vx {

namespace {
[[maybe_unused]] const bool kInstalled =
    Preferences::Install({&StoredPreferences::Open, &StoredPreferences::OpenInMemory});
}  // namespace

std::unique_ptr<Preferences> StoredPreferences::Open(const std::string& path, Log& log) {
    return std::make_unique<StoredPreferences>(PrefStore::Open(path, log));
}

std::unique_ptr<Preferences> StoredPreferences::OpenInMemory(Log& log) {
    return std::make_unique<StoredPreferences>(PrefStore::OpenInMemory(log));
}

int StoredPreferences::GetInt(const std::string& key, int def) const {
    return store_->GetInt(key, def);
}
float StoredPreferences::GetFloat(const std::string& key, float def) const {
    return store_->GetFloat(key, def);
}
std::string StoredPreferences::GetString(const std::string& key, const std::string& def) const {
    return store_->GetString(key, def);
}
bool StoredPreferences::HasKey(const std::string& key) const {
    return store_->HasKey(key);
}

std::optional<Preferences::Type> StoredPreferences::TypeOf(const std::string& key) const {
    for (const PrefStore::Entry& e : store_->Entries()) {
        if (e.key != key) continue;
        switch (e.type) {
            case PrefStore::Type::Int:
                return Type::Int;
            case PrefStore::Type::Float:
                return Type::Float;
            case PrefStore::Type::String:
                return Type::String;
        }
    }
    return std::nullopt;
}

void StoredPreferences::SetInt(const std::string& key, int value) {
    store_->SetInt(key, value);
}
void StoredPreferences::SetFloat(const std::string& key, float value) {
    store_->SetFloat(key, value);
}
void StoredPreferences::SetString(const std::string& key, const std::string& value) {
    store_->SetString(key, value);
}
void StoredPreferences::DeleteKey(const std::string& key) {
    store_->DeleteKey(key);
}
void StoredPreferences::DeleteAll() {
    store_->DeleteAll();
}
bool StoredPreferences::HasPending() const {
    return store_->HasPending();
}
bool StoredPreferences::Commit() {
    return store_->Commit();
}
bool StoredPreferences::Flush() {
    return store_->Flush();
}
std::string StoredPreferences::Problem() const {
    return store_->Problem();
}
bool StoredPreferences::MaintainIdleFrame() {
    return store_->MaintainIdleFrame();
}
bool StoredPreferences::MaintainAfterLoad() {
    return store_->MaintainAfterLoad();
}
bool StoredPreferences::IsPersistent() const {
    return store_->IsPersistent();
}
std::vector<std::string> StoredPreferences::Keys() const {
    std::vector<std::string> keys;
    for (auto& e : store_->Entries()) keys.push_back(std::move(e.key));
    return keys;
}

}  // namespace vx
