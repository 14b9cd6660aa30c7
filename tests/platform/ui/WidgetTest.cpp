/*
 * Puts Image fills and fades, a Slider and an InputField through their edge cases inside a test
 * engine. Each test builds its widgets, sets them directly or by simulated taps, keys and text,
 * steps the engine where time or input matters, then reads the state back. Slider and InputField
 * events are bound to a probe object, whose recorded values and calls show what was reported and
 * in which order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestKit.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::FloatNear;
using ::testing::IsEmpty;

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, FillAmountIsClampedWhenSet) {
    Image* img = AddImage("Bar", {640, 400}, {300, 20});
    const struct {
        float in, out;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 0.5f},
                 {1, 1},  {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // NaN needs its own case because it compares false with both limits, so a plain clamp would
    // let it through; here it must end as 0.
    for (const auto& c : cases) {
        img->SetFillAmount(c.in);
        EXPECT_EQ(img->fillAmount(), c.out) << "set " << c.in;
    }
}

TEST_F(WidgetTest, ASliderKeepsItsValueInRangeAndReportsEachChange) {
    auto* s = AddImage("Slider", {640, 400}, {200, 20})->gameObject()->AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    s->onValueChanged = {Binding{probe->gameObject(), "UiTestProbe", "Value", {}}};
    const struct {
        bool whole;
        float in, out;
    } cases[] = {{false, -5, 0},  {false, 3.3f, 3.3f}, {false, 12, 10},  {true, 2.4f, 2},
                 {true, 2.6f, 3}, {true, 2.5f, 2},     {true, 9.7f, 10}, {true, 11, 10}};
    // 2.5 must give 2 where std::round would give 3, so the table pins down the halfway rule as
    // well as both limits.
    for (const auto& c : cases) {
        s->wholeNumbers = c.whole;
        // Every case starts from 5, which none of them expects as a result, so a SetValue that did
        // nothing would show up.
        s->SetValueWithoutNotify(5);
        s->SetValue(c.in);
        EXPECT_FLOAT_EQ(s->value(), c.out) << "set " << c.in << (c.whole ? " whole" : "");
    }

    // The loop's SetValue calls notified the probe too, so its record is emptied before reports
    // are counted.
    probe->values.clear();
    s->wholeNumbers = false;
    s->SetValue(4);
    s->SetValue(4);   // unchanged: no call
    s->SetValue(40);  // clamped to 10
    EXPECT_THAT(probe->values, ElementsAre(4.0f, 10.0f));

    // A press a quarter of the way along sets a quarter of the range.
    Tap({540 + 50, 400});
    // The slider is 200 wide around x = 640, so its left edge is 540 and the press lies 50 / 200 =
    // 0.25 along, which is 2.5 on a range of 0 to 10.
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);

    // With the limits swapped, -3 must stop at the smaller one, 0, even though that is now
    // maxValue.
    s->minValue = 10;
    s->maxValue = 0;
    s->SetValue(-3);
    EXPECT_FLOAT_EQ(s->value(), 0) << "a reversed range clamps the same";
}

TEST_F(WidgetTest, CrossFadeAlphaRunsOnScaledTimeUnlessRealTimeIsAsked) {
    Image* scaled = AddImage("Scaled", {100, 100}, {10, 10});
    Image* real = AddImage("Real", {200, 100}, {10, 10});
    scaled->color = Color(0.2f, 0.4f, 0.6f, 1);

    scaled->CrossFadeAlpha(0, 1, false);
    // 30 steps cover half of the one-second fade, so 60 steps make a second.
    engine.Step(30);
    EXPECT_THAT(scaled->color.a, FloatNear(0.5f, 1e-4f));
    EXPECT_EQ(scaled->color, Color(0.2f, 0.4f, 0.6f, scaled->color.a)) << "colour kept";
    engine.Step(30);
    EXPECT_THAT(scaled->color.a, FloatNear(0, 1e-4f));
    EXPECT_FALSE(scaled->isFading());

    engine.SetTimeScale(0);
    scaled->CrossFadeAlpha(1, 1, false);
    real->CrossFadeAlpha(0, 1, true);
    engine.Step(30);
    EXPECT_THAT(scaled->color.a, FloatNear(0, 1e-4f)) << "frozen at time scale 0";
    EXPECT_THAT(real->color.a, FloatNear(0.5f, 1e-4f));
    // Still fading tells a frozen fade from one that was dropped, as alpha reads 0 in both cases.
    EXPECT_TRUE(scaled->isFading());
}

TEST_F(WidgetTest, CrossFadesWithoutDurationOrOnHiddenGraphicsLandAtOnce) {
    Image* img = AddImage("Img", {100, 100}, {10, 10});
    img->CrossFadeAlpha(0.4f, 0, false);
    EXPECT_FLOAT_EQ(img->GetAlpha(), 0.4f);

    img->gameObject()->SetActive(false);
    // The hidden object takes the colour without a step despite the 2 s duration, and alpha stays
    // at 0.4 because useAlpha is false.
    img->CrossFadeColor(Color(1, 0, 0, 0.9f), 2, false, /*useAlpha=*/false);
    EXPECT_EQ(img->color, Color(1, 0, 0, 0.4f));

    img->gameObject()->SetActive(true);
    img->CrossFadeAlpha(1, 1, false);
    // 15 steps are a quarter of the second: 0.4 + 0.6 * 0.25 = 0.55.
    engine.Step(15);
    img->gameObject()->SetActive(false);  // drops the fade where it is
    img->gameObject()->SetActive(true);
    // Enough steps to reach 1 if hiding had merely paused the fade.
    engine.Step(60);
    EXPECT_THAT(img->color.a, FloatNear(0.55f, 1e-4f));
}

TEST_F(WidgetTest, AnInputFieldTakesTypedTextUntilTheEditEnds) {
    auto* field = AddImage("Name", {640, 400}, {300, 60})->gameObject()->AddComponent<InputField>();
    auto* shown =
        Rectangle("Shown", {150, 30}, {300, 60}, field->gameObject())->AddComponent<Text>();
    field->textComponent = shown;
    field->characterLimit = 5;
    field->onEndEdit = {Binding{probe->gameObject(), "UiTestProbe", "Note", {}}};

    input.Text("ignored");  // not focused yet
    Tap({640, 400});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "");

    input.Text("Jos\xC3\xA9!!");  // "José!!": five characters fit, in six bytes
    engine.Step();
    EXPECT_EQ(field->text(), "Jos\xC3\xA9!");
    // The key press and the typed "\b" together must take off two whole characters, "!" and then
    // the two-byte "é".
    input.Key(KeyCode::Backspace, true);
    engine.Step();
    input.Key(KeyCode::Backspace, false);
    input.Text("\b");
    engine.Step();
    EXPECT_EQ(field->text(), "Jos");
    EXPECT_EQ(shown->text, "Jos");

    // The newline ends the edit and is not part of the reported text.
    input.Text("h\n");
    engine.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_THAT(probe->calls, ElementsAre("Josh"));

    Tap({640, 400});
    // The second edit carries on from "Josh", so the limit of five leaves room for "u" but not
    // "a".
    input.Text("ua");
    engine.Step();
    Tap({50, 50});  // elsewhere: the selection, and with it the edit, ends
    EXPECT_THAT(probe->calls, ElementsAre("Josh", "Joshu"));
}

}  // namespace
}  // namespace vx
