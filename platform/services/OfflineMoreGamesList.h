#pragma once
#include "platform/services/MoreGamesList.h"

namespace vx {

// The more-games list of headless and desktop runs: kept as state, never drawn.
class OfflineMoreGamesList : public MoreGamesList {
  public:
    explicit OfflineMoreGamesList(Engine& engine);

    void Create(std::vector<Entry> entries) override;
    bool isCreated() const override { return created_; }
    const std::vector<Entry>& entries() const override { return entries_; }
    void Show() override;
    void Hide() override;
    bool isShowing() const override { return showing_; }
    void OpenEntry(size_t index) override;

  private:
    bool created_ = false;
    bool showing_ = false;
    std::vector<Entry> entries_;
};

}  // namespace vx
