/*
 * Checks the quick JSON reader, ReadPlainJson, against nlohmann's own parser. A table gives texts
 * and whether the quick reader should take each; what it takes is parsed again in full and the two
 * results compared with IdenticalJson. Further tests send refused texts through
 * InputFile::ParseJson, run the quick reader over the shipped content files, and check that
 * IdenticalJson is strict enough for the comparisons to mean something.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/InputFile.h"
#include "platform/core/PlainJson.h"

namespace vx {
namespace {

using json = nlohmann::json;
using namespace std::string_literals;

// With exceptions off, a text that fails to parse comes back as a discarded value, which the table
// test looks for. Comments are skipped so that the commented cases can be compared at all.
json Full(const std::string& text) {
    return json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

// Nested(3) gives "[[[]]]", so the innermost empty array counts as a level too.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

// Whether the quick reader takes a document, and that what it takes is nlohmann's own document.
struct Case {
    const char* label;
    // A std::string and not a char pointer, because the NUL cases must keep the bytes after the
    // NUL; their "s" literals carry the full length.
    std::string text;
    bool plain;  // the quick reader reads it; otherwise it leaves it to the full parser
};

const Case kCases[] = {
    {"scalars and containers",
     R"({"a": [1, -2, 0, -0, 3.25, -0.0, 1e3, 2E-2, 1.5e+2], "b": {}, "c": []})", true},
    {"literals", "[true, false, null]", true},
    {"short escapes", R"(["q\"\\\/\b\f\n\r\t", ""])", true},
    {"the last of equal keys", R"({"k": 1, "k": [2], "j": {"k": 3, "k": "x"}})", true},
    {"comments where space goes",
     "// head\n{ /* a */ \"a\" /* b */ : // c\r 1 /**/, \"b\":2}\n// tail", true},
    {"a comment to the end", "[1] // no newline", true},
    {"integers at their limits", "[18446744073709551615, -9223372036854775808]", true},
    {"a double that rounds", "[0.1, 2.2250738585072014e-308, 1.7976931348623157e308]", true},
    {"a bare value", " 42 ", true},
    {"as deep as allowed", Nested(InputFile::kMaxDepth), true},
    {"one too deep", Nested(InputFile::kMaxDepth + 1), false},
    {"an unsigned past 64 bits", "[18446744073709551616]", false},
    {"a signed past 64 bits", "[-9223372036854775809]", false},
    {"a double past its range", "[1e400]", false},
    {"a double below its range", "[1e-400]", false},
    {"a \\u escape", R"(["\u00e9"])", false},
    {"UTF-8", "[\"caf\xc3\xa9\"]", false},
    {"a byte order mark", "\xef\xbb\xbf[1]", false},
    {"a control character", "[\"a\tb\"]", false},
    {"a comment left open", "[1] /* open", false},
    {"a lone slash", "[1] /", false},
    {"a trailing comma", "[1, 2,]", false},
    {"a trailing comma in an object", R"({"a": 1,})", false},
    {"a leading zero", "[01]", false},
    {"a bare minus", "[-]", false},
    {"a dot without digits", "[1.]", false},
    {"an exponent without digits", "[1e+]", false},
    {"a plus sign", "[+1]", false},
    {"a word run on", "[truex]", false},
    {"a number run on", "[1x]", false},
    {"two documents", "[1] [2]", false},
    {"nothing", "", false},
    {"only a comment", "// nothing", false},
    {"a key that is not a string", "{1: 2}", false},
    {"a missing colon", R"({"a" 1})", false},
    {"unclosed", R"({"a": [1, 2)", false},
    {"a NUL", "[1,\0 2]"s, false},
    {"a NUL in a block comment", "[1] /* \0 */"s, false},
    {"a NUL in a line comment", "[1, // \0\n 2]"s, false},
};

TEST(PlainJsonTest, ReadsWhatItTakesAsNlohmannDoesAndLeavesTheRest) {
    for (const Case& c : kCases) {
        json quick;
        const bool read = ReadPlainJson(c.text, InputFile::kMaxDepth, quick);
        EXPECT_EQ(read, c.plain) << c.label;
        // After a refusal nothing is asked of what the reader may have left in quick.
        if (!read) continue;
        const json full = Full(c.text);
        // Taking a text that nlohmann rejects would be as wrong as misreading one.
        ASSERT_FALSE(full.is_discarded()) << c.label;
        EXPECT_TRUE(IdenticalJson(quick, full)) << c.label << ": " << quick.dump();
    }
}

// The documents the quick reader leaves still load, or fail, through the full parser.
TEST(PlainJsonTest, WhatItLeavesIsParsedInFull) {
    // U+00E9 is the two UTF-8 bytes c3 a9. The 1e-400 beside it underflows, which must not fail
    // the document.
    EXPECT_EQ(InputFile::ParseJson(R"(["caf\u00e9", 1e-400])", "x")[0], "caf\xc3\xa9");
    // 2^64 fits neither 64-bit integer type, so nlohmann falls back to a double.
    EXPECT_EQ(InputFile::ParseJson("[18446744073709551616]", "x")[0].type(),
              json::value_t::number_float);
    EXPECT_THROW(InputFile::ParseJson("[1, 2,]", "x"), std::exception);
    // The depth limit holds on the full path too, so a refusal by the quick reader does not lift
    // it.
    EXPECT_THROW(InputFile::ParseJson(Nested(InputFile::kMaxDepth + 1), "x"), std::exception);
}

// Every file the game ships takes the quick path, or the load is slow again without a sign.
TEST(PlainJsonTest, EveryContentFileIsReadQuicklyAndTheSame) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(VX_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".json") continue;
        const std::string text = InputFile::ReadText(entry.path().string(), entry.path().string());
        json quick;
        ASSERT_TRUE(ReadPlainJson(text, InputFile::kMaxDepth, quick)) << entry.path();
        EXPECT_TRUE(IdenticalJson(quick, Full(text))) << entry.path();
        ++files;
    }
    // Without a minimum count, a folder with no JSON files would pass with nothing compared.
    EXPECT_GT(files, 50);
}

TEST(PlainJsonTest, IdenticalTellsNumberTypesAndSignedZeros) {
    EXPECT_TRUE(
        IdenticalJson(json::parse(R"({"a": [1, 2.5]})"), json::parse(R"({"a": [1, 2.5]})")));
    // nlohmann's own == calls 1u equal to 1.0 and 0.0 equal to -0.0, so it could not show that the
    // quick reader chose another number type or lost a sign.
    EXPECT_FALSE(IdenticalJson(json(1u), json(1.0)));
    EXPECT_FALSE(IdenticalJson(json(1u), json(1)));
    EXPECT_FALSE(IdenticalJson(json(0.0), json(-0.0)));
    EXPECT_FALSE(IdenticalJson(json::parse(R"({"a": 1})"), json::parse(R"({"b": 1})")));
    EXPECT_FALSE(IdenticalJson(json::parse("[1, 2]"), json::parse("[1]")));
}

}  // namespace
}  // namespace vx
