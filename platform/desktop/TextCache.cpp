#include "platform/desktop/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/engine/Console.h"

namespace tw::desktop {

namespace {

constexpr long kKeepFrames = 300;  // about five seconds at 60 frames a second
// Powers of two, so a run's place is exact in texture coordinates.
constexpr int kPageWidth = 2048;
constexpr int kPageHeight = 1024;
constexpr int kMaxPages = 4;
// A repack that would fill the atlas beyond this share would soon be needed again.
constexpr double kRepackFill = 0.8;

// A run's size in the atlas, with its ring of edge pixels.
int Padded(int size) { return size + 2; }

// The run's pixels with a copy of its edge pixels around them.
std::vector<unsigned char> WithEdgeRing(const std::vector<unsigned char>& pixels, int width, int height) {
    const int paddedWidth = Padded(width), paddedHeight = Padded(height);
    std::vector<unsigned char> ringed(static_cast<std::size_t>(paddedWidth) * paddedHeight * 4);
    for (int row = 0; row < paddedHeight; ++row) {
        const int from = std::clamp(row - 1, 0, height - 1);
        for (int column = 0; column < paddedWidth; ++column) {
            const int across = std::clamp(column - 1, 0, width - 1);
            std::memcpy(&ringed[(static_cast<std::size_t>(row) * paddedWidth + column) * 4],
                        &pixels[(static_cast<std::size_t>(from) * width + across) * 4], 4);
        }
    }
    return ringed;
}

bool AllOpaque(const std::vector<unsigned char>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return !rgba.empty();
}

}  // namespace

// One atlas texture, filled in shelves: rows of runs of about one height, laid left to right.
struct TextCache::Page {
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    GlTexture texture;
    TextureInfo info;
    std::vector<Shelf> shelves;
    int nextY = 0;
    int runs = 0;

    Page() : texture(UploadRgbaTexture(nullptr, kPageWidth, kPageHeight)) {
        info = {texture.Get(), kPageWidth, kPageHeight, false};
    }

    void Clear() {
        shelves.clear();
        nextY = 0;
        runs = 0;
    }

    // The top-left corner of a free `width` by `height` place, if there is one.
    std::optional<std::pair<int, int>> Reserve(int width, int height) {
        if (width > kPageWidth || height > kPageHeight) return std::nullopt;
        Shelf* best = nullptr;
        Shelf* roomy = nullptr;  // taller than the run wants, when nothing else is left
        for (Shelf& shelf : shelves) {
            if (shelf.height < height || shelf.used + width > kPageWidth) continue;
            const bool snug = shelf.height <= height + height / 4 + 2;
            Shelf*& pick = snug ? best : roomy;
            if (!pick || shelf.height < pick->height) pick = &shelf;
        }
        if (!best && nextY + height <= kPageHeight) {
            shelves.push_back({nextY, height, 0});
            nextY += height;
            best = &shelves.back();
        }
        if (!best) best = roomy;
        if (!best) return std::nullopt;
        const std::pair<int, int> corner{best->used, best->y};
        best->used += width;
        ++runs;
        return corner;
    }
};

TextCache::TextCache(FontLibrary& fonts) : fonts(fonts) {}

TextCache::~TextCache() = default;

const TextCache::Drawn* TextCache::Get(const std::string& run, const std::string& font, int pixelSize,
                                       TextScript::Direction direction, FontEmphasis emphasis) {
    if (run.empty()) return nullptr;
    // Between frames: nothing recorded yet points into the atlas.
    if (repackDue) Repack();
    const bool rightToLeft = direction == TextScript::Direction::RightToLeft;
    std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + (rightToLeft ? 'r' : 'l') +
                      (emphasis.bold ? 'b' : '-') + (emphasis.italic ? 'i' : '-') + run;
    auto it = entries.find(key);
    if (it == entries.end()) {
        it = entries.emplace(std::move(key), Entry{}).first;
        Rasterise(run, font, pixelSize, direction, emphasis, it->second);
        if (!it->second.pixels.empty()) Place(it->second, true);
    }
    it->second.lastUsed = frame;
    return it->second.drawn.texture ? &it->second.drawn : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    bool pageEmptied = false;
    std::erase_if(entries, [this, &pageEmptied](auto& entry) {
        if (frame - entry.second.lastUsed <= kKeepFrames) return false;
        if (Page* page = entry.second.page; page && --page->runs == 0) pageEmptied = true;
        return true;
    });
    if (!roomWanted && !pageEmptied) return;
    roomWanted = false;
    // A page no run is left on is given back, and room is made among runs no longer drawn, unless
    // the runs still drawn would nearly fill the atlas again.
    double area = 0;
    for (const auto& [key, entry] : entries)
        area += static_cast<double>(Padded(entry.width)) * Padded(entry.height);
    repackDue = area <= kRepackFill * kMaxPages * kPageWidth * kPageHeight;
}

void TextCache::UseAtlas(bool on) {
    if (on == atlas) return;
    atlas = on;
    entries.clear();
    pages.clear();
    repackDue = roomWanted = false;
    ++generation;
}

int TextCache::RunsOnTheirOwn() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
        return static_cast<bool>(entry.second.own.texture);
    }));
}

