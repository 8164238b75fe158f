// Pictures by resource name, loaded once through SDL2_image (PNG, JPEG) and kept as OpenGL
// textures. A relative name ("Images/Tile") is looked up under each root folder in turn, with or
// without its extension; an absolute path is used as it is. Owned by the desktop host; main thread
// only, while the GL context lives.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/GlObjects.h"

namespace tw::desktop {

struct TextureInfo {
    GLuint name = 0;
    int width = 0;
    int height = 0;
};

class TextureCache {
public:
    explicit TextureCache(std::vector<std::filesystem::path> roots) : roots(std::move(roots)) {}

    // The texture, or null when the picture can't be found or read (logged once per name).
    const TextureInfo* Find(const std::string& resource);
    // Forgets a picture so the next Find reads it again (a downloaded file that changed).
    void Forget(const std::string& resource);
    std::size_t Size() const { return entries.size(); }

private:
    struct Entry {
        GlTexture texture;  // empty when loading failed
        TextureInfo info;
    };
    Entry Load(const std::string& resource) const;

    std::vector<std::filesystem::path> roots;  // searched in order
    std::unordered_map<std::string, Entry> entries;
};

}  // namespace tw::desktop
