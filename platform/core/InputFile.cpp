/*
 * Reads files and JSON text into memory under limits on kind, size and nesting. ReadJson passes
 * the result of ReadText to ParseJson. ReadText classifies the path with Look, then checks the
 * opened descriptor again before it reads. ParseJson tries ReadPlainJson first and, when that
 * declines, runs nlohmann's event parser into a BoundedBuilder, which grows the tree and stops at
 * the depth limit. The builder keeps either a syntax message or the pointer of the container it
 * refused, and ParseJson turns whichever it finds into a ContentError.
 */
#include "platform/core/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/PlainJson.h"

namespace vx {

namespace {

using json = nlohmann::json;

// Builds the document as nlohmann's own DOM parser does, but refuses to open a container past
// the depth limit, where it can still say which one it was.
class BoundedBuilder {
  public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool v) { return Put(v) != nullptr; }
    bool number_integer(number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) { return Put(v) != nullptr; }
    bool string(string_t& v) { return Put(std::move(v)) != nullptr; }
    bool binary(binary_t& v) { return Put(json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& k) {
        // The last of equal keys wins, as with json::parse.
        slot_ = &(*open_.back())[k];
        // Kept beside slot_ because Pointer needs the key's text, which the slot's address cannot
        // give.
        keys_.back() = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const json::exception& e) {
        // Drops the library's "[json.exception.parse_error.101] " tag.
        std::string s = e.what();
        if (const auto close = s.find("] "); s.rfind("[json.", 0) == 0 && close != s.npos)
            s.erase(0, close + 2);
        // Returning false ends the parse, and a non-empty syntax_ is how ParseJson tells this
        // failure from a refused container.
        syntax_ = std::move(s);
        return false;
    }

    json& root() { return root_; }
    const std::string& syntax() const { return syntax_; }
    const std::string& tooDeep() const { return tooDeep_; }

  private:
    // Places a value as the root, at the end of the open array, or in the slot that key() chose
    // last. The address returned is what Open pushes as the new parent.
    json* Put(json v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool Open(json container) {
        json* at = Put(std::move(container));
        if (open_.size() >= static_cast<size_t>(InputFile::kMaxDepth)) {
            // The refused container is already in its parent here, so Pointer can name it. With
            // 256 containers open, the 257th is placed but not entered.
            tooDeep_ = Pointer();
            return false;
        }
        open_.push_back(at);
        // Arrays get an entry too, left empty, so that open_ and keys_ share one index.
        keys_.emplace_back();
        return true;
    }
    bool Close() {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }
    // The pointer of the value put last: each open container's newest member.
    std::string Pointer() const {
        // For a root object whose key "a" holds an array with three items so far, the tokens are
        // "a" and 3 - 1, giving "/a/2".
        std::string p;
        for (size_t i = 0; i < open_.size(); ++i)
            p += "/" + (open_[i]->is_array() ? std::to_string(open_[i]->size() - 1)
                                             : InputFile::PointerToken(keys_[i]));
        return p;
    }

    json root_;
    std::vector<json*> open_;  // parents stay put: a container only grows once its child closed
    std::vector<std::string> keys_;
    json* slot_ = nullptr;
    std::string syntax_, tooDeep_;
};

std::string Reason(int error) {
    return std::strerror(error);
}

const char* KindText(InputFile::Kind kind) {
    return kind == InputFile::Kind::Folder ? "it is a folder" : "it is not a regular file";
}

InputFile::Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return InputFile::Kind::File;
    if (S_ISDIR(mode)) return InputFile::Kind::Folder;
    return InputFile::Kind::Other;
}

}  // namespace

InputFile::Probe InputFile::Look(const std::string& path) {
    struct stat st {};
    if (path.empty()) return {Kind::Missing, ""};
    if (::stat(path.c_str(), &st) == 0) return {KindOf(st.st_mode), ""};
    // ENOTDIR means that a parent in the path is not a folder, so nothing can exist at the path
    // either.
    if (errno == ENOENT || errno == ENOTDIR) return {Kind::Missing, ""};
    return {Kind::Unreadable, Reason(errno)};
}

std::string InputFile::ReadText(const std::string& path, const std::string& display,
                                size_t maxBytes) {
    // Throws, so the code after a call runs only when its check has passed.
    auto fail = [&](const std::string& why) {
        throw ContentError(display, "", "cannot read the file: " + why);
    };
    // Looked at before opening: opening a device or a pipe may do something on its own.
    const Probe probe = Look(path);
    if (probe.kind == Kind::Missing) fail(Reason(ENOENT));
    if (probe.kind == Kind::Unreadable) fail(probe.why);
    if (probe.kind != Kind::File) fail(KindText(probe.kind));
    // Non-blocking, in case the file was replaced by a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) fail(Reason(errno));
    std::string text;
    // While the descriptor is open, failures are noted here instead of thrown, so that the close
    // below comes first.
    std::string problem;
    struct stat st {};
    // Asks about the file that was opened, which may no longer be the one Look saw at the path.
    if (::fstat(fd, &st) != 0) {
        problem = Reason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = KindText(KindOf(st.st_mode));
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        problem = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        text.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        // One byte past the limit tells a file that grew while it was read.
        for (;;) {
            // Here got is at most maxBytes, so the buffer gains at least one free byte and a read
            // of 0 means the end of the file. A 1000-byte file fills its buffer, which grows to
            // 6096 under the default limit, and the next read returns 0.
            if (got == text.size()) text.resize(std::min(maxBytes + 1, got * 2 + 4096));
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            // A signal came before any data was read, so the same read is repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = Reason(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
            if (got > maxBytes) {
                problem = "larger than " + std::to_string(maxBytes) + " bytes";
                break;
            }
        }
        text.resize(got);
    }
    ::close(fd);
    if (!problem.empty()) fail(problem);
    return text;
}

json InputFile::ParseJson(std::string_view text, const std::string& display, const char* lead) {
    json plain;
    // A false result is not yet an error: the full parser starts over from the beginning of the
    // text and decides.
    if (ReadPlainJson(text, kMaxDepth, plain)) return plain;
    BoundedBuilder builder;
    if (!json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true,
                         /*ignore_comments=*/true)) {
        if (!builder.syntax().empty())
            throw ContentError(display, "", std::string(lead) + ": " + builder.syntax());
        // With no syntax message, the parse was stopped by Open, which left the pointer of the
        // refused container.
        throw ContentError(
            display, builder.tooDeep(),
            "nested more than " + std::to_string(kMaxDepth) + " arrays and objects deep");
    }
    // root() returns a reference, so without the move the whole tree would be copied.
    return std::move(builder.root());
}

json InputFile::ReadJson(const std::string& path, const std::string& display) {
    return ParseJson(ReadText(path, display), display);
}

// Works one character at a time, so an escape it has written is not escaped again: "~1" becomes
// "~01".
std::string InputFile::PointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace vx
