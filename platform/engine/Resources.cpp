/*
 * Turns a resource name into a cached, shared object along one path for the four kinds. A Load
 * method looks in its map; on a miss it builds the object, has Locate check the name and search
 * the roots, fills in what the file gives and stores the result. A failed lookup is stored too,
 * with an empty path, so its warning is not repeated while the entry stays. The maps are keyed by
 * the name as asked for, so "Images/Tile" and "Images/Tile.png" become two entries for one file.
 */
#include "platform/engine/Resources.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/engine/Console.h"

namespace tw::engine {

namespace {

// The order is a precedence: Find tries the extensions from left to right, so Tile.png wins over
// Tile.jpg in the same root.
constexpr std::initializer_list<const char*> kImageExtensions = {".png", ".jpg", ".jpeg"};
constexpr std::initializer_list<const char*> kFontExtensions = {".ttf", ".otf", ".ttc"};
constexpr std::initializer_list<const char*> kAudioExtensions = {".wav", ".ogg", ".mp3"};
constexpr std::initializer_list<const char*> kTextExtensions = {".txt", ".json", ".xml", ".csv", ".bytes"};

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}
std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return bytes[0] | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}

// Reads at most count bytes. The buffer is cut to what was really read, so a short file gives
// fewer bytes and one that cannot be opened gives none; callers must check the size.
std::vector<unsigned char> ReadPrefix(const std::filesystem::path& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void ReadImageFileSize(const std::filesystem::path& path, int& width, int& height) {
    // A JPEG may carry long metadata segments before its frame header; one that starts beyond
    // these 64 KiB leaves the size at 0 by 0.
    std::vector<unsigned char> bytes = ReadPrefix(path, 64 * 1024);
    if (!ReadImageSize(bytes.data(), bytes.size(), width, height)) width = height = 0;
}

// Seconds of a PCM WAV: the data chunk's size over the format's byte rate.
double ReadWavLength(const std::filesystem::path& path) {
    std::vector<unsigned char> bytes = ReadPrefix(path, 4096);
    // Ogg and MP3 files stop here, so their length stays 0, meaning unknown.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return 0;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
        std::uint32_t size = LittleEndian32(&bytes[at + 4]);
        // The byte rate lies 8 bytes into the chunk's body, after the format, channel count and
        // sample rate, and the body starts 8 bytes after the chunk: 8 + 8 = 16.
        if (id == "fmt " && at + 20 <= bytes.size()) byteRate = LittleEndian32(&bytes[at + 16]);
        // Needs just the data chunk's header within the prefix, as the length comes from the
        // declared size: 8000 bytes at 16000 a second give 0.5. A data chunk before any format
        // chunk gives 0.
        if (id == "data") return byteRate > 0 ? static_cast<double>(size) / byteRate : 0;
        // Chunks are padded to an even length, and the declared size leaves the padding out: a
        // 5-byte body moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return 0;
}

// Relative names only, and none that climb out of the root.
bool IsSafeName(std::string_view name) {
    std::filesystem::path path{std::string(name)};
    // A Windows name such as "C:x" is relative and yet has a root name, so is_absolute alone would
    // let it through.
    if (name.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    // Where the backslash is no separator, "..\x" is a single part that the loop above does not
    // catch, so a backslash anywhere refuses the name.
    return name.find('\\') == std::string_view::npos;
}

}  // namespace

bool ReadImageSize(const unsigned char* bytes, std::size_t size, int& width, int& height) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr unsigned char kHeader[4] = {'I', 'H', 'D', 'R'};
    // A PNG has its 8-byte signature, then the IHDR chunk's length and type, so width and height
    // sit at 16 and 20 and 24 bytes are enough.
    if (size >= 24 && std::equal(std::begin(kPng), std::end(kPng), bytes) &&
        std::equal(std::begin(kHeader), std::end(kHeader), bytes + 12)) {
        width = static_cast<int>(BigEndian32(bytes + 16));
        height = static_cast<int>(BigEndian32(bytes + 20));
        // A declared side above the int range turns negative in the cast and is refused here
        // together with zero.
        return width > 0 && height > 0;
    }
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    std::size_t at = 2;
    // Walks the JPEG segments after the two-byte start marker. The bound keeps the reads up to at
    // + 8 inside the buffer.
    while (at + 9 < size && bytes[at] == 0xFF) {
        unsigned char marker = bytes[at + 1];
        std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        // C4, C8 and CC lie in the start-of-frame range but mark other segments, whose bytes would
        // be misread as a size.
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Height comes before width, after the marker, the length and one byte of sample
            // precision.
            height = (bytes[at + 5] << 8) | bytes[at + 6];
            width = (bytes[at + 7] << 8) | bytes[at + 8];
            return width > 0 && height > 0;
        }
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 4 leads on to 8.
        at += 2 + length;
    }
    return false;
}

