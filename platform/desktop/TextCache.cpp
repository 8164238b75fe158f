#include "platform/desktop/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/desktop/SurfaceTexture.h"
#include "platform/engine/Console.h"

namespace tw::desktop {

namespace {

constexpr long kKeepFrames = 300;  // about five seconds at 60 frames a second

}  // namespace

const TextureInfo* TextCache::Get(const std::string& run, const std::string& font, int pixelSize,
                                  TextScript::Direction direction, FontEmphasis emphasis) {
    if (run.empty()) return nullptr;
    const bool rightToLeft = direction == TextScript::Direction::RightToLeft;
    std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + (rightToLeft ? 'r' : 'l') +
                      (emphasis.bold ? 'b' : '-') + (emphasis.italic ? 'i' : '-') + run;
    auto it = entries.find(key);
    if (it == entries.end())
        it = entries.emplace(std::move(key), Entry{Rasterise(run, font, pixelSize, direction, emphasis)})
                 .first;
    it->second.lastUsed = frame;
    return it->second.run.texture ? &it->second.run.info : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    std::erase_if(entries, [this](const auto& entry) { return frame - entry.second.lastUsed > kKeepFrames; });
}

SurfaceTexture TextCache::Rasterise(const std::string& run, const std::string& fontName, int pixelSize,
                                    TextScript::Direction direction, FontEmphasis emphasis) {
    TextScript script = TextScript::Detect(run, direction);
    TTF_Font* font = fonts.OpenFor(fontName, pixelSize, script, emphasis);
    if (!font) return {};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, run.c_str(), SDL_Color{255, 255, 255, 255});
    ++rasterised;
    if (!drawn) {
        engine::Console::Warning(std::string("Text can't be drawn: ") + TTF_GetError());
        return {};
    }
    return UploadAndFree(drawn);
}

}  // namespace tw::desktop
