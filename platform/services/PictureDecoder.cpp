#include "platform/services/PictureDecoder.h"

#include <climits>
#include <memory>
#include <vector>

// The decoder is compiled in here, private to this file: only the PNG and JPEG readers, no file
// access, and the fuzzer's instrumentation reaches inside it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

namespace vx {

namespace {
std::string Reason() {
    const char* r = stbi_failure_reason();
    return r ? r : "unknown";
}
}  // namespace

std::optional<Picture> PictureDecoder::Decode(std::string_view bytes, std::string& error) const {
    if (bytes.empty()) {
        error = "no picture data";
        return std::nullopt;
    }
    if (bytes.size() > limits_.maxBytes || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "picture data larger than " + std::to_string(limits_.maxBytes) + " bytes";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header first: a picture too large is refused before anything is allocated for it.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = "not a PNG or JPEG picture (" + Reason() + ")";
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > limits_.maxWidth || h > limits_.maxHeight) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels is larger than " + std::to_string(limits_.maxWidth) + "x" +
                std::to_string(limits_.maxHeight);
        return std::nullopt;
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &w, &h, &channels, 4), stbi_image_free);
    if (!pixels) {
        error = "undecodable picture (" + Reason() + ")";
        return std::nullopt;
    }
    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    Picture picture(w, h, std::vector<uint8_t>(pixels.get(), pixels.get() + size));
    if (picture.empty()) {
        error = "undecodable picture";
        return std::nullopt;
    }
    error.clear();
    return picture;
}

}  // namespace vx