ResourceManager::ResourceManager(Engine& engine) {
    if (!engine.GetFolders().shipped.empty()) roots.push_back(engine.GetFolders().shipped);
}

void ResourceManager::AddRoot(std::filesystem::path root) { roots.push_back(std::move(root)); }

void ResourceManager::SetLivePicture(const std::string& name, std::shared_ptr<const LivePicture> picture) {
    if (picture) {
        livePictures[name] = std::move(picture);
    } else {
        livePictures.erase(name);
    }
}

// The map's transparent comparison lets a string_view be looked up without building a string.
std::shared_ptr<const LivePicture> ResourceManager::FindLivePicture(std::string_view name) const {
    const auto it = livePictures.find(name);
    return it == livePictures.end() ? nullptr : it->second;
}

// Objects already handed out live on with their holders, but a later load makes a new object, so
// pointers from before and after differ. Live pictures and the release count are left alone.
void ResourceManager::Clear() {
    images.clear();
    fonts.clear();
    sounds.clear();
    texts.clear();
}

std::size_t ResourceManager::ReleaseUnused() {
    // Counted even when nothing is dropped, so a change in Releases means a pass ran, not that a
    // picture went.
    ++releases;
    // The cache's own reference is the last one left of a resource nobody holds.
    const auto release = [](auto& cache) {
        return static_cast<std::size_t>(
            std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; }));
    };
    return release(images) + release(fonts) + release(sounds) + release(texts);
}

// Tries the exact name and then each extension in one root before going to the next, so an earlier
// root wins even if a later one has the exact name. File system errors count as not found.
std::filesystem::path ResourceManager::Find(std::string_view name,
                                            std::initializer_list<const char*> extensions) const {
    if (!IsSafeName(name)) return {};
    std::error_code error;
    for (const auto& root : roots) {
        std::filesystem::path exact = root / std::string(name);
        if (std::filesystem::is_regular_file(exact, error)) return exact;
        for (const char* extension : extensions) {
            std::filesystem::path candidate = root / (std::string(name) + extension);
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        }
    }
    return {};
}

std::filesystem::path ResourceManager::Locate(std::string_view kind, std::string_view name,
                                              std::initializer_list<const char*> extensions) {
    // Find refuses such names as well, but silently; the check here gives them their own warning.
    if (!IsSafeName(name)) {
        Console::Warning("Resources: refused the " + std::string(kind) + " name '" + std::string(name) +
                         "'; names are relative to the shipped folder and may not contain '..'.");
        return {};
    }
    std::filesystem::path found = Find(name, extensions);
    if (found.empty()) {
        Console::Warning("Resources: no " + std::string(kind) + " named '" + std::string(name) +
                         "' in the shipped folder; using a placeholder.");
    }
    return found;
}

std::shared_ptr<const ImageResource> ResourceManager::LoadImage(std::string_view name) {
    if (auto it = images.find(name); it != images.end()) return it->second;
    auto image = std::make_shared<ImageResource>();
    image->name = std::string(name);
    image->path = Locate("picture", name, kImageExtensions);
    if (!image->path.empty()) ReadImageFileSize(image->path, image->width, image->height);
    return images.emplace(std::string(name), image).first->second;
}

std::shared_ptr<const FontResource> ResourceManager::LoadFont(std::string_view name) {
    if (auto it = fonts.find(name); it != fonts.end()) return it->second;
    auto font = std::make_shared<FontResource>();
    font->name = std::string(name);
    font->path = Locate("font", name, kFontExtensions);
    return fonts.emplace(std::string(name), font).first->second;
}

std::shared_ptr<const AudioResource> ResourceManager::LoadAudio(std::string_view name) {
    if (auto it = sounds.find(name); it != sounds.end()) return it->second;
    auto sound = std::make_shared<AudioResource>();
    sound->name = std::string(name);
    sound->path = Locate("sound", name, kAudioExtensions);
    if (!sound->path.empty()) sound->length = ReadWavLength(sound->path);
    return sounds.emplace(std::string(name), sound).first->second;
}

std::shared_ptr<const TextResource> ResourceManager::LoadText(std::string_view name) {
    if (auto it = texts.find(name); it != texts.end()) return it->second;
    auto text = std::make_shared<TextResource>();
    text->name = std::string(name);
    text->path = Locate("text file", name, kTextExtensions);
    // An empty file keeps its path, so it is not a placeholder although its text is empty too.
    if (!text->path.empty()) {
        std::ifstream in(text->path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        if (in.bad()) {
            Console::Warning("Resources: could not read '" + text->path.string() + "'; using an empty text.");
            text->path.clear();
        } else {
            text->text = content.str();
        }
    }
    return texts.emplace(std::string(name), text).first->second;
}

}  // namespace tw::engine
