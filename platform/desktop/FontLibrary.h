// The game's fonts by name ("Nunito-SemiBold", "NotoSansTC-Regular", ...), opened through SDL2_ttf
// at each pixel size asked for. A font file shipped as the resource "Font/<name>" (.ttf, .otf, .ttc)
// wins; otherwise the name maps to the Noto face of Debian's font packages that covers the same
// script. Owned by the desktop host; main thread only; SDL_ttf stays initialised while it lives.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/desktop/TextScript.h"

typedef struct _TTF_Font TTF_Font;

namespace tw::engine {
class ResourceManager;
}

namespace tw::desktop {

// Rich-text emphasis; the faces have no bold or italic of their own, so SDL_ttf draws them.
struct FontEmphasis {
    bool bold = false;
    bool italic = false;
};

class FontLibrary {
public:
    struct FontFile {
        std::filesystem::path path;
        long faceIndex = 0;  // the face within a collection (.ttc)
    };

    // `resources` (the engine's) outlives the library.
    explicit FontLibrary(engine::ResourceManager& resources);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // The font for `name` at `pixelSize`, or, when it has no glyph for `script.firstSignificant`,
    // the system face for the script's family. Null only when no font file at all can be opened.
    TTF_Font* Open(const std::string& name, int pixelSize, const TextScript& script);
    // Open, then set the font up to shape `script` (its script tag and direction) with `emphasis`,
    // as the next measure or render of that text needs.
    TTF_Font* OpenFor(const std::string& name, int pixelSize, const TextScript& script,
                      FontEmphasis emphasis = {});

    // Where a name's glyphs come from: a shipped file, else the system mapping, else the default face.
    FontFile Locate(const std::string& resource);
    static FontFile SystemFontFor(TextScript::Family family);

private:
    TTF_Font* OpenFile(const FontFile& file, int pixelSize);

    engine::ResourceManager& resources;                      // the engine's, outlives this
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;  // (path#face, size) -> owned font
    std::set<std::string> reportedNames;                     // unknown names, warned once
    bool initialised = false;
};

}  // namespace tw::desktop
