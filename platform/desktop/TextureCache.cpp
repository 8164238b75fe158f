#include "platform/desktop/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/desktop/SurfaceTexture.h"
#include "platform/engine/Console.h"

namespace tw::desktop {

namespace {

constexpr const char* kExtensions[] = {"", ".png", ".jpg", ".jpeg"};

}  // namespace

const TextureInfo* TextureCache::Find(const std::string& resource) {
    auto it = entries.find(resource);
    if (it == entries.end()) it = entries.emplace(resource, Load(resource)).first;
    return it->second.texture ? &it->second.info : nullptr;
}

void TextureCache::Forget(const std::string& resource) { entries.erase(resource); }

std::filesystem::path TextureCache::Resolve(const std::string& resource) const {
    std::filesystem::path name(resource);
    std::error_code error;
    if (name.is_absolute())
        return std::filesystem::is_regular_file(name, error) ? name : std::filesystem::path();
    for (const auto& root : roots) {
        for (const char* extension : kExtensions) {
            std::filesystem::path candidate = root / (resource + extension);
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        }
    }
    return {};
}

TextureCache::Entry TextureCache::Load(const std::string& resource) const {
    std::filesystem::path path = Resolve(resource);
    if (path.empty()) {
        engine::Console::Warning("Picture '" + resource + "' not found; drawn without it.");
        return {};
    }
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        engine::Console::Warning("Picture '" + path.string() + "' can't be read: " + IMG_GetError());
        return {};
    }
    SurfaceTexture uploaded = UploadSurface(loaded);
    SDL_FreeSurface(loaded);
    Entry entry;
    entry.info = {uploaded.texture.Get(), uploaded.width, uploaded.height};
    entry.texture = std::move(uploaded.texture);
    return entry;
}

}  // namespace tw::desktop
