// Pictures by resource name ("Images/Tile", found by the engine's resource manager), decoded once
// through SDL2_image (PNG, JPEG) and kept as mipmapped OpenGL textures; a live picture of that name
// (a video frame) is uploaded again whenever its version changes. Owned by the desktop host;
// main thread only, while the GL context lives.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/desktop/SurfaceTexture.h"

namespace tw::engine {
class ResourceManager;
struct LivePicture;
}  // namespace tw::engine

namespace tw::desktop {

class TextureCache {
public:
    // `resources` (the engine's) outlives the cache.
    explicit TextureCache(engine::ResourceManager& resources) : resources(resources) {}

    // The texture, or null when the picture can't be found or read (logged once per name).
    const TextureInfo* Find(const std::string& resource);
    // Forgets a picture so the next Find reads it again (a downloaded file that changed).
    void Forget(const std::string& resource);
    std::size_t Size() const { return entries.size(); }
    // Bytes of the file pictures' textures held (live pictures not counted).
    std::size_t HeldBytes() const;
    // Called once a frame after everything was looked up: when the engine released pictures
    // since the last call, the textures this frame did not draw are let go too, so a book read
    // to its end holds its three page textures, not all of them.
    void EndFrame();
    // Changes whenever a picture is forgotten, as its texture's name may come back with other pixels.
    std::uint64_t Generation() const { return generation; }

private:
    SurfaceTexture Load(const std::string& resource) const;

    struct Entry {
        SurfaceTexture texture;
        std::uint64_t lastUsed = 0;  // the frame that last looked it up
    };

    struct LiveEntry {
        SurfaceTexture texture;
        std::uint64_t version = 0;
    };
    const TextureInfo* FindLive(const std::string& resource, const engine::LivePicture& picture);

    engine::ResourceManager& resources;              // the engine's, outlives this
    std::unordered_map<std::string, Entry> entries;  // empty textures for failed loads
    std::unordered_map<std::string, LiveEntry> liveEntries;
    std::uint64_t generation = 0;
    std::uint64_t frame = 1;
    std::uint64_t seenReleases = 0;
};

}  // namespace tw::desktop
