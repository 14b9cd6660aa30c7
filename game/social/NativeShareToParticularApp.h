#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

// Sends the game's challenge text to one messaging app through the phone's share chooser. A
// share under way blocks the next one until the game has its focus back.
class NativeShareToParticularApp : public Component {
  public:
    Ref<GameObject> shareButton;
    static inline Ref<NativeShareToParticularApp> instance;
    bool isFocus = false;
    bool isProcessing = false;
    std::string packageName = "com.whatsapp";

    static constexpr const char* kSubject = "I challenge you to beat my high score in Tessaline";
    static constexpr const char* kText =
        "Hey there! I am playing Vantorix 3D Download this game and have fun. \nCheers\n\n";
    static constexpr const char* kChooserTitle = "Share your high score";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;

    void ShareText();
    Routine ShareTextInAnroid();
    // Whether `packageName` is among the phone's installed packages.
    bool IsInstalled() const;
    // The text with the store's web page of the game after it.
    std::string Message() const;
};

}  // namespace vx
