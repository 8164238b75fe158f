#include "platform/desktop/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"

namespace tw::desktop {

namespace {

const std::filesystem::path kNotoCore = "/usr/share/fonts/truetype/noto";
// Every language is drawn in the bold faces, so no language reads lighter than another.
const std::filesystem::path kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr long kCjkSimplifiedFace = 2;  // faces of the collection: JP, KR, SC, TC, HK, ...
constexpr long kCjkTraditionalFace = 3;

struct NamedFont {
    const char* name;
    FontLibrary::FontFile file;
};

// The names the string tables' languages ask for, and the Noto face that stands in for each.
const NamedFont kNamedFonts[] = {
    {"NotoSansTC-Regular", {kNotoCjk, kCjkTraditionalFace}},
    {"NotoSansSC-Regular", {kNotoCjk, kCjkSimplifiedFace}},
    {"NotoSans-Regular", {kNotoCore / "NotoSans-Bold.ttf", 0}},
    {"NotoSansThai-Regular", {kNotoCore / "NotoSansThai-Bold.ttf", 0}},
    {"Rubik-VariableFont_wght", {kNotoCore / "NotoSansArabic-Bold.ttf", 0}},
    {"Nunito-SemiBold", {kNotoCore / "NotoSans-Bold.ttf", 0}},
};

std::string KeyOf(const FontLibrary::FontFile& file) {
    return file.path.string() + "#" + std::to_string(file.faceIndex);
}

}  // namespace

FontLibrary::FontLibrary(engine::ResourceManager& resources) : resources(resources) {
    initialised = TTF_Init() == 0;
    if (!initialised) engine::Console::Error(std::string("Fonts: SDL_ttf does not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts) {
        if (font) TTF_CloseFont(font);
    }
    if (initialised) TTF_Quit();
}

FontLibrary::FontFile FontLibrary::SystemFontFor(TextScript::Family family) {
    switch (family) {
        case TextScript::Family::Arabic:
            return {kNotoCore / "NotoSansArabic-Bold.ttf", 0};
        case TextScript::Family::Thai:
            return {kNotoCore / "NotoSansThai-Bold.ttf", 0};
        case TextScript::Family::Chinese:
            return {kNotoCjk, kCjkTraditionalFace};
        case TextScript::Family::Korean:
            return {kNotoCjk, kCjkSimplifiedFace};
        case TextScript::Family::Latin:
            break;
    }
    return {kNotoCore / "NotoSans-Bold.ttf", 0};
}

FontLibrary::FontFile FontLibrary::Locate(const std::string& resource) {
    // Callers may give the resource path ("Font/NotoSans-Regular") or the bare name.
    std::string name = resource.starts_with("Font/") ? resource.substr(5) : resource;
    // A quiet lookup: shipping no file of a name is the usual case, not a fault.
    std::filesystem::path shipped = resources.Find("Font/" + name, {".ttf", ".otf", ".ttc"});
    if (!shipped.empty()) return {shipped, 0};
    for (const NamedFont& named : kNamedFonts) {
        if (name == named.name) return named.file;
    }
    if (!name.empty() && reportedNames.insert(name).second) {
        engine::Console::Warning("Font '" + name + "' is unknown; texts in it use the default font.");
    }
    return SystemFontFor(TextScript::Family::Latin);
}

TTF_Font* FontLibrary::Open(const std::string& name, int pixelSize, const TextScript& script) {
    if (!initialised) return nullptr;
    TTF_Font* font = OpenFile(Locate(name), pixelSize);
    bool covers =
        font && (script.firstSignificant == 0 || TTF_GlyphIsProvided32(font, script.firstSignificant));
    if (!covers) {
        font = OpenFile(SystemFontFor(script.family), pixelSize);
        covers = font && TTF_GlyphIsProvided32(font, script.firstSignificant);
    }
    // Signs no script face has (the forever loop's "\u221E") are in the CJK collection.
    if (!covers) {
        TTF_Font* signs = OpenFile({kNotoCjk, kCjkSimplifiedFace}, pixelSize);
        if (signs && TTF_GlyphIsProvided32(signs, script.firstSignificant)) font = signs;
    }
    if (!font) font = OpenFile(SystemFontFor(TextScript::Family::Latin), pixelSize);
    return font;
}

TTF_Font* FontLibrary::OpenFor(const std::string& name, int pixelSize, const TextScript& script,
                               FontEmphasis emphasis) {
    TTF_Font* font = Open(name, pixelSize, script);
    if (!font) return nullptr;
    TTF_SetFontScriptName(font, script.scriptTag);
    TTF_SetFontDirection(
        font, script.direction == TextScript::Direction::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    const int fontStyle = (emphasis.bold ? TTF_STYLE_BOLD : 0) | (emphasis.italic ? TTF_STYLE_ITALIC : 0);
    // Setting a style empties the font's glyph cache, so only a change is passed on.
    if (TTF_GetFontStyle(font) != fontStyle) TTF_SetFontStyle(font, fontStyle);
    return font;
}

TTF_Font* FontLibrary::OpenFile(const FontFile& file, int pixelSize) {
    auto key = std::make_pair(KeyOf(file), pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file.path.string().c_str(), pixelSize, file.faceIndex);
    if (!font) engine::Console::Error("Fonts: can't open '" + key.first + "': " + TTF_GetError());
    // A failed open is remembered too, so a missing file is reported once, not every frame.
    fonts.emplace(key, font);
    return font;
}

}  // namespace tw::desktop
