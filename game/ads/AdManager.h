#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// Ad orchestration entry point. The ad hooks are empty in this game; every call is recorded
// so tests and narration can see which page asked for what.
class AdManager : public Component {
  public:
    enum class PageType {
        Menu = 0,
        LvlSelection = 1,
        Upgrade = 2,
        InGame = 3,
        LC = 4,
        LF = 5,
        PreLF = 6
    };
    static inline Ref<AdManager> instance;

    void Awake() override;
    void RunActions(PageType page, int levelNumber, int score);

    struct Call {
        PageType page;
        int level;
        int score;
    };
    const std::vector<Call>& calls() const { return calls_; }

  private:
    std::vector<Call> calls_;
};

}  // namespace vx
