/*
 * Edits a line of UTF-8 text from the frame's typed characters. Update applies them to a working
 * copy and hands the result to SetText, which cuts it to the limit, refreshes the label and
 * notifies. Characters are counted by their lead bytes, so no cut or deletion splits one.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace vx {

VX_REFLECT(InputField) {
    t.Base<Selectable>();
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    InputField::DescribeFields(t);
}

void InputField::DescribeFields(TypeBuilder<InputField>& t) {
    t.Field("text", &InputField::text_);
}

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; a byte of another form starts a character.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the first `chars` characters.
size_t PrefixBytes(const std::string& s, size_t chars) {
    // Example: "aéb" is the bytes 61 C3 A9 62. With chars = 2 the loop returns 3, on reaching the
    // lead byte of "b" with n already 2.
    size_t i = 0, n = 0;
    while (i < s.size()) {
        if (!Continuation(s[i])) {
            if (n == chars) return i;
            ++n;
        }
        ++i;
    }
    return i;
}

size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += !Continuation(c);
    return n;
}

void PopChar(std::string& s) {
    while (!s.empty()) {
        const bool lead = !Continuation(s.back());
        s.pop_back();
        if (lead) return;
    }
}

}  // namespace

std::string InputField::Limited(const std::string& s) const {
    if (characterLimit <= 0) return s;
    return s.substr(0, PrefixBytes(s, static_cast<size_t>(characterLimit)));
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
}

void InputField::SetText(const std::string& text) {
    const std::string next = Limited(text);
    if (next == text_) return;
    text_ = next;
    Show();
    Fire(onValueChanged, Arg(text_));
}

void InputField::Awake() {
    text_ = Limited(text_);
    Show();
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a handler that deactivates the field again returns early and
    // onEndEdit does not fire twice.
    focused_ = false;
    Fire(onEndEdit, Arg(text_));
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    const std::string& typed = Input::inputString();
    if (typed.empty()) return;
    // Collecting the edits in a copy gives one onValueChanged per frame at most: "ab\b" typed into
    // an empty field reports just "a".
    std::string next = text_;
    bool submit = false;
    for (size_t i = 0; i < typed.size() && !submit; ++i) {
        const char c = typed[i];
        if (c == '\b') {
            PopChar(next);
        } else if (c == '\n' || c == '\r') {
            submit = true;
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            // A whole character or none: its continuation bytes come with it.
            size_t len = 1;
            while (i + len < typed.size() && Continuation(typed[i + len])) ++len;
            // At the limit the character is skipped, not the rest of the input, so a later '\b'
            // still works.
            if (characterLimit <= 0 || CharCount(next) < static_cast<size_t>(characterLimit))
                next += typed.substr(i, len);
            i += len - 1;
        }
    }
    // The text must be stored before the edit ends, since onEndEdit passes text_.
    SetText(next);
    if (submit) DeactivateInputField();
}

}  // namespace vx
