/*
 * Renders a call argument as text by visiting the variant, with an empty string for no argument or
 * a missing object.
 */
#include "platform/core/Arg.h"

#include "platform/core/GameObject.h"

namespace vx {

std::string ArgToString(const Arg& a) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            std::string s = std::to_string(f);
            // to_string prints six decimals, so 1.5 arrives as "1.500000" and becomes "1.5", while
            // 2 goes from "2.000000" to "2." and then "2".
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Ref<GameObject>& r) const { return r ? r->Path() : ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
    };
    return std::visit(V{}, a);
}

}  // namespace vx
