#pragma once
#include "platform/services/DeferredCalls.h"
#include "platform/services/ShareService.h"

namespace vx {

// Sharing in headless and desktop runs: the installed packages come from the setting
// "installedPackages" (comma-separated, none by default) or SetInstalledPackages; a share is
// recorded and kept, and the chooser takes the game's focus at once and gives it back
// `chooserFrames` frames later (each change reaches the components on the frame after).
class OfflineShareService : public ShareService {
  public:
    explicit OfflineShareService(Engine& engine);

    std::vector<std::string> InstalledPackages() const override { return installed_; }
    bool ShareText(const Intent& intent) override;

    void SetInstalledPackages(std::vector<std::string> packages);
    void SetChooserFrames(int frames) { chooserFrames_ = frames < 1 ? 1 : frames; }
    const std::vector<Intent>& shared() const { return shared_; }

    void Poll() override;

  private:
    std::vector<std::string> installed_;
    std::vector<Intent> shared_;
    DeferredCalls focus_;
    int chooserFrames_ = 1;
};

}  // namespace vx
