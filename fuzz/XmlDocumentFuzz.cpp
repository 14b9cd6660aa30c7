// Configuration documents come from the web: any bytes must end in a document or an error,
// never a crash, a hang or memory beyond the limits. A document that passes is walked whole.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/XmlDocument.h"

namespace {

size_t Walk(const vx::XmlElement& e, int depth) {
    size_t n = e.name().size() + e.Text().size() + e.Attribute("RateInLvls").size();
    if (depth < 80)
        for (const auto& c : e.Children()) n += Walk(c, depth + 1);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    vx::XmlDocument::Limits limits;
    limits.maxBytes = 256 * 1024;
    limits.maxDepth = 32;
    if (auto doc = vx::XmlDocument::Parse(text, error, limits)) {
        volatile size_t sink =
            Walk(doc->root(), 1) + doc->root().Child("Coins").Attribute("x").size();
        (void)sink;
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
