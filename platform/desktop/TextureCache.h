// Pictures by resource name ("Images/Tile", found by the engine's resource manager), decoded once
// through SDL2_image (PNG, JPEG) and kept as mipmapped OpenGL textures; a live picture of that name
// (a video frame) is uploaded again whenever its version changes. Textures the frame did not look
// up can be forgotten when the game releases its unused pictures (a turned page's), so the memory
// held follows what is on show. Owned by the desktop host; main thread only, while the GL context
// lives.
#pragma once

#include <cstdint>
#include <functional>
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
    // A new frame begins: Find marks what it looks up from here on.
    void BeginFrame() { ++frame; }
    // Forgets the pictures not looked up since BeginFrame (read again when next found); failed
    // loads stay, so a missing picture is not tried every frame. The number forgotten.
    std::size_t ForgetUnseen();
    std::size_t Size() const { return entries.size(); }
    // The pixel bytes of the held textures' full-size levels (4 a pixel; a mipmap chain adds up to
    // a third), live pictures included: what a benchmark reads as the pictures' memory.
    std::size_t Bytes() const;
    // Each held picture's texture by its resource name, live pictures and failed loads left out.
    void ForEachHeld(const std::function<void(const std::string& resource, const TextureInfo&)>& visit) const;
    // Changes whenever a picture is forgotten, as its texture's name may come back with other pixels.
    std::uint64_t Generation() const { return generation; }

private:
    SurfaceTexture Load(const std::string& resource) const;

    struct Entry {
        SurfaceTexture texture;
        std::uint64_t seen = 0;  // the frame that last found it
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
    std::uint64_t frame = 0;
};

}  // namespace tw::desktop
