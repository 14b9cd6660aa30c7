// Pictures come from the web: any bytes must end in a whole picture within the limits or an
// error, never a crash or a picture whose pixels do not match its size.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vx::PictureDecoder::Limits limits;
    limits.maxWidth = 512;
    limits.maxHeight = 512;
    const vx::PictureDecoder decoder(limits);
    std::string error;
    auto picture =
        decoder.Decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (picture) {
        const size_t expected =
            static_cast<size_t>(picture->width()) * static_cast<size_t>(picture->height()) * 4;
        if (picture->width() > limits.maxWidth || picture->height() > limits.maxHeight ||
            picture->rgba().size() != expected || picture->empty())
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
