#include "platform/desktop/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/desktop/SurfaceTexture.h"
#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"

namespace tw::desktop {

const TextureInfo* TextureCache::Find(const std::string& resource) {
    auto it = entries.find(resource);
    if (it == entries.end()) it = entries.emplace(resource, Load(resource)).first;
    return it->second.texture ? &it->second.info : nullptr;
}

void TextureCache::Forget(const std::string& resource) {
    if (entries.erase(resource) > 0) ++generation;
}

SurfaceTexture TextureCache::Load(const std::string& resource) const {
    // The resource manager reports a missing picture (once) and hands back a placeholder.
    std::shared_ptr<const engine::ImageResource> image = resources.LoadImage(resource);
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