void TextCache::Rasterise(const std::string& run, const std::string& fontName, int pixelSize,
                          TextScript::Direction direction, FontEmphasis emphasis, Entry& entry) {
    TextScript script = TextScript::Detect(run, direction);
    TTF_Font* font = fonts.OpenFor(fontName, pixelSize, script, emphasis);
    if (!font) return;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, run.c_str(), SDL_Color{255, 255, 255, 255});
    ++rasterised;
    if (!drawn) {
        engine::Console::Warning(std::string("Text can't be drawn: ") + TTF_GetError());
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        engine::Console::Warning(std::string("Text can't be converted: ") + SDL_GetError());
        return;
    }
    if (rgba->w > 0 && rgba->h > 0) {
        SDL_LockSurface(rgba);
        entry.width = rgba->w;
        entry.height = rgba->h;
        const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
        entry.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
        for (int row = 0; row < rgba->h; ++row) {
            std::memcpy(&entry.pixels[rowBytes * static_cast<std::size_t>(row)],
                        static_cast<const unsigned char*>(rgba->pixels) +
                            static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                        rowBytes);
        }
        entry.opaque = AllOpaque(entry.pixels);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
}

void TextCache::Place(Entry& entry, bool mayAddPage) {
    const int width = Padded(entry.width), height = Padded(entry.height);
    if (atlas) {
        std::optional<std::pair<int, int>> corner;
        Page* page = nullptr;
        for (const std::unique_ptr<Page>& candidate : pages) {
            if ((corner = candidate->Reserve(width, height))) {
                page = candidate.get();
                break;
            }
        }
        if (!corner && mayAddPage && static_cast<int>(pages.size()) < kMaxPages) {
            page = pages.emplace_back(std::make_unique<Page>()).get();
            corner = page->Reserve(width, height);
        }
        if (corner) {
            const std::vector<unsigned char> ringed = WithEdgeRing(entry.pixels, entry.width, entry.height);
            glBindTexture(GL_TEXTURE_2D, page->texture.Get());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, corner->first, corner->second, width, height, GL_RGBA,
                            GL_UNSIGNED_BYTE, ringed.data());
            entry.own = {};
            entry.page = page;
            entry.drawn = {&page->info,
                           static_cast<float>(corner->first + 1) / kPageWidth,
                           static_cast<float>(corner->second + 1) / kPageHeight,
                           static_cast<float>(entry.width) / kPageWidth,
                           static_cast<float>(entry.height) / kPageHeight,
                           entry.width,
                           entry.height};
            return;
        }
        // Room may be found among runs no longer drawn, once this frame is recorded.
        if (width <= kPageWidth && height <= kPageHeight) roomWanted = true;
    }
    entry.page = nullptr;
    if (!entry.own.texture) {
        entry.own.texture = UploadRgbaTexture(entry.pixels.data(), entry.width, entry.height);
        entry.own.info = {entry.own.texture.Get(), entry.width, entry.height, entry.opaque};
    }
    entry.drawn = {&entry.own.info, 0, 0, 1, 1, entry.width, entry.height};
}

void TextCache::Repack() {
    repackDue = false;
    ++generation;
    for (const std::unique_ptr<Page>& page : pages) page->Clear();
    std::vector<Entry*> live;
    for (auto& [key, entry] : entries) {
        if (!entry.pixels.empty()) live.push_back(&entry);
    }
    // Tallest first fills the shelves best.
    std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) {
        return a->height != b->height ? a->height > b->height : a->width > b->width;
    });
    for (Entry* entry : live) Place(*entry, true);
    // A run that still finds no room stays on its own until runs are freed.
    roomWanted = false;
    while (!pages.empty() && pages.back()->runs == 0) pages.pop_back();
}

}  // namespace tw::desktop
