// Shipped files by resource name: pictures, fonts, sounds and text files, looked up under the
// resource roots (the shipped folder, then any root a layer adds) as the name itself or the name
// with one of the kind's extensions ("Images/Tile" finds "Images/Tile.png"). Each name is read once
// and cached. A missing file is a logged warning (once per name) and a placeholder, never a crash;
// names that would leave a root ("../x", absolute paths) are refused the same way. Headless runs
// only record a picture's path and declared size; decoding is the window's. One per engine
// (Engine::Extension); main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"

namespace tw::engine {

struct ImageResource {
    std::string name;
    std::filesystem::path path;  // empty for a placeholder
    int width = 0;               // pixels, from the file's header; 0 when unknown
    int height = 0;
    bool IsPlaceholder() const { return path.empty(); }
};

// The size a PNG (IHDR chunk) or JPEG (first start-of-frame marker) declares in its first bytes;
// false for anything else. Pixels are decoded by the window when the picture is drawn.
bool ReadImageSize(const unsigned char* bytes, std::size_t size, int& width, int& height);

// Longest side of a picture that DecodeImageSize accepts: a texture every OpenGL 3.3 desktop GPU
// takes, far past any picture the game ships or downloads, and a bound (256 MiB at 4 bytes a pixel)
// on what a hostile file can make a decode allocate.
inline constexpr int kMaxImageSide = 8192;

// The size of a PNG or JPEG picture that decodes whole, for code that must know before any window
// draws it; false for anything else, a picture cut short or damaged included. Costs a full decode.
bool DecodeImageSize(const unsigned char* bytes, std::size_t size, int& width, int& height);

// A picture made while the game runs (a video's current frame): RGBA pixels, top row first, and a
// version its maker raises with every new frame, so a window uploads each frame once.
struct LivePicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // width * height * 4 bytes
    std::uint64_t version = 0;
};

struct FontResource {
    std::string name;
    std::filesystem::path path;  // empty for a placeholder: the window picks a system face
    bool IsPlaceholder() const { return path.empty(); }
};

struct AudioResource {
    std::string name;
    std::filesystem::path path;  // empty for a placeholder, which plays as silence
    double length = 0;           // seconds, from a WAV header; 0 when unknown
    bool IsPlaceholder() const { return path.empty(); }
};

struct TextResource {
    std::string name;
    std::filesystem::path path;  // empty for a placeholder, whose text is empty
    std::string text;
    bool IsPlaceholder() const { return path.empty(); }
};

class ResourceManager final : public EngineExtension {
public:
    explicit ResourceManager(Engine& engine);
    static ResourceManager& Get(Engine& engine = Engine::Current()) {
        return engine.Extension<ResourceManager>();
    }

    // Searched after the shipped folder, in the order added (downloaded content, say).
    void AddRoot(std::filesystem::path root);
    const std::vector<std::filesystem::path>& Roots() const { return roots; }

    std::shared_ptr<const ImageResource> LoadImage(std::string_view name);
    std::shared_ptr<const FontResource> LoadFont(std::string_view name);
    std::shared_ptr<const AudioResource> LoadAudio(std::string_view name);
    std::shared_ptr<const TextResource> LoadText(std::string_view name);
    // A quiet lookup: the file for a name with one of the extensions, or empty.
    std::filesystem::path Find(std::string_view name, std::initializer_list<const char*> extensions) const;
    // A live picture drawn under `name` in place of any file of that name; none removes it.
    void SetLivePicture(const std::string& name, std::shared_ptr<const LivePicture> picture);
    // None when no live picture has that name.
    std::shared_ptr<const LivePicture> FindLivePicture(std::string_view name) const;
    // Forgets the cache, so files changed on disk are read again.
    void Clear();
    // Forgets the cached resources that nobody holds any more (a later load reads them again);
    // those still in use stay. The number forgotten.
    std::size_t ReleaseUnused();
    // How often ReleaseUnused ran: a window's textures follow the release of the pictures.
    std::uint64_t Releases() const { return releases; }

private:
    std::filesystem::path Locate(std::string_view kind, std::string_view name,
                                 std::initializer_list<const char*> extensions);

    std::vector<std::filesystem::path> roots;
    std::map<std::string, std::shared_ptr<const ImageResource>, std::less<>> images;
    std::map<std::string, std::shared_ptr<const FontResource>, std::less<>> fonts;
    std::map<std::string, std::shared_ptr<const AudioResource>, std::less<>> sounds;
    std::map<std::string, std::shared_ptr<const TextResource>, std::less<>> texts;
    std::map<std::string, std::shared_ptr<const LivePicture>, std::less<>> livePictures;
    std::uint64_t releases = 0;
};

}  // namespace tw::engine
