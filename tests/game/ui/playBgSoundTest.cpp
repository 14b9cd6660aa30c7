/*
 * Checks which background clip playBgSound starts and that it loops at the set volume. Two stored
 * values steer it: "PlaybgSound" picks the clip and "musicKey" set to 1 keeps it silent. Both are
 * read as the object wakes, so the tests store them first and then call Background, which fills in
 * the fields and activates the object.
 */
#include <gtest/gtest.h>

#include "game/ui/playBgSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Preferences.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class playBgSoundTest : public UiFixture {
  protected:
    // Made inactive so the clips are in place before it wakes, as a scene sets them.
    playBgSound* Background() {
        GameObject* g = Make("bgSound");
        g->SetActive(false);
        auto* p = g->AddComponent<playBgSound>();
        p->a = std::make_shared<AudioClip>("calm", 40.0f);
        p->b = std::make_shared<AudioClip>("tense", 40.0f);
        p->vol = 0.4f;
        g->SetActive(true);
        return p;
    }
};

// "PlaybgSound" picks the clip; values other than 0 and 1 keep the one playing (a).
struct ChoiceCase {
    const char* name;
    int stored;
    const char* clip;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the helper from playBgSoundTest and adds the parameter, so the plain tests need none.
class playBgSoundChoiceTest : public playBgSoundTest,
                              public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(playBgSoundChoiceTest, LoopsTheChosenClipAtItsVolume) {
    engine.prefs().SetInt("PlaybgSound", GetParam().stored);
    playBgSound* p = Background();
    AudioSource* bg = p->bg.get();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg, p->GetComponent<AudioSource>());
    // Checked before the first step: activation alone must start the sound.
    EXPECT_TRUE(bg->isPlaying()) << "starts when created";
    engine.Step();
    EXPECT_EQ(bg->clip->name(), GetParam().clip);
    EXPECT_TRUE(bg->loop);
    EXPECT_FLOAT_EQ(bg->volume, 0.4f);
    // 100 s is two and a half times the 40 s clip, so without looping it would have ended.
    StepSeconds(100);
    EXPECT_TRUE(bg->isPlaying()) << "looped past the clip's length";
}

INSTANTIATE_TEST_SUITE_P(Choices, playBgSoundChoiceTest,
                         ::testing::Values(ChoiceCase{"First", 0, "calm"},
                                           ChoiceCase{"Second", 1, "tense"},
                                           ChoiceCase{"Other", 3, "calm"}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(playBgSoundTest, NothingPlaysWhileMusicIsSwitchedOff) {
    engine.prefs().SetInt("musicKey", 1);
    engine.prefs().SetInt("PlaybgSound", 1);
    playBgSound* p = Background();
    StepSeconds(1);
    // Waking a second time must respect the switch too.
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    engine.Step();
    EXPECT_FALSE(p->bg->isPlaying());
    // The request log also catches a sound that was started and stopped again, which isPlaying
    // would miss.
    EXPECT_TRUE(Audio("play").empty());
}

}  // namespace
}  // namespace vx::testing
