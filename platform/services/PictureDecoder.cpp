#include "platform/services/PictureDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {
// The largest single block the decoder may ask for while decoding the current picture. A few
// bytes can declare a chunk of a gigabyte, which the reader would otherwise allocate before it
// finds the data missing; with the cap the allocation fails and so does the picture.
size_t g_allocationCap = 0;
void* CappedMalloc(size_t size) {
    return size <= g_allocationCap ? std::malloc(size) : nullptr;
}
void* CappedRealloc(void* p, size_t size) {
    return size <= g_allocationCap ? std::realloc(p, size) : nullptr;
}
}  // namespace

// The decoder is compiled in here, private to this file: only the PNG reader, no file access,
// allocations through the cap above, and the fuzzer's instrumentation reaches inside it. The
// packaged JPEG reader stays out: fuzzing it found writes past a table, reads out of bounds and
// arithmetic overflow on corrupt files, none of which a check in front of it can rule out.
#define STBI_MALLOC(size) CappedMalloc(size)
#define STBI_REALLOC(p, size) CappedRealloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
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
// The packaged PNG reader copies an empty data chunk that comes first into a buffer it has not
// made yet (a null pointer, undefined even for no bytes). Empty data chunks carry nothing, so
// they are taken out; `bytes` stays as it is when there are none.
std::string_view WithoutEmptyDataChunks(std::string_view bytes, std::string& scratch) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(kSignature)) return bytes;
    auto length = [&](size_t i) {
        size_t v = 0;
        for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[i + k]);
        return v;
    };
    // Where each one starts and how many of its 12 bytes (length, type, checksum) are there.
    std::vector<std::pair<size_t, size_t>> empty;
    for (size_t i = kSignature.size(); i + 8 <= bytes.size();) {
        const size_t size = length(i);
        if (size == 0 && bytes.substr(i + 4, 4) == "IDAT")
            empty.emplace_back(i, std::min<size_t>(12, bytes.size() - i));
        if (size > bytes.size() - i - 8) break;
        i += 12 + size;
    }
    if (empty.empty()) return bytes;
    scratch.clear();
    size_t from = 0;
    for (const auto& [at, count] : empty) {
        scratch.append(bytes.substr(from, at - from));
        from = at + count;
    }
    scratch.append(bytes.substr(from));
    return scratch;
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
    std::string scratch;
    const std::string_view input = WithoutEmptyDataChunks(bytes, scratch);
    const auto* data = reinterpret_cast<const stbi_uc*>(input.data());
    const int length = static_cast<int>(input.size());
    int w = 0, h = 0, channels = 0;
    // The header first: a picture too large is refused before anything is allocated for it.
    g_allocationCap = 1u << 20;
    const bool known = stbi_info_from_memory(data, length, &w, &h, &channels);
    g_allocationCap = 0;
    if (!known) {
        error = "not a PNG picture (" + Reason() + ")";
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > limits_.maxWidth || h > limits_.maxHeight) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels is larger than " + std::to_string(limits_.maxWidth) + "x" +
                std::to_string(limits_.maxHeight);
        return std::nullopt;
    }
    // Room for the pixels and the reader's own rows (at most four bytes a pixel of the padded
    // picture), or for the compressed data gathered in one block.
    const size_t padded = static_cast<size_t>(w + 32) * static_cast<size_t>(h + 32);
    g_allocationCap = std::max(padded * 4, bytes.size() * 2) + (64u << 10);
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &w, &h, &channels, 4), stbi_image_free);
    g_allocationCap = 0;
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
