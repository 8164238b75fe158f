#include "platform/desktop/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/desktop/SurfaceTexture.h"
#include "platform/engine/Console.h"

namespace tw::desktop {

namespace {

constexpr long kKeepFrames = 300;  // about five seconds at 60 frames a second

}  // namespace

const RenderedText* TextCache::Get(const std::string& line, const std::string& font, int pixelSize) {
    if (line.empty()) return nullptr;
    std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + line;
    auto it = entries.find(key);
    if (it == entries.end()) it = entries.emplace(std::move(key), Rasterise(line, font, pixelSize)).first;
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second.info : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    std::erase_if(entries, [this](const auto& entry) { return frame - entry.second.lastUsed > kKeepFrames; });
}

TextCache::Entry TextCache::Rasterise(const std::string& line, const std::string& fontName, int pixelSize) {
    TextScript script = TextScript::Detect(line);
    TTF_Font* font = fonts.OpenFor(fontName, pixelSize, script);
    if (!font) return {};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, script.text.c_str(), SDL_Color{255, 255, 255, 255});
    ++rasterised;
    if (!drawn) {
        engine::Console::Warning(std::string("Text can't be drawn: ") + TTF_GetError());
        return {};
    }
    SurfaceTexture uploaded = UploadSurface(drawn);
    SDL_FreeSurface(drawn);
    Entry entry;
    entry.info = {uploaded.texture.Get(), uploaded.width, uploaded.height};
    entry.texture = std::move(uploaded.texture);
    return entry;
}

}  // namespace tw::desktop
