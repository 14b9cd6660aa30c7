/*
 * Round-trips ease types through their JSON codec and checks the errors for values it must refuse.
 * Loading goes through one helper with a fixed file name and field path, which the error test then
 * looks for in the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ContentError.h"
#include "platform/tween/EaseCodec.h"

namespace vx {
namespace {

EaseType LoadEase(const json& j) {
    LoadContext ctx;
    ctx.file = "scenes/Menu.json";
    EaseType e = EaseType::linear;
    FieldCodec<EaseType>::Load(j, e, ctx, "/objects/0/components/1/easeTypeIn");
    return e;
}

TEST(EaseCodec, EveryCurveLoadsByItsNameAndSavesBackToIt) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        const json saved = FieldCodec<EaseType>::Save(type);
        ASSERT_TRUE(saved.is_string());
        EXPECT_EQ(saved.get<std::string>(), EaseName(type));
        EXPECT_EQ(LoadEase(saved), type) << saved;
        // A plain number loads too, as the enum's index.
        EXPECT_EQ(LoadEase(i), type) << "by index " << i;
    }
}

TEST(EaseCodec, BadValuesAreContentErrorsThatNameTheCurves) {
    // The first entry differs from a valid name just in case, and kEaseTypeCount is one past the
    // last valid index.
    for (const json& bad : {json("EaseOutBack"), json("bounce"), json(-1), json(kEaseTypeCount),
                            json(1.5), json(true), json(nullptr)}) {
        try {
            LoadEase(bad);
            ADD_FAILURE() << bad << " loaded";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("scenes/Menu.json"), std::string::npos) << what;
            EXPECT_NE(what.find("/objects/0/components/1/easeTypeIn"), std::string::npos) << what;
            EXPECT_NE(what.find("easeOutBack"), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace vx
