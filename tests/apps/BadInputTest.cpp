// Hostile and odd input to the command line, as a user or a damaged disk would give it: every case
// ends with its documented exit code and a clear message, and no file that is not ours changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "apps/vantorix/Commands.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The default code of -1 matches no documented exit code, so an Outcome returned early, before the
// command ran, fails the comparison in the test.
struct Outcome {
    int code = -1;
    std::string out, err;
};

// A file that is missing or cannot be opened gives an empty string, not an error. A later
// comparison with bytes read earlier therefore fails if the file has gone.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The space is reserved up front, so 100000 repeats cost one allocation and not a series of
// growing copies.
std::string Repeat(const std::string& text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// A file, or a folder's listing: what "unchanged" compares.
std::string Snapshot(const fs::path& path) {
    // For a folder only the entry names count, not what the entries hold. An empty folder gives
    // "folder:", so one new file inside it already changes the result.
    if (!fs::is_directory(path)) return ReadBytes(path);
    std::string listing = "folder:";
    for (const auto& e : fs::directory_iterator(path))
        listing += " " + e.path().filename().string();
    return listing;
}

// Writes straight to a descriptor, so that a parent reading it sees each line as it is written.
class FdBuf : public std::streambuf {
  public:
    // No put area is ever set, so nothing waits in memory: single characters go through overflow
    // and longer runs through xsputn. That also means a child may leave by _exit without a flush
    // and lose no output.
    explicit FdBuf(int fd) : fd_(fd) {}

  protected:
    int overflow(int c) override {
        // EOF here is a request to flush with no character to write. There is nothing held back,
        // so any value other than EOF reports success.
        if (c == EOF) return 0;
        const char ch = static_cast<char>(c);
        return ::write(fd_, &ch, 1) == 1 ? c : EOF;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::streamsize done = 0;
        // write may take only part of the bytes, as on a full pipe, so the loop carries on from
        // where it stopped. On an error it returns the short count, which the stream turns into a
        // failed state.
        while (done < n) {
            const ssize_t w = ::write(fd_, s + done, static_cast<size_t>(n - done));
            if (w <= 0) break;
            done += w;
        }
        return done;
    }

  private:
    int fd_;
};

// Returns only when read reports end of file or an error. On a pipe that happens once every write
// end is closed, so the caller must close its own copy first or this waits for ever.
std::string ReadAll(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    return text;
}

class BadInputTest : public ::testing::Test {
  protected:
    // Closing the connection rolls back the open transaction and frees the lock. TearDown runs
    // before the members are destroyed, so the connection is gone before the folder that holds its
    // file.
    void TearDown() override {
        if (holder_) sqlite3_close(holder_);
    }

  public:
    // These helpers are public because the fixtures that use them are free functions and lambdas
    // taking a BadInputTest&, not members of a derived class.
    std::string Path(const std::string& relative) const { return (dir_ / relative).string(); }
    void Write(const std::string& relative, const std::string& bytes) const {
        temp_.Write(relative, bytes);
    }
    // A store of ours holding `unlockLevels` and enough keys to span several pages.
    void MakeStore(const std::string& relative, int unlock = 2) const {
        // The log is declared before the store so that it outlives it. The store leaves scope on
        // return, so later steps work on a file this function no longer has open.
        Log log;
        auto store = PrefStore::Open(Path(relative), log);
        store->SetInt("unlockLevels", unlock);
        // The values alone come to 300 x 40 = 12000 bytes, more than two blocks of 4096.
        // DamagedStore depends on that, because it leaves the first block as it is.
        for (int i = 0; i < 300; ++i)
            store->SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    // Another program's connection holding the store's write lock until the test ends.
    void HoldWriteLock(const std::string& relative) {
        ASSERT_EQ(sqlite3_open(Path(relative).c_str(), &holder_), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the
        // first write. With no COMMIT, the lock lasts until TearDown closes the connection.
        ASSERT_EQ(sqlite3_exec(holder_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }

    // Runs the command inside the test process, with string streams in place of the terminal.
    // Permissions therefore apply as they do to whoever runs the tests, which is why read-only
    // cases need VantorixAsAnotherUser.
    Outcome Vantorix(const std::vector<std::string>& args) const {
        std::ostringstream out, err;
        Outcome o;
        o.code = RunCommand(args, out, err);
        o.out = out.str();
        o.err = err.str();
        return o;
    }

    // The same in a child process run by a user without rights to the test's files (when the
    // tests run as root, whom permissions do not stop).
    Outcome VantorixAsAnotherUser(const std::vector<std::string>& args) const {
        int outPipe[2], errPipe[2];
        if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            // The child keeps only the write ends and the parent only the read ends, so that each
            // pipe has a single writer whose exit marks its end.
            close(outPipe[0]);
            close(errPipe[0]);
            // The group goes first, because after setuid the process no longer has the right to
            // change it. Exit code 100 is expected by no case, so a failure to change user cannot
            // pass for a result of the command.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
            FdBuf outBuf(outPipe[1]), errBuf(errPipe[1]);
            std::ostream out(&outBuf), err(&errBuf);
            // _exit leaves without unwinding the stack or running exit handlers. The child holds a
            // copy of the fixture, and destroying that copy would delete the folder the parent
            // still needs.
            _exit(RunCommand(args, out, err));
        }
        // Without these two closes the parent would itself hold a write end open, and ReadAll
        // would never see the end of the output.
        close(outPipe[1]);
        close(errPipe[1]);
        Outcome o;
        o.out = ReadAll(outPipe[0]);
        o.err = ReadAll(errPipe[0]);
        close(outPipe[0]);
        close(errPipe[0]);
        int status = 0;
        // The output is read to its end before this wait. In the opposite order a child with more
        // output than a pipe holds would block on its write while the parent waited for it.
        waitpid(pid, &status, 0);
        // A child killed by a signal is given a code the way a shell does it: signal 11 becomes
        // 139. A crash thus shows up as a wrong exit code and not as a success.
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return o;
    }

  protected:
    test::TempContent temp_;  // a folder of the test's own, gone with it
    // Members are initialised in the order they are declared, so this must stay below temp_, from
    // which it takes its value.
    fs::path dir_ = temp_.dir();
    // Null unless HoldWriteLock ran; TearDown closes it.
    sqlite3* holder_ = nullptr;
};

// ---------------------------------------------------------------- fixtures, each small and made
// here: the few that are large are made of repeats.

std::string ScenarioContent() {
    return (fs::path(VX_SOURCE_DIR) / "tests" / "scenarios" / "content").string();
}

// Writes the least a content folder needs here: a build list naming one scene, S, and that scene's
// text exactly as given, well formed or not. It makes no templates folder, so a case that wants
// one creates it.
void OneScene(BadInputTest& t, const std::string& folder, const std::string& scene) {
    t.Write(folder + "/build.json", R"({"scenes": [{"name": "S", "file": "scenes/S.json"}]})");
    t.Write(folder + "/scenes/S.json", scene);
}

// A depth of 1 gives {"objects": [{"name": "a", "children": [{"name": "b"}]}]}. Each level adds
// one object and one array, so a depth of 10000 means 20003 nested containers, counting the outer
// pair and the innermost object.
std::string NestedChildren(size_t depth) {
    return R"({"objects": [)" + Repeat(R"({"name": "a", "children": [)", depth) +
           R"({"name": "b"})" + Repeat("]}", depth) + "]}";
}

// The scenario itself is well formed; only the scene is bad. The failure therefore comes from the
// load step and ends with code 1, where a bad scenario ends with code 2.
void LoadsScene(BadInputTest& t, const std::string& scene) {
    OneScene(t, "c", scene);
    t.Write("s.json", R"({"content": "c", "steps": [{"load": "S"}]})");
}

// Templates t1 to t21 each hold the next one twice and t22 is a single object, so 22 small files
// describe 2^22 - 1 = 4194303 objects. The first 16 levels already make 65535, past the limit of
// 50000, so the check has to stop long before the expansion is complete.
void TemplateBomb(BadInputTest& t) {
    constexpr int kLevels = 22;
    for (int i = 1; i <= kLevels; ++i) {
        const std::string next = "templates/t" + std::to_string(i + 1) + ".json";
        const std::string copies = R"({"template": ")" + next + R"("})";
        t.Write("c/templates/t" + std::to_string(i) + ".json",
                i < kLevels ? R"({"name": "t", "children": [)" + copies + ", " + copies + "]}"
                            : R"({"name": "t"})");
    }
    OneScene(t, "c", R"({"objects": [{"template": "templates/t1.json"}]})");
}

void DamagedStore(BadInputTest& t, const std::string& relative) {
    t.MakeStore(relative);
    std::string bytes = ReadBytes(t.Path(relative));
    // Starts at the second block of 4096 bytes, so the SQLite header at the start of the file
    // stays whole and the file is still recognised as a database. Bytes 100 to 399 of each later
    // full block are overwritten, which makes it damaged and not merely foreign.
    for (size_t page = 4096; page + 4096 <= bytes.size(); page += 4096)
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page + 100),
                  bytes.begin() + static_cast<std::ptrdiff_t>(page + 400), '\xaa');
    t.Write(relative, bytes);
}

enum class Stream { Out, Err };

// One row of the table: make prepares the folder, then the command runs with args, then code,
// message and the untouched file are compared. The defaulted fields come last so that a row can
// leave them out.
struct Reproducer {
    const char* name;
    std::function<void(BadInputTest&)> make;
    std::vector<std::string> args;  // "@" starts a path inside the test's folder
    int code;
    // The stream that must hold the message. It is fixed per case because run reports a bad
    // scenario or scene on its output as JSON, but a usage error on its error stream.
    Stream stream;
    const char* message;
    const char* untouched = nullptr;  // a file or folder that must come out byte for byte
    const char* keptAs = nullptr;     // ...under this name (default: its own)
    // Set where the outcome hangs on file permissions, since root could write to a read-only file.
    bool otherUser = false;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter. Without it
// a failure would print the raw bytes of the struct.
void PrintTo(const Reproducer& r, std::ostream* os) {
    *os << r.name;
}

// The codes follow one scheme: 1 for bad content, 2 for a bad scenario or wrong usage, 3 for a
// store that cannot be used, 0 for a command that did its work. Where a file name holds the byte
// ff, which is not UTF-8, the message must hold the replacement character ef bf bd instead, so
// that the output stays valid JSON.
const Reproducer kReproducers[] = {
    // Numbers and bytes
    {"ANumberBeyondADoubleInAScenario",
     [](BadInputTest& t) { t.Write("r1.json", R"({"steps":[{"advance":{"frames":1e400}}]})"); },
     {"run", "@r1.json"},
     2,
     Stream::Out,
     "number overflow parsing '1e400'"},
    {"AMissingScenarioWhoseNameIsNotUtf8",
     [](BadInputTest&) {},
     {"run", "@r\xff.json"},
     2,
     Stream::Out,
     "r\xef\xbf\xbd.json\",\"pointer\":\"\",\"error\":\"cannot read the file"},
    {"ABadScenarioWhoseNameIsNotUtf8",
     [](BadInputTest& t) { t.Write("r\xff.json", "[1"); },
     {"run", "@r\xff.json"},
     2,
     Stream::Out,
     "r\xef\xbf\xbd.json"},
    {"ASceneHoldingALatin1Byte",
     [](BadInputTest& t) { LoadsScene(t, "{\"objects\":[{\"name\":\"\xe9\"}]}"); },
     {"run", "@s.json"},
     1,
     Stream::Out,
     "ill-formed UTF-8 byte"},
    // Depth
    {"AScenarioStepNested100000Deep",
     [](BadInputTest& t) {
         // The innermost 1 sits 100003 containers deep. Code that recursed once per level could
         // exhaust the stack here, so the limit of 256 has to apply while the text is being read.
         t.Write("deep.json", R"({"steps":[{"print":)" + Repeat(R"({"a":)", 100000) + "1" +
                                  Repeat("}", 100000) + "}]}");
     },
     {"run", "@deep.json"},
     2,
     Stream::Out,
     "nested more than 256 arrays and objects deep"},
    {"SceneChildren10000Deep",
     [](BadInputTest& t) { LoadsScene(t, NestedChildren(10000)); },
     {"run", "@s.json"},
     1,
     Stream::Out,
     "nested more than 256 arrays and objects deep"},
    {"SceneChildren100000DeepChecked",
     [](BadInputTest& t) { OneScene(t, "c", NestedChildren(100000)); },
     {"check", "--content", "@c"},
     1,
     Stream::Err,
     "nested more than 256 arrays and objects deep"},
    // The file system
    {"AContentPathTooLong",
     [](BadInputTest&) {},
     {"check", "--content", std::string(300, 'a')},
     1,
     Stream::Err,
     "File name too long"},
    {"ALoopOfLinksInTemplates",
     [](BadInputTest& t) {
         OneScene(t, "c", R"({"objects": []})");
         fs::create_directories(t.Path("c/templates"));
         // A link's target is resolved from the folder the link is in. loop.json therefore points
         // to itself, and again leads back to the templates folder that contains it, so a walk
         // that followed folder links would never end.
         fs::create_symlink("loop.json", t.Path("c/templates/loop.json"));
         fs::create_directory_symlink("../templates", t.Path("c/templates/again"));
     },
     {"check", "--content", "@c"},
     1,
     Stream::Err,
     "templates/loop.json: Too many levels of symbolic links"},
    {"TemplatesIsAFile",
     [](BadInputTest& t) {
         OneScene(t, "c", R"({"objects": []})");
         // A plain file stands where the folder is expected, which must be reported and not
         // treated as a folder without templates.
         t.Write("c/templates", "not a folder");
     },
     {"check", "--content", "@c"},
     1,
     Stream::Err,
     "templates: expected a folder"},
    // Runaways
    {"TemplatesThatMultiply",
     &TemplateBomb,
     {"check", "--content", "@c"},
     1,
     Stream::Err,
     "more than 50000 objects with the templates it uses expanded"},
    {"ScenarioFromDevZero",
     [](BadInputTest&) {},
     {"run", "/dev/zero"},
     2,
     Stream::Out,
     "cannot read the file: it is not a regular file"},
    {"ScenarioFromAPipe",
     [](BadInputTest& t) { mkfifo(t.Path("pipe.json").c_str(), 0600); },
     {"run", "@pipe.json"},
     2,
     Stream::Out,
     "cannot read the file: it is not a regular file"},
    {"AnUntilTimeoutOfAMillionSeconds",
     [](BadInputTest& t) {
         // The expected code 2 with a pointer to the timeout shows that the value itself is
         // refused, so the test does not have to sit through the wait.
         t.Write("u.json", R"({"steps": [{"until": {"query": {"timeScale": true}, "value": 2,
                                                    "timeout": 1e6}}]})");
     },
     {"run", "@u.json"},
     2,
     Stream::Out,
     R"("pointer":"/steps/0/until/timeout")"},
    // The store
    {"AStoreThatIsAFolder",
     [](BadInputTest& t) { fs::create_directories(t.Path("d/p.db")); },
     {"play", "--level", "2", "--prefs", "@d/p.db"},
     3,
     Stream::Err,
     "prefs: cannot use",
     "d/p.db"},
    {"AStoreThatIsReadOnly",
     [](BadInputTest& t) {
         t.MakeStore("ro.db", 7);
         // Replaces all permission bits, leaving read for everyone. The other user can still open
         // the store, so what fails is the writing, as the message says.
         fs::permissions(t.Path("ro.db"),
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     {"play", "--level", "2", "--prefs", "@ro.db"},
     3,
     Stream::Err,
     "it cannot be written: Permission denied",
     "ro.db",
     nullptr,
     true},
    {"AReadOnlyStoreIsListed",
     [](BadInputTest& t) {
         // The level 7 differs from MakeStore's default of 2, so the printed 7 must have come from
         // this file. Reading has to work without write permission and leave the bytes alone.
         t.MakeStore("ro.db", 7);
         fs::permissions(t.Path("ro.db"),
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     {"prefs", "get", "unlockLevels", "--prefs", "@ro.db"},
     0,
     Stream::Out,
     "7\n",
     "ro.db",
     nullptr,
     true},
    {"AStoreLockedByASecondConnection",
     [](BadInputTest& t) {
         t.MakeStore("s.db");
         // Must follow MakeStore, whose own writes would otherwise meet the lock. The run is then
         // expected to play but end with code 3, because its progress could not be stored.
         t.HoldWriteLock("s.db");
     },
     {"play", "--level", "2", "--prefs", "@s.db"},
     3,
     Stream::Err,
     "the progress of this run was not saved: prefs: cannot use",
     "s.db"},
    {"ANoteIsNotAStoreToList",
     [](BadInputTest& t) { t.Write("notes", "x\n"); },
     {"prefs", "list", "--prefs", "@notes"},
     3,
     Stream::Err,
     "not a preference store",
     "notes"},
    {"ANoteIsNotAStoreToPlayOn",
     [](BadInputTest& t) { t.Write("notes", "x\n"); },
     {"play", "--level", "2", "--prefs", "@notes"},
     3,
     Stream::Err,
     "not a preference store",
     "notes"},
    {"ADamagedStoreIsOnlyReadByList",
     [](BadInputTest& t) { DamagedStore(t, "p.db"); },
     {"prefs", "list", "--prefs", "@p.db"},
     3,
     Stream::Err,
     "damaged",
     "p.db"},
    {"ADamagedStoreIsSetAsideByPlay",
     [](BadInputTest& t) { DamagedStore(t, "p.db"); },
     {"play", "--level", "2", "--prefs", "@p.db"},
     0,
     Stream::Err,
     "set aside as",
     "p.db",
     "p.db.corrupt-1"},
    // False passes and usage
    {"CheckingAFolderThatDoesNotExist",
     [](BadInputTest&) {},
     {"check", "--content", "/nonexistent"},
     1,
     Stream::Err,
     "/nonexistent: no such folder"},
    {"CheckingAFolderWithoutABuildList",
     [](BadInputTest& t) { t.Write("c/templates/a.json", R"({"name": "A"})"); },
     {"check", "--content", "@c"},
     1,
     Stream::Err,
     "build.json: missing"},
    {"AnUnknownOptionToCheck",
     [](BadInputTest&) {},
     {"check", "--conten", "@c"},
     2,
     Stream::Err,
     "check: unknown option '--conten'"},
    {"AStrayArgumentToCheck",
     [](BadInputTest&) {},
     {"check", "content"},
     2,
     Stream::Err,
     "check: unexpected argument 'content'"},
    {"AnUnknownOptionToPrefs",
     [](BadInputTest&) {},
     {"prefs", "list", "--pref", "@x.db"},
     2,
     Stream::Err,
     "prefs: unknown option '--pref'"},
    {"AStrayArgumentToPrefs",
     [](BadInputTest&) {},
     {"prefs", "list", "all", "--prefs", "@x.db"},
     2,
     Stream::Err,
     "wrong number of arguments for 'list'"},
    {"AnUnknownOptionToRun",
     [](BadInputTest&) {},
     {"run", "@s.json", "--seed", "3"},
     2,
     Stream::Err,
     "run: unknown option '--seed'"},
    {"AStrayArgumentToPlay",
     [](BadInputTest&) {},
     {"play", "2"},
     2,
     Stream::Err,
     "play: unexpected argument '2'"},
    {"AnOptionGivenTwice",
     [](BadInputTest&) {},
     {"play", "--level", "2", "--level", "3"},
     2,
     Stream::Err,
     "play: --level is given twice"},
    // Numbers that would overflow an int
    {"CallWithAHugeNumberForAnIntParameter",
     [](BadInputTest& t) {
         // 1e30 is far outside an int, and converting it directly would be undefined. The expected
         // total is 2147483647, the largest int, so the argument is clamped and the call still
         // succeeds.
         t.Write("call.json", R"({"content": ")" + ScenarioContent() + R"(", "steps": [
             {"load": "Main"},
             {"call": {"object": "/Game", "component": "ScenarioProbe", "method": "Hurt",
                       "arg": 1e30}},
             {"print": {"static": "ScenarioProbe.hurtTotal"}}]})");
     },
     {"run", "@call.json"},
     0,
     Stream::Out,
     R"("value":2147483647})"},
    {"ASelectedLevelOfIntMin",
     [](BadInputTest& t) {
         // The selected level is the smallest int, from which even subtracting 1 would overflow.
         // The run must still end with code 0 and show -1 as the current level.
         t.Write("level.json", R"({"steps": [
             {"statics": {"LevelSelection.selectedLevel": -2147483648}},
             {"load": "0_InGame"},
             {"advance": {"seconds": 2}},
             {"print": {"field": "/GameManager:GameManager.currentLevel"}}]})");
     },
     {"run", "@level.json"},
     0,
     Stream::Out,
     R"("value":-1})"},
};

