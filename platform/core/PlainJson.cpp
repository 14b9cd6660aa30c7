/*
 * Reads JSON in one forward pass by recursive descent: a single cursor moves through the text, and
 * a reading method that succeeds leaves it just past what it read. A false travels straight up
 * through the nested calls, so one unsupported byte abandons the whole document with the output
 * possibly half filled. Containers are filled in place in the value the caller passed. The
 * comparison at the end walks two finished documents in step, down to the bits of their doubles.
 */
#include "platform/core/PlainJson.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace vx {

namespace {

using json = nlohmann::json;

class PlainReader {
  public:
    // Only pointers into the text are kept, so the text must outlive the reader. It needs no
    // terminating NUL, as the cursor is checked against the end.
    PlainReader(std::string_view text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    // The final test rejects anything after the first value, such as the 2 in "1 2".
    bool Document(json& out) { return Space() && Value(out, 0) && Space() && p_ == end_; }

  private:
    // Whitespace and comments, as the parser's lexer skips them: "//" to the end of the line,
    // "/*" to "*/". False on a comment left open, a lone '/' or a NUL in a comment (which ends
    // a line comment there and is an error in the other kind).
    bool Space() {
        for (;;) {
            while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
            if (p_ == end_ || *p_ != '/') return true;
            if (end_ - p_ < 2) return false;
            if (p_[1] == '/') {
                p_ += 2;
                // The line break is left for the outer loop to skip as whitespace. A comment that
                // runs to the end of the text is accepted.
                while (p_ < end_ && *p_ != '\n' && *p_ != '\r') {
                    if (*p_ == '\0') return false;
                    ++p_;
                }
            } else if (p_[1] == '*') {
                p_ += 2;
                for (;;) {
                    if (end_ - p_ < 2 || *p_ == '\0') return false;
                    if (p_[0] == '*' && p_[1] == '/') break;
                    ++p_;
                }
                p_ += 2;
            } else {
                return false;
            }
        }
    }

    // The depth counts the containers around this value, and only containers test it: with a limit
    // of 1, "[1]" reads but "[[1]]" fails at the inner array.
    bool Value(json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                return Literal("true", out, true);
            case 'f':
                return Literal("false", out, false);
            case 'n':
                return Literal("null", out, nullptr);
            default:
                return Number(out);
        }
    }

    template <class V>
    bool Literal(std::string_view word, json& out, V value) {
        // The length is tested first so the comparison stays inside the text. In "truex" the word
        // matches here, and the caller then fails on the x.
        if (static_cast<size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        out = value;
        return true;
    }

    bool Object(json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        if (!Space()) return false;
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            // This also rejects a trailing comma, since after a comma the loop insists on another
            // key.
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!String(key) || !Space() || p_ == end_ || *p_ != ':') return false;
            ++p_;
            json value;
            if (!Space() || !Value(value, depth) || !Space() || p_ == end_) return false;
            members.insert_or_assign(std::move(key), std::move(value));  // the last one wins
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Space()) return false;
        }
    }

    bool Array(json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        if (!Space()) return false;
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        items.reserve(4);  // most are points and colours: one allocation instead of three
        for (;;) {
            // The element is added first and read in place, saving a move. The reference stays
            // good because the nested call appends only to its own containers, not to this array.
            items.emplace_back();
            if (!Value(items.back(), depth) || !Space() || p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Space()) return false;
        }
    }

    // From the opening quote. Bytes past ASCII and \u escapes are the full parser's to check.
    bool String(std::string& out) {
        ++p_;
        for (;;) {
            // Ordinary characters are gathered as a run and appended together; the loop turns once
            // per escape.
            const char* run = p_;
            while (p_ < end_ && *p_ != '"' && *p_ != '\\' &&
                   static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, p_);
            if (p_ == end_) return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            // Besides a backslash, what stops a run here is a control character or a byte past
            // ASCII, and both give up. So does a backslash that ends the text.
            if (*p_ != '\\' || end_ - p_ < 2) return false;
            // The short escapes and what they stand for, in the same order.
            constexpr std::string_view kEscapes = "\"\\/bfnrt", kMeanings = "\"\\/\b\f\n\r\t";
            // The position links the two tables: for \n the n is found at 5, and the meaning at 5
            // is the line feed. A u is not found.
            const size_t k = kEscapes.find(p_[1]);
            if (k == std::string_view::npos) return false;
            out += kMeanings[k];
            p_ += 2;
        }
    }

    // JSON's grammar exactly; a number that does not fit its type is left to the full parser.
    bool Number(json& out) {
        const char* start = p_;
        const char* q = p_;
        auto digits = [&] {  // at least one
            const char* from = q;
            while (q < end_ && *q >= '0' && *q <= '9') ++q;
            return q != from;
        };
        const bool negative = q < end_ && *q == '-';
        if (negative) ++q;
        // A leading zero stands alone: "012" ends after the 0, and the caller fails on the 1.
        if (q < end_ && *q == '0')
            ++q;
        else if (!digits())
            return false;
        bool integral = true;
        if (q < end_ && *q == '.') {
            integral = false;
            ++q;
            if (!digits()) return false;
        }
        if (q < end_ && (*q == 'e' || *q == 'E')) {
            integral = false;
            ++q;
            if (q < end_ && (*q == '+' || *q == '-')) ++q;
            if (!digits()) return false;
        }
        p_ = q;
        auto convert = [&](auto value) {
            const auto r = std::from_chars(start, q, value);
            // A value out of range is an error here, as with 18446744073709551616, one past the
            // largest 64-bit unsigned integer.
            if (r.ec != std::errc() || r.ptr != q) return false;
            out = value;
            return true;
        };
        // The spelling picks the type: 7 becomes unsigned, -7 signed, and 7.0 or 7e0 a double.
        if (!integral) return convert(json::number_float_t{});
        if (negative) return convert(json::number_integer_t{});
        return convert(json::number_unsigned_t{});
    }

    const char* p_;
    const char* end_;
    int maxDepth_;
};

}  // namespace

bool ReadPlainJson(std::string_view text, int maxDepth, json& out) {
    return PlainReader(text, maxDepth).Document(out);
}

bool IdenticalJson(const json& a, const json& b) {
    // Signed and unsigned integers are different types here, so a signed 1 and an unsigned 1 are
    // not identical.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case json::value_t::object: {
            if (a.size() != b.size()) return false;
            // The library's default object is a sorted map, so equal key sets come in the same
            // order. The size test above keeps j in bounds.
            for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
                if (i.key() != j.key() || !IdenticalJson(*i, *j)) return false;
            return true;
        }
        case json::value_t::array:
            if (a.size() != b.size()) return false;
            for (size_t k = 0; k < a.size(); ++k)
                if (!IdenticalJson(a[k], b[k])) return false;
            return true;
        case json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            // Comparing bytes tells 0.0 from -0.0 and lets a NaN match one with the same bits.
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default:
            return a == b;
    }
}

}  // namespace vx
