/*
 * Builds picture files in memory: Gradient computes RGBA pixels, and the two encoders pass them to
 * stb_image_write, which hands its output to Append. The library is compiled into this source with
 * static linkage, so its functions cannot clash with another copy in the same program.
 */
#include "TestPictures.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace vx {

namespace {
// The library may call this several times for one picture, so it has to append. context is the
// output string that the encoder passed along.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}
}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::string out;
    // The last argument is the length of a row in bytes: four per pixel, with no padding.
    stbi_write_png_to_func(&Append, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

std::string EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgba) {
    std::string out;
    // 90 is the JPEG quality. The format has no alpha, so the fourth channel is lost.
    stbi_write_jpg_to_func(&Append, &out, width, height, 4, rgba.data(), 90);
    return out;
}

std::vector<uint8_t> Gradient(int width, int height) {
    std::vector<uint8_t> px;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The max keeps a picture one pixel wide from dividing by zero. A width of 3 gives 0,
            // 127 and 255.
            px.push_back(static_cast<uint8_t>(x * 255 / std::max(width - 1, 1)));
            px.push_back(static_cast<uint8_t>(y * 255 / std::max(height - 1, 1)));
            // The cast wraps modulo 256: x + y = 7 gives 280, stored as 24.
            px.push_back(static_cast<uint8_t>((x + y) * 40));
            px.push_back(static_cast<uint8_t>(255 - x));
        }
    return px;
}

}  // namespace vx
