#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Picture.h"

namespace vx {

// Turns downloaded bytes (PNG) into a picture, whole or not at all: bytes that are not a complete
// picture of an accepted kind and size are an error and leave nothing behind.
class PictureDecoder {
  public:
    struct Limits {
        size_t maxBytes = 8u << 20;
        int maxWidth = 4096;
        int maxHeight = 4096;
    };

    PictureDecoder() = default;
    explicit PictureDecoder(Limits limits) : limits_(limits) {}

    // The picture, or nothing with `error` saying why.
    std::optional<Picture> Decode(std::string_view bytes, std::string& error) const;
    const Limits& limits() const { return limits_; }

  private:
    Limits limits_;
};

}  // namespace vx
