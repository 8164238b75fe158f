#include "platform/desktop/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/desktop/SurfaceTexture.h"
#include "platform/engine/Console.h"

namespace tw::desktop {

namespace {

constexpr long kKeepFrames = 300;  // about five seconds at 60 frames a second

}  // namespace

const TextureInfo* TextCache::Get(const std::string& line, const std::string& font, int pixelSize,
                                  bool visualOrder) {
    if (line.empty()) return nullptr;
    std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + (visualOrder ? 'v' : 'l') + line;
    auto it = entries.find(key);
    if (it == entries.end())
        it = entries.emplace(std::move(key), Entry{Rasterise(line, font, pixelSize, visualOrder)}).first;
    it->second.lastUsed = frame;
    return it->second.line.texture ? &it->second.line.info : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    std::erase_if(entries, [this](const auto& entry) { return frame - entry.second.lastUsed > kKeepFrames; });
}

SurfaceTexture TextCache::Rasterise(const std::string& line, const std::string& fontName, int pixelSize,
                                    bool visualOrder) {
    TextScript script = TextScript::Detect(line, visualOrder);
    TTF_Font* font = fonts.OpenFor(fontName, pixelSize, script);
    if (!font) return {};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, script.text.c_str(), SDL_Color{255, 255, 255, 255});
    ++rasterised;
    if (!drawn) {
        engine::Console::Warning(std::string("Text can't be drawn: ") + TTF_GetError());
        return {};
    }
    return UploadAndFree(drawn);
}

}  // namespace tw::desktop
