#include "platform/desktop/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/desktop/SurfaceTexture.h"
#include "platform/engine/Console.h"

namespace tw::desktop {

namespace {

constexpr long kKeepFrames = 300;  // about five seconds at 60 frames a second

std::string KeyOf(const std::string& text, const TextStyle& style) {
    return style.font + '\x1f' + std::to_string(style.pixelSize) + '\x1f' + std::to_string(style.wrapWidth) +
           '\x1f' + std::to_string(static_cast<int>(style.alignment)) + '\x1f' + text;
}

int WrappedAlignOf(TextStyle::Alignment alignment) {
    switch (alignment) {
        case TextStyle::Alignment::Centre:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextStyle::Alignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextStyle::Alignment::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

const RenderedText* TextCache::Get(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    std::string key = KeyOf(text, style);
    auto it = entries.find(key);
    if (it == entries.end()) it = entries.emplace(std::move(key), Rasterise(text, style)).first;
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second.info : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    std::erase_if(entries, [this](const auto& entry) { return frame - entry.second.lastUsed > kKeepFrames; });
}

TextCache::Entry TextCache::Rasterise(const std::string& text, const TextStyle& style) {
    TextScript script = TextScript::Detect(text);
    TTF_Font* font = fonts.Open(style.font, style.pixelSize, script);
    if (!font) return {};
    TTF_SetFontScriptName(font, script.scriptTag);
    TTF_SetFontDirection(
        font, script.direction == TextScript::Direction::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontWrappedAlign(font, WrappedAlignOf(style.alignment));
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended_Wrapped(font, script.text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(style.wrapWidth, 0)));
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
