#pragma once
#include <string>

#include "platform/core/Reflection.h"
#include "platform/tween/Ease.h"

namespace vx {

// Scene files name ease curves as the tween calls do ("easeOutBack"), case-sensitively; a
// number still loads as the curve's index. Anything else is a content error listing the names.
template <>
struct FieldCodec<EaseType> {
    static constexpr const char* name = "an ease curve name";
    static json Save(const EaseType& v) {
        const std::string_view n = EaseName(v);
        return n.empty() ? json(static_cast<int>(v)) : json(std::string(n));
    }
    static void Load(const json& j, EaseType& v, const LoadContext& c, const std::string& ptr) {
        if (j.is_string()) {
            if (auto e = ParseEase(j.get<std::string>())) {
                v = *e;
                return;
            }
        } else if (j.is_number_integer()) {
            const auto i = j.get<long long>();
            if (i >= 0 && i < kEaseTypeCount) {
                v = static_cast<EaseType>(i);
                return;
            }
        }
        std::string list;
        for (int i = 0; i < kEaseTypeCount; ++i) {
            if (i) list += ", ";
            list += EaseName(static_cast<EaseType>(i));
        }
        c.Fail(ptr, "expected an ease curve (" + list + "), got " +
                        (j.is_string() ? "\"" + j.get<std::string>() + "\"" : JsonTypeName(j)));
    }
    static void Remap(EaseType&, const RemapTable&) {}
};

}  // namespace vx
