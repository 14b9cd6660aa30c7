/*
 * Checks that NamedEnumCodec reads an enum from its listed name or its index and saves it in the
 * listed spelling. Other input must raise a ContentError that lists the choices. Both forms, exact
 * and case-insensitive, run through the same table by way of Read.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/core/ContentError.h"
#include "platform/core/NamedEnumCodec.h"

namespace vx {

enum class CodecShade { Dark, LightGrey };
// The position in the list is the enumerator's value, so the order must match the enum.
template <>
struct EnumNames<CodecShade> {
    static constexpr std::array<std::string_view, 2> names{"dark", "lightGrey"};
};

namespace {

using Exact = NamedEnumCodec<CodecShade>;
using AnyCase = NamedEnumCodec<CodecShade, NameMatch::AnyCase>;

// What a codec reads from `text`: the value's name, or the error after "got".
template <class Codec>
std::string Read(const char* text) {
    LoadContext ctx;
    ctx.file = "f.json";
    CodecShade v = CodecShade::Dark;
    try {
        Codec::Load(json::parse(text), v, ctx, "/shade");
    } catch (const ContentError& e) {
        return e.what();
    }
    // Goes back through Save, so input in another case or as an index comes out in the listed
    // spelling.
    return Codec::Save(v).template get<std::string>();
}

TEST(NamedEnumCodecTest, ReadsNamesAndIndicesAndSavesTheListedSpelling) {
    // An empty expectation means the text must be refused. Index 2 is one past the last name, and
    // the beginning of a name, as in "light", is not enough.
    const struct {
        const char* text;
        std::string exact;
        std::string anyCase;
    } cases[] = {
        {R"("lightGrey")", "lightGrey", "lightGrey"},
        {R"("LIGHTGREY")", "", "lightGrey"},
        {R"("Dark")", "", "dark"},
        {"1", "lightGrey", "lightGrey"},
        {"2", "", ""},
        {"-1", "", ""},
        {R"("light")", "", ""},
        {"true", "", ""},
    };
    const std::string error = "f.json: /shade: expected one of dark, lightGrey, got";
    for (const auto& c : cases) {
        const std::string exact = Read<Exact>(c.text), any = Read<AnyCase>(c.text);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the text begins with the error.
        if (c.exact.empty())
            EXPECT_EQ(exact.rfind(error, 0), 0u) << c.text << ": " << exact;
        else
            EXPECT_EQ(exact, c.exact) << c.text;
        if (c.anyCase.empty())
            EXPECT_EQ(any.rfind(error, 0), 0u) << c.text << ": " << any;
        else
            EXPECT_EQ(any, c.anyCase) << c.text;
    }
}

TEST(NamedEnumCodecTest, AValueWithoutANameSavesAsItsNumber) {
    // Only 0 and 1 have names, so 7 is kept as a number instead of being lost.
    EXPECT_EQ(Exact::Save(static_cast<CodecShade>(7)), json(7));
}

}  // namespace
}  // namespace vx
