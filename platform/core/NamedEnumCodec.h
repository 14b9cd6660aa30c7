#pragma once
#include <array>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Reflection.h"

namespace vx {

// The names scene files use for an enum's values, in value order from 0. Specialise per enum.
template <class E>
struct EnumNames;

// How a name in a file must match the listed spelling. UI widgets' files were written by hand
// in either case ("Filled", "filled"); everything else names values exactly.
enum class NameMatch { Exact, AnyCase };

// Scene files write enum fields by name ("cube"); integers still load, for hand-written tools.
// Saved in the listed spelling.
template <class E, NameMatch Match = NameMatch::Exact>
struct NamedEnumCodec {
    static constexpr const char* name = "a value name";
    static json Save(const E& v) {
        const auto& names = EnumNames<E>::names;
        const auto i = static_cast<size_t>(v);
        return i < names.size() ? json(std::string(names[i])) : json(static_cast<int>(v));
    }
    static void Load(const json& j, E& v, const LoadContext& c, const std::string& ptr) {
        const auto& names = EnumNames<E>::names;
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            for (size_t i = 0; i < names.size(); ++i)
                if (Matches(names[i], s)) {
                    v = static_cast<E>(i);
                    return;
                }
        } else if (j.is_number_integer()) {
            const auto i = j.get<long long>();
            if (i >= 0 && static_cast<size_t>(i) < names.size()) {
                v = static_cast<E>(i);
                return;
            }
        }
        std::string list;
        for (size_t i = 0; i < names.size(); ++i) {
            if (i) list += ", ";
            list += names[i];
        }
        c.Fail(ptr, "expected one of " + list + ", got " + JsonTypeName(j));
    }
    static void Remap(E&, const RemapTable&) {}

  private:
    static bool Matches(std::string_view listed, std::string_view given) {
        if constexpr (Match == NameMatch::Exact) {
            return listed == given;
        } else {
            if (listed.size() != given.size()) return false;
            for (size_t i = 0; i < listed.size(); ++i)
                if (std::tolower(static_cast<unsigned char>(listed[i])) !=
                    std::tolower(static_cast<unsigned char>(given[i])))
                    return false;
            return true;
        }
    }
};

}  // namespace vx
