// Date-time text comes from stored keys and web answers: any text must parse or be refused, and
// what parses must be written back exactly as it was given.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = vx::DateTime::Parse(text);
    if (!parsed) return 0;
    const std::string written = parsed->ToText();
    const std::string expected =
        text.size() == 10 ? std::string(text) + " 00:00:00" : std::string(text);
    if (written != expected) std::abort();
    const auto again = vx::DateTime::Parse(written);
    if (!again || *again != *parsed || vx::DateTime::FromTicks(parsed->Ticks()) != *parsed)
        std::abort();
    if (!vx::DateTime::FromFields(parsed->Year(), parsed->Month(), parsed->Day(), parsed->Hour(),
                                  parsed->Minute(), parsed->Second()))
        std::abort();
    return 0;
}
