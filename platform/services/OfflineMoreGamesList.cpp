/*
 * Holds the promoted entries and a showing flag, and sends a chosen entry's link to the URL opener
 * service. Entries can be opened whether or not the list is showing.
 */
#include "platform/services/OfflineMoreGamesList.h"

#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"

namespace vx {

OfflineMoreGamesList::OfflineMoreGamesList(Engine& engine) : MoreGamesList(engine) {}

void OfflineMoreGamesList::Create(std::vector<Entry> entries) {
    entries_ = std::move(entries);
    created_ = true;
    // Counts the member, since `entries` has been moved from.
    Record("moreGames", "create " + std::to_string(entries_.size()));
}

void OfflineMoreGamesList::Show() {
    showing_ = true;
    Record("moreGames", "show");
}

void OfflineMoreGamesList::Hide() {
    showing_ = false;
    Record("moreGames", "hide");
}

void OfflineMoreGamesList::OpenEntry(size_t index) {
    // With three entries, index 3 is logged and nothing opens.
    if (index >= entries_.size()) {
        engine().log().Write("more games: no entry " + std::to_string(index));
        return;
    }
    Services::Of(engine()).urls().Open(entries_[index].link);
}

}  // namespace vx
