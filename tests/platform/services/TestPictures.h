#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// Picture files made in the test, from pixels: RGBA, rows from the top.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
std::string EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgba);
// A small picture with a different colour in every pixel.
std::vector<uint8_t> Gradient(int width, int height);

}  // namespace vx
