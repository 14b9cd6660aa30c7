#include "platform/services/PictureDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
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

// The decoder is compiled in here, private to this file: only the PNG and JPEG readers, no file
// access, allocations through the cap above, and the fuzzer's instrumentation reaches inside it.
#define STBI_MALLOC(size) CappedMalloc(size)
#define STBI_REALLOC(p, size) CappedRealloc(p, size)
#define STBI_FREE(p) std::free(p)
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
// The packaged JPEG reader trusts the symbol counts of a Huffman table: counts adding up to more
// than 256 write past the table into the decoder's other state. Walks the file's segments (and
// the coded data between scans, where progressive files define more tables) and reports such a
// table; anything else is left to the reader.
bool HasOversizedHuffmanTable(std::string_view b) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return false;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (byte(i) != 0xFF) return false;
        const unsigned char marker = byte(i + 1);
        if (marker == 0xFF) {
            ++i;  // fill byte
            continue;
        }
        if (marker == 0xD9) return false;  // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        const size_t length = (size_t{byte(i + 2)} << 8) | byte(i + 3);
        if (length < 2 || i + 2 + length > b.size()) return false;
        const size_t begin = i + 4, end = i + 2 + length;
        if (marker == 0xC4) {
            for (size_t t = begin; t < end;) {
                if (t + 17 > end) return false;
                size_t symbols = 0;
                for (size_t k = 1; k <= 16; ++k) symbols += byte(t + k);
                if (symbols > 256) return true;
                t += 17 + symbols;
            }
        }
        i = end;
        if (marker == 0xDA) {
            // Coded data runs to the next marker that is not a stuffed byte or a restart.
            while (i + 1 < b.size() && !(byte(i) == 0xFF && byte(i + 1) != 0 &&
                                         (byte(i + 1) < 0xD0 || byte(i + 1) > 0xD7)))
                ++i;
        }
    }
    return false;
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
    g_allocationCap = 1u << 20;
    const bool known = stbi_info_from_memory(data, length, &w, &h, &channels);
    g_allocationCap = 0;
    if (!known) {
        error = "not a PNG or JPEG picture (" + Reason() + ")";
        return std::nullopt;
    }
    if (HasOversizedHuffmanTable(bytes)) {
        error = "undecodable picture (Huffman table with more than 256 symbols)";
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > limits_.maxWidth || h > limits_.maxHeight) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels is larger than " + std::to_string(limits_.maxWidth) + "x" +
                std::to_string(limits_.maxHeight);
        return std::nullopt;
    }
    // Room for the pixels and the reader's own rows and coefficients (at most four bytes a
    // pixel of the padded picture), or for the compressed data gathered in one block.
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
