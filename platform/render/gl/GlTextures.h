#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vx {

class Log;

// Textures by name: every PNG in one folder ("health_bar" is <folder>/health_bar.png), loaded
// up front so that no frame waits on a file. A name without a readable file draws as a magenta
// placeholder; the first use of each such name writes one log line.
class GlTextures {
  public:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        bool translucent = false;  // some texel is not fully opaque
        bool placeholder = false;
    };
    // Pictures larger than this on a side are refused, like corrupt ones.
    static constexpr int kMaxSide = 4096;

    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Makes the white and magenta textures and loads the folder's PNGs; an unreadable file is
    // logged and its name stays a placeholder.
    void Load(const std::string& folder, Log& log);
    // The texture of `name`; the placeholder (logged once per name) when there is none.
    const Texture& Find(const std::string& name);
    const Texture& white() const { return white_; }
    const Texture& magenta() const { return magenta_; }
    // A texture of the caller's own pixels: RGBA, or one channel read as white with that alpha.
    Texture Upload(const uint8_t* pixels, int width, int height, bool alphaOnly);
    size_t size() const { return named_.size(); }

  private:
    std::string folder_;
    Log* log_ = nullptr;
    Texture white_, magenta_;
    std::unordered_map<std::string, Texture> named_;
    std::unordered_set<std::string> reported_;
    std::vector<GLuint> owned_;
};

}  // namespace vx
