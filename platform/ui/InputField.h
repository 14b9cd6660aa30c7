#pragma once
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Selectable.h"

namespace vx {

class Text;

// A one-line text entry. A click focuses it; while focused it takes the frame's typed
// characters (Input::inputString): '\b' deletes the last character, '\n' or '\r' ends the
// edit, as does losing the selection. Ending an edit calls onEndEdit with the text.
// characterLimit (0: none) counts characters, not bytes, of UTF-8 text.
class InputField : public Selectable {
  public:
    int characterLimit = 0;
    Ref<Text> textComponent;  // shows the text when set
    std::vector<Binding> onValueChanged;
    std::vector<Binding> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; onValueChanged when it changes.
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent&) override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    static void DescribeFields(TypeBuilder<InputField>& t);

  private:
    std::string Limited(const std::string& s) const;
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace vx
