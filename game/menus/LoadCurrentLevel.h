#pragma once
#include "platform/core/Core.h"

namespace vx {

class Text;

// One level card of the level selection: locked beyond the stored progress; pressed, it starts
// its level through the loading screen (level 1 is the first tutorial).
class LoadCurrentLevel : public Component {
  public:
    int currentLevel = 0;
    Ref<Text> levelNum;
    Ref<GameObject> lockImg;

    void Start() override;
    void LoadLevel();
    void LoadNext();

  private:
    bool Locked() const;
};

}  // namespace vx
