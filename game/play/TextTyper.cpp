#include "game/play/TextTyper.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace vx {

void TextTyper::Start() {
    // Start runs on the first frame the typewriter is enabled, after the level controller has
    // put the level's texts on the card.
    textComp = GetComponent<Text>();
    if (!textComp) return;
    message = textComp->text;
    textComp->text.clear();
    StartCoroutine("TypeText");
}

Routine TextTyper::TypeText() {
    // Walks UTF-8 code points so a typographic apostrophe appears as one letter.
    size_t i = 0;
    while (i < message.size()) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(message[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (!textComp) co_return;
        textComp->text += message.substr(i, len);
        i += len;
        co_await NextFrame{};
        co_await WaitSeconds{letterPause};
        if (typingSnd) typingSnd->Play();
        if (textComp && textComp->text.size() >= message.size() &&
            (gameObject()->name == "introText" || gameObject()->name == "introText2") &&
            ContinueGameBtn)
            ContinueGameBtn->SetActive(true);
    }
}

VX_REFLECT(TextTyper) {
    t.Field("typingSnd", &TextTyper::typingSnd);
    t.Field("letterPause", &TextTyper::letterPause);
    t.Field("message", &TextTyper::message);
    t.Field("textComp", &TextTyper::textComp);
    t.Field("ContinueGameBtn", &TextTyper::ContinueGameBtn);
    t.Sequence("TypeText", &TextTyper::TypeText);
}

}  // namespace vx
