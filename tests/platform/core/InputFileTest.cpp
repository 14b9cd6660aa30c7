/*
 * Checks how InputFile sorts paths by kind, reads text under a byte limit and parses JSON under a
 * nesting limit. Refusals are expected as a ContentError, so the helpers ReadError and
 * DepthPointer catch it and hand back its text or pointer as a plain string that can be compared.
 * The file tests share a fixture that gives each test an empty folder of its own, while the JSON
 * tests work on strings and need none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/core/InputFile.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class InputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // processes out of each other's folder.
        dir_ = fs::path(::testing::TempDir()) /
               ("vx-inputfile-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder of the same name, so it is
        // emptied before it is made again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Make(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is returned. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The message of the ContentError that reading `path` throws, or "" when it reads.
    static std::string ReadError(const std::string& path, size_t maxBytes = InputFile::kMaxBytes) {
        try {
            InputFile::ReadText(path, "shown.json", maxBytes);
            return "";
        } catch (const ContentError& e) {
            // The error has to carry the name passed for display, not the path on disk.
            EXPECT_EQ(e.file(), "shown.json");
            return e.detail();
        }
    }

    fs::path dir_;
};

TEST_F(InputFileTest, ReadsARegularFileWhole) {
    // The explicit length keeps the embedded zero byte. Built from the literal alone, the string
    // would end after "a".
    const std::string bytes("a\0b\xff", 4);
    EXPECT_EQ(InputFile::ReadText(Make("f", bytes), "f"), bytes);
    EXPECT_EQ(InputFile::ReadText(Make("empty", ""), "empty"), "");
    EXPECT_EQ(InputFile::Look((dir_ / "f").string()).kind, InputFile::Kind::File);
}

TEST_F(InputFileTest, RefusesWhatIsNotARegularFileWithoutOpeningIt) {
    // The last row walks through a plain file as if it were a folder, and is expected to count as
    // Missing just like a name that does not exist.
    const struct {
        const char* label;
        // A function, so that a row can create its pipe, link or file just before its path is
        // used.
        std::function<std::string()> make;
        const char* message;
        InputFile::Kind kind;
    } cases[] = {
        {"missing", [&] { return (dir_ / "none").string(); }, "No such file or directory",
         InputFile::Kind::Missing},
        {"folder", [&] { return dir_.string(); }, "it is a folder", InputFile::Kind::Folder},
        {"device", [] { return std::string("/dev/zero"); }, "it is not a regular file",
         InputFile::Kind::Other},
        {"pipe with no writer",
         [&] {
             const std::string p = (dir_ / "pipe").string();
             // Opening a pipe for reading normally blocks until a writer appears, so a reader that
             // opened first and checked the kind later would hang here.
             mkfifo(p.c_str(), 0600);
             return p;
         },
         "it is not a regular file", InputFile::Kind::Other},
        {"loop of links",
         [&] {
             // The target is relative and names the link itself, so following it never ends. The
             // link exists, hence Unreadable and not Missing.
             fs::create_symlink("loop", dir_ / "loop");
             return (dir_ / "loop").string();
         },
         "Too many levels of symbolic links", InputFile::Kind::Unreadable},
        {"name too long", [] { return std::string(300, 'a'); }, "File name too long",
         InputFile::Kind::Unreadable},
        {"under a file", [&] { return Make("plain", "x") + "/inside"; },
         "No such file or directory", InputFile::Kind::Missing},
    };
    for (const auto& c : cases) {
        const std::string path = c.make();
        EXPECT_EQ(InputFile::Look(path).kind, c.kind) << c.label;
        EXPECT_THAT(ReadError(path), HasSubstr(c.message)) << c.label;
        EXPECT_THAT(ReadError(path), HasSubstr("cannot read the file: ")) << c.label;
    }
}

TEST_F(InputFileTest, AFileOverTheLimitIsRefused) {
    // The limit is inclusive: 101 bytes pass with a limit of 101 and are refused with 100.
    const std::string path = Make("big", std::string(101, 'x'));
    EXPECT_EQ(ReadError(path, 101), "");
    EXPECT_EQ(ReadError(path, 100), "cannot read the file: larger than 100 bytes");
}

// The JSON pointer of the container that passes the limit, with keys escaped.
std::string DepthPointer(const std::string& text) {
    try {
        InputFile::ParseJson(text, "d.json");
    } catch (const ContentError& e) {
        EXPECT_THAT(e.detail(), HasSubstr("nested more than 256 arrays and objects deep"));
        return e.pointer();
    }
    // Cannot be confused with a pointer, which is either empty or starts with a slash.
    return "parsed";
}

TEST(InputFileJsonTest, NestingPastTheLimitIsRefusedWhereItHappens) {
    const int limit = InputFile::kMaxDepth;
    // Exactly the limit is still accepted. One array more is refused at the innermost one: the
    // outermost has the empty pointer, so with a limit of 256 the 257th array is reached by 256
    // zeros.
    EXPECT_EQ(DepthPointer(Repeat("[", limit) + Repeat("]", limit)), "parsed");
    EXPECT_EQ(DepthPointer(Repeat("[", limit + 1) + Repeat("]", limit + 1)),
              "/" + Repeat("0/", limit - 1) + "0");
    // The outer array uses up one level and the numbers take indices 0 and 1, so the path starts
    // with "/2" and goes on with limit - 1 zeros.
    EXPECT_EQ(DepthPointer("[1, 2, " + Repeat("[", limit) + Repeat("]", limit) + "]"),
              "/2" + Repeat("/0", limit - 1));
    // In a JSON pointer "~" is written "~0" and "/" is written "~1", so the key "a/b~" becomes
    // "a~1b~0".
    const std::string keyed = Repeat(R"({"a/b~": )", limit + 1) + "1" + Repeat("}", limit + 1);
    EXPECT_EQ(DepthPointer(keyed), Repeat("/a~1b~0", limit));
    EXPECT_EQ(DepthPointer(Repeat("[", 100000)), "/" + Repeat("0/", limit - 1) + "0")
        << "found before the end of the text is needed";
}

TEST(InputFileJsonTest, ParsesAsTheLibraryDoesWithComments) {
    // Covers comments before and inside the value, the largest unsigned 64-bit number, which fits
    // no signed type of that size, and a repeated key. The library's own result is the measure for
    // all of them.
    const std::string text = R"(// a comment
        {"n": 1, "f": 2.5, "u": 18446744073709551615, "s": "\u00e9", "a": [true, null],
         /* another */ "o": {"k": "first", "k": "last"}})";
    EXPECT_EQ(InputFile::ParseJson(text, "c.json"),
              nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true));
}

