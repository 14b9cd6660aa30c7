/*
 * Expands numbered placeholders in one pass from left to right, copying other characters as they
 * stand. Format handles braces and indexes and leaves the value to Fill; a nullopt from either
 * drops all the text built so far.
 */
#include "game/rewards/PlaceholderFormat.h"

#include <cstdlib>

namespace vx {

namespace {

// More digits than any argument list a scene could hold.
constexpr size_t kMaxIndexDigits = 4;
// A zero run longer than this is not a width anybody means.
constexpr size_t kMaxWidth = 32;

// The zeros count digits, not the sign: -5 with "00" gives "-05". A longer number is not cut.
std::optional<std::string> Fill(const PlaceholderFormat::Value& value, std::string_view format) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;  // texts take no format
    const int64_t number = std::get<int64_t>(value);
    if (format.size() > kMaxWidth || format.find_first_not_of('0') != std::string_view::npos)
        return std::nullopt;
    // The lowest int64_t has no positive counterpart, so one is added before negating and given
    // back in unsigned arithmetic.
    const uint64_t magnitude =
        number < 0 ? static_cast<uint64_t>(-(number + 1)) + 1 : static_cast<uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < format.size()) digits.insert(0, format.size() - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

}  // namespace

std::optional<std::string> PlaceholderFormat::Format(std::string_view pattern,
                                                     const std::vector<Value>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A closing brace met here belongs to no placeholder, so it must be doubled.
        if (c == '}') {
            if (i + 1 >= pattern.size() || pattern[i + 1] != '}') return std::nullopt;
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        // For "{1:00}" this is "1:00", which splits into index "1" and format "00".
        const std::string_view inside = pattern.substr(i + 1, close - i - 1);
        const size_t colon = inside.find(':');
        const std::string_view index = inside.substr(0, colon);
        if (index.empty() || index.size() > kMaxIndexDigits ||
            index.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        // At most four digits get here, so the value cannot exceed 9999. The copy supplies the
        // terminating null that strtoul needs.
        const size_t n = std::strtoul(std::string(index).c_str(), nullptr, 10);
        if (n >= args.size()) return std::nullopt;
        const std::string_view format =
            colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
        auto filled = Fill(args[n], format);
        if (!filled) return std::nullopt;
        out += *filled;
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}

}  // namespace vx
