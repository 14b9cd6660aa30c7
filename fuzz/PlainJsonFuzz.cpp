// The quick JSON reader against nlohmann's parser: whatever it reads must parse there too, into
// the same document down to each number's type and bits; what it gives up on is not its concern.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/PlainJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json quick;
    if (!vx::ReadPlainJson(text, 64, quick)) return 0;
    const nlohmann::json full = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false,
                                                      /*ignore_comments=*/true);
    if (full.is_discarded() || !vx::IdenticalJson(quick, full)) std::abort();
    return 0;
}