TEST(InputFileJsonTest, SyntaxErrorsAreContentErrorsAtTheTop) {
    // The first text is 11 characters long, so its missing end is reported at column 12. 1e400 is
    // beyond the range of a double, and the byte E9 followed by a quote is not valid UTF-8.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"a\": [1, 2", "not valid JSON: parse error at line 1, column 12"},
        {"[1e400]", "not valid JSON: number overflow parsing '1e400'"},
        {"[\"caf\xe9\"]", "ill-formed UTF-8 byte"},
        {"", "unexpected end of input"},
        {"[1] [2]", "expected end of input"},
    };
    for (const auto& c : cases) {
        try {
            InputFile::ParseJson(c.text, "bad.json");
            // Without this, a text that parsed would skip the checks in the handler and the row
            // would pass.
            ADD_FAILURE() << c.text << " parsed";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.pointer(), "");
            EXPECT_THAT(e.detail(), HasSubstr(c.message)) << c.text;
            // The library starts its messages with a bracketed exception id, which must not reach
            // the reader of the error.
            EXPECT_THAT(e.detail(), ::testing::Not(HasSubstr("[json.exception"))) << c.text;
        }
    }
    try {
        // The third argument takes the place of the default "not valid JSON" lead-in.
        InputFile::ParseJson("nope", "bad.json", "expected JSON");
        ADD_FAILURE() << "parsed";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.detail(), ::testing::StartsWith("expected JSON: parse error"));
    }
}

}  // namespace
}  // namespace vx