class BadInputReproducerTest : public BadInputTest,
                               public ::testing::WithParamInterface<Reproducer> {};

TEST_P(BadInputReproducerTest, EndsWithItsExitCodeAndMessageAndTouchesNothingElse) {
    const Reproducer& r = GetParam();
    // Must come before the snapshot below, since it creates the very file whose bytes are
    // recorded.
    r.make(*this);
    std::vector<std::string> args;
    // "@r1.json" becomes the path of r1.json in the test's folder, while "/dev/zero" or "--level"
    // passes through as it is. The expansion waits until here because the table is built before
    // any such folder exists.
    for (const std::string& a : r.args)
        args.push_back(a.rfind('@', 0) == 0 ? Path(a.substr(1)) : a);
    const std::string before = r.untouched ? Snapshot(Path(r.untouched)) : "";

    const Outcome o = r.otherUser ? VantorixAsAnotherUser(args) : Vantorix(args);
    EXPECT_EQ(o.code, r.code) << "out:\n" << o.out << "err:\n" << o.err;
    EXPECT_THAT(r.stream == Stream::Out ? o.out : o.err, HasSubstr(r.message)) << "out:\n"
                                                                               << o.out << "err:\n"
                                                                               << o.err;
    if (args[0] == "run") {
        // Whatever the bytes of names and files, each line is JSON.
        std::istringstream lines(o.out);
        // accept reports a bad line as false without throwing, and it also rejects ill-formed
        // UTF-8. Empty output gives no lines, so a usage error on the error stream passes this
        // loop.
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    if (r.untouched) {
        // With keptAs set, the bytes recorded under the old name must turn up under the new one:
        // the damaged p.db has to be found whole as p.db.corrupt-1.
        EXPECT_EQ(Snapshot(Path(r.keptAs ? r.keptAs : r.untouched)), before)
            << (r.keptAs ? r.keptAs : r.untouched) << " changed";
    }
}

// The row's name becomes part of the test's name, so it must be unique in the table and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadInputReproducerTest, ::testing::ValuesIn(kReproducers),
                         [](const auto& info) { return std::string(info.param.name); });

