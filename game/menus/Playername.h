#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class InputField;

// The name-entry page a new player sees over the menu until a name is confirmed.
class Playername : public Component {
  public:
    static inline std::string playername = "playername";

    Ref<InputField> myPlayerName;
    Ref<GameObject> warningText, menuCharacter, menuPage;

    void Start() override;
    void ContinueBtnClicked();

    static constexpr const char* kDefaultName = "YOU";
};

}  // namespace vx
