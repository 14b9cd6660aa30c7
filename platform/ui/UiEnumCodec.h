#pragma once
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Reflection.h"
#include "platform/render/NamedEnumCodec.h"

namespace vx {

// Enum fields of UI widgets: the EnumNames of the render module, matched without regard to
// case, so "Filled" and "filled" both load; saved in the listed spelling.
template <class E>
struct UiEnumCodec {
    static constexpr const char* name = "a value name";
    static json Save(const E& v) { return NamedEnumCodec<E>::Save(v); }
    static void Load(const json& j, E& v, const LoadContext& c, const std::string& ptr) {
        if (j.is_string()) {
            const auto& names = EnumNames<E>::names;
            const std::string s = j.get<std::string>();
            for (size_t i = 0; i < names.size(); ++i)
                if (SameLetters(names[i], s)) {
                    v = static_cast<E>(i);
                    return;
                }
        }
        NamedEnumCodec<E>::Load(j, v, c, ptr);  // numbers, and the error listing the names
    }
    static void Remap(E&, const RemapTable&) {}

  private:
    static bool SameLetters(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

}  // namespace vx
