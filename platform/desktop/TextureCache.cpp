/*
 * Hands out textures by resource name, loading a picture on its first lookup and reusing it
 * afterwards. Find asks for a live picture first, so one hides a file of the same name; live
 * textures are kept in a map of their own that Forget and ForgetUnseen don't touch. When a texture
 * is replaced or an entry dropped the generation goes up, which tells holders of recorded texture
 * names that their pixels may differ.
 */
#include "platform/desktop/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/desktop/SurfaceTexture.h"
#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"

namespace tw::desktop {

const TextureInfo* TextureCache::Find(const std::string& resource) {
    if (std::shared_ptr<const engine::LivePicture> live = resources.FindLivePicture(resource))
        return FindLive(resource, *live);
    auto it = entries.find(resource);
    // A failed load is stored too, as an entry with an empty texture, so later lookups return null
    // without reading the file again.
    if (it == entries.end()) it = entries.emplace(resource, Entry{Load(resource)}).first;
    it->second.seen = frame;
    return it->second.texture.texture ? &it->second.texture.info : nullptr;
}

std::size_t TextureCache::ForgetUnseen() {
    // Call it after the frame's lookups: an entry not yet marked with this frame's number counts
    // as unseen.
    const std::size_t forgotten = std::erase_if(entries, [this](const auto& entry) {
        return entry.second.texture.texture && entry.second.seen != frame;
    });
    if (forgotten > 0) ++generation;  // the forgotten textures' names may come back
    return forgotten;
}

void TextureCache::Forget(const std::string& resource) {
    if (entries.erase(resource) > 0) ++generation;
}

std::size_t TextureCache::Bytes() const {
    const auto bytes = [](const TextureInfo& info) {
        // Widened before multiplying so that large pictures don't overflow int; 2048 x 2048 x 4 is
        // 16,777,216 bytes.
        return static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4;
    };
    std::size_t total = 0;
    for (const auto& [name, entry] : entries) {
        if (entry.texture.texture) total += bytes(entry.texture.info);
    }
    for (const auto& [name, entry] : liveEntries) {
        if (entry.texture.texture) total += bytes(entry.texture.info);
    }
    return total;
}

void TextureCache::ForEachHeld(
    const std::function<void(const std::string& resource, const TextureInfo&)>& visit) const {
    for (const auto& [name, entry] : entries) {
        if (entry.texture.texture) visit(name, entry.texture.info);
    }
}

const TextureInfo* TextureCache::FindLive(const std::string& resource, const engine::LivePicture& picture) {
    const std::size_t bytes =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    // The upload reads four bytes for each pixel, so a buffer of another size is refused: 320 x
    // 180 needs exactly 230,400 bytes.
    if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != bytes) return nullptr;
    LiveEntry& entry = liveEntries[resource];
    // The version counts only once a texture exists, so a first picture with version 0 is still
    // uploaded.
    if (!entry.texture.texture || entry.version != picture.version) {
        if (entry.texture.texture) ++generation;  // the old texture's name may come back
        entry.texture.texture = UploadRgbaTexture(picture.rgba.data(), picture.width, picture.height);
        entry.texture.info = {entry.texture.texture.Get(), picture.width, picture.height, false};
        entry.version = picture.version;
    }
    return &entry.texture.info;
}

SurfaceTexture TextureCache::Load(const std::string& resource) const {
    // The resource manager reports a missing picture (once) and hands back a placeholder.
    std::shared_ptr<const engine::ImageResource> image = resources.LoadImage(resource);
    // An empty texture is how Load reports failure to Find.
    if (image->IsPlaceholder()) return {};
    const std::filesystem::path& path = image->path;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        engine::Console::Warning("Picture '" + path.string() + "' can't be read: " + IMG_GetError());
        return {};
    }
    return UploadAndFree(loaded, Filtering::Mipmapped);
}

}  // namespace tw::desktop
