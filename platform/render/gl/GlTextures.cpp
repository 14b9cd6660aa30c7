/*
 * Reads a folder of PNGs into GL textures and hands them out by file stem. Load creates the white
 * and magenta textures first, then sends each picture that passes its checks through Upload, which
 * also serves pixels from elsewhere, such as the font atlas. Upload records each id in owned_, and
 * the destructor deletes them all, so the Texture structs are plain handles that must not outlive
 * this object. Find falls back to magenta for names without a picture.
 */
#include "platform/render/gl/GlTextures.h"

#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace vx {

namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reading to the end may set the eof flag, which is the normal outcome here and not an error.
    return in.good() || in.eof();
}

}  // namespace

GlTextures::~GlTextures() {
    if (!owned_.empty()) glDeleteTextures(static_cast<GLsizei>(owned_.size()), owned_.data());
}

GlTextures::Texture GlTextures::Upload(const uint8_t* pixels, int width, int height,
                                       bool alphaOnly) {
    Texture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.id);
    owned_.push_back(t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows are tightly packed. GL's default alignment of 4 would expect padding after one-channel
    // rows whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (alphaOnly) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Red is read back as alpha and the colour channels as 1, so the shader's product with the
        // vertex colour gives tinted glyphs.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        t.translucent = true;
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
        const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
        // The alpha byte is the fourth of each texel; the scan stops at the first one below 255.
        for (size_t i = 0; i < n && !t.translucent; ++i) t.translucent = pixels[i * 4 + 3] < 255;
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

void GlTextures::Load(const std::string& folder, Log& log) {
    folder_ = folder;
    log_ = &log;
    // Both fallbacks exist before the folder is checked, so the early return still leaves Find a
    // usable texture.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(white, 1, 1, false);
    const uint8_t magenta[4] = {255, 0, 255, 255};
    magenta_ = Upload(magenta, 1, 1, false);
    magenta_.placeholder = true;

    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        log.Write("Render: no texture folder at " + folder + "; textures drawn magenta");
        return;
    }
    // Pictures count rows from the top, texture coordinates from the bottom.
    stbi_set_flip_vertically_on_load(1);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() != ".png") continue;
        const std::string name = p.stem().string();
        std::vector<unsigned char> bytes;
        int w = 0, h = 0, channels = 0;
        const bool read = ReadFile(p, bytes) && !bytes.empty();
        // Only the header is parsed here, so an oversized picture is refused before memory for its
        // pixels is taken.
        const bool sized = read &&
                           stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w,
                                                 &h, &channels) &&
                           w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
        // Asking for 4 channels makes stb_image expand the picture to RGBA, as Upload expects;
        // `channels` receives the file's own count. An unread, refused or undecodable file ends up
        // as null.
        unsigned char* pixels =
            sized ? stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h,
                                          &channels, 4)
                  : nullptr;
        if (!pixels) {
            log.Write("Render: texture \"" + name + "\" at " + p.string() +
                      " could not be read; drawn magenta");
            // The failure is already logged, so Find stays quiet about this name.
            reported_.insert(name);
            continue;
        }
        named_[name] = Upload(pixels, w, h, false);
        stbi_image_free(pixels);
    }
    // The flip flag is global to stb_image, so other users of the library would otherwise get
    // flipped pictures.
    stbi_set_flip_vertically_on_load(0);
}

// Before Load has run there is no log, and the magenta texture returned still has id 0.
const GlTextures::Texture& GlTextures::Find(const std::string& name) {
    const auto it = named_.find(name);
    if (it != named_.end()) return it->second;
    if (log_ && !reported_.count(name)) {
        reported_.insert(name);
        log_->Write("Render: no texture \"" + name + "\" (" + folder_ + "/" + name +
                    ".png); drawn magenta");
    }
    return magenta_;
}

}  // namespace vx
