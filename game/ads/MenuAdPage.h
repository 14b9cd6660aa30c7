#pragma once
#include <memory>

#include "platform/core/Core.h"
#include "platform/services/Picture.h"
#include "platform/ui/Image.h"

namespace vx {

// The main menu's cross-promotion card: the downloaded menu-ad picture and a close button.
// Hidden from creation until the ad manager opens it.
class MenuAdPage : public Component {
  public:
    Ref<Image> MenuAdImg;
    Ref<GameObject> CloseBtn;
    static inline Ref<MenuAdPage> instance;

    void Awake() override;
    void SetMenuAdTexture();
    void Open();
    void showMenuAd();
    void MenuAdClick();
    void Close();

    // The picture the image shows; empty until one has been set.
    const std::shared_ptr<const Picture>& shownPicture() const { return shownPicture_; }

  private:
    std::shared_ptr<const Picture> shownPicture_;
};

}  // namespace vx