// A second player on the same store: the run that owns it keeps its progress; the other plays on a
// copy in memory and says so.
TEST_F(BadInputTest, ASecondRunOnTheSameStoreIsMemoryOnlyAndTheFirstRunsProgressStays) {
    MakeStore("s.db", 2);
    // The pipe carries the child's output and also serves as the signal between the two processes:
    // its first line tells the parent when to start the second run.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        // An unbuffered stream is essential here. With a string stream the parent would see
        // nothing until the child had finished, and the two runs would not overlap.
        FdBuf buf(fds[1]);
        std::ostream out(&buf);
        std::ostringstream err;
        _exit(RunCommand({"play", "--level", "6", "--prefs", Path("s.db")}, out, err));
    }
    // Lets the reads below end if the child dies early; with this copy open they would block for
    // ever.
    close(fds[1]);
    // The first line comes once the engine holds the store.
    std::string first;
    // Reads one byte at a time so that nothing after the newline is taken; the remainder stays in
    // the pipe for ReadAll. If the child ends before a full line, read returns 0 and the next
    // assertion fails.
    for (char c; first.find('\n') == std::string::npos && ::read(fds[0], &c, 1) == 1;) first += c;
    ASSERT_THAT(first, HasSubstr("play level 6"));

    const Outcome second = Vantorix({"play", "--level", "2", "--prefs", Path("s.db")});
    EXPECT_EQ(second.code, 3);
    EXPECT_THAT(second.err, HasSubstr("nothing this run does will be saved"));
    EXPECT_THAT(second.err, HasSubstr("in use by another program of this game"));
    EXPECT_THAT(second.out, HasSubstr("play level 2"));

    // Reading to the end also waits for the child to finish its output, so the wait that follows
    // cannot block on a full pipe.
    const std::string rest = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << rest;
    // The store began at 2 and the child played level 6, so winning it unlocks level 6 + 1 = 7.
    EXPECT_THAT(rest, HasSubstr("stored unlockLevels = 7"));

    // Reads the store afresh after both runs have ended. A 7 shows that the second run, on level
    // 2, did not write over the first one's progress.
    const Outcome stored = Vantorix({"prefs", "get", "unlockLevels", "--prefs", Path("s.db")});
    EXPECT_EQ(stored.code, 0) << stored.err;
    EXPECT_EQ(stored.out, "7\n");
}

}  // namespace
}  // namespace vx
