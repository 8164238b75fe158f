/*
 * Tests the resource manager on small files written to disk, the whole-picture decoder on bytes in
 * memory, and audio sources through a recording backend. The builders below make just enough of a
 * PNG, JPEG or WAV for the header readers, with sizes chosen so the expected numbers can be worked
 * out by hand. The fixture writes them into a shipped folder and restarts the engine, and each
 * test then fetches the manager through Get.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PictureBytes.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {
namespace {

void Write(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// Makes the signature and an IHDR chunk, 33 bytes in all, with no pixel data: enough for
// ReadImageSize but not for DecodeImageSize.
std::vector<unsigned char> Png(std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                        0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t value : {width, height}) {
        // Most significant byte first, as PNG stores numbers: 64 becomes 0, 0, 0, 64.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
    // Bit depth 8, colour type 6 (RGBA), three zero method bytes and a zero checksum, which
    // ReadImageSize does not look at.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// Makes a start marker, one short segment and a baseline frame header, with no tables or scan. The
// first segment makes the reader step from offset 2 to 8 before it finds the size. The frame's
// length of 11 covers itself (2), precision (1), the two sides (4), the component count (1) and
// one component (3).
std::vector<unsigned char> Jpeg(int width, int height) {
    return {0xFF,
            0xD8,
            0xFF,
            0xE0,
            0,
            4,
            'J',
            'F',  // a short APP0 segment to skip
            0xFF,
            0xC0,
            0,
            11,
            8,
            static_cast<unsigned char>(height >> 8),
            static_cast<unsigned char>(height),
            static_cast<unsigned char>(width >> 8),
            static_cast<unsigned char>(width),
            1,
            1,
            0x11,
            0};
}

// Mono 16-bit PCM at 8000 Hz: 16000 bytes a second.
std::vector<unsigned char> Wav(std::uint32_t dataBytes) {
    auto le32 = [](std::vector<unsigned char>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 44 - 8 = 36
    // plus the samples.
    le32(bytes, 36 + dataBytes);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le32(bytes, 16);
    // Format 1 is PCM, followed by one channel, both as 16-bit little-endian values.
    bytes.insert(bytes.end(), {1, 0, 1, 0});
    le32(bytes, 8000);
    le32(bytes, 16000);
    bytes.insert(bytes.end(), {2, 0, 16, 0, 'd', 'a', 't', 'a'});
    le32(bytes, dataBytes);
    // The samples are zeros, so the clip is silence of the right length.
    bytes.resize(bytes.size() + dataBytes);
    return bytes;
}

class ResourcesTest : public testing::EngineFixture {
protected:
    // The folder is set and filled before RestartEngine because a ResourceManager takes the
    // shipped folder in its constructor. The two clips last 8000 / 16000 = 0.5 and 160000 / 16000
    // = 10 seconds.
    ResourcesTest() {
        shippedDir = dataDir / "shipped";
        Write(shippedDir / "Images/Tile.png", Png(64, 32));
        Write(shippedDir / "Images/Photo.jpg", Jpeg(640, 480));
        Write(shippedDir / "Sounds/Click.wav", Wav(8000));
        Write(shippedDir / "Sounds/Music.wav", Wav(160000));
        std::string text = "{\"a\":1}";
        Write(shippedDir / "Maps/first.json", {text.begin(), text.end()});
        // Lies one level above the shipped folder, so the "../secret.txt" test names a file that
        // exists: a placeholder there shows a refusal, not a failed search.
        Write(dataDir / "secret.txt", {'x'});
        RestartEngine();
    }
};

TEST_F(ResourcesTest, FilesAreFoundByNameWithOrWithoutExtensionAndCached) {
    ResourceManager& resources = ResourceManager::Get();
    auto tile = resources.LoadImage("Images/Tile");
    EXPECT_EQ(tile->width, 64);
    EXPECT_EQ(tile->height, 32);
    // Compares pointers: the second load must return the cached object, not an equal copy.
    EXPECT_EQ(tile, resources.LoadImage("Images/Tile"));
    auto photo = resources.LoadImage("Images/Photo.jpg");
    EXPECT_EQ(photo->width, 640);
    EXPECT_EQ(photo->height, 480);
    EXPECT_DOUBLE_EQ(resources.LoadAudio("Sounds/Click")->length, 0.5);
    EXPECT_EQ(resources.LoadText("Maps/first")->text, "{\"a\":1}");

    // A widget takes its picture's own size.
    RectTransform& rect = RectTransform::Create("Tile");
    auto& image = rect.Owner().AddComponent<Image>("Images/Tile");
    image.SetNativeSize();
    EXPECT_EQ(rect.Size(), (Vec2{64, 32}));
}

TEST_F(ResourcesTest, ReleasingUnusedResourcesKeepsThoseStillHeld) {
    ResourceManager& resources = ResourceManager::Get();
    auto held = resources.LoadImage("Images/Tile");
    // A raw pointer adds no reference, so it is held alone that keeps the tile from being
    // released.
    const ImageResource* heldAddress = held.get();
    resources.LoadImage("Images/Photo");
    resources.LoadAudio("Sounds/Click");
    // The photo and the click were loaded without keeping the result, so the cache has their last
    // reference; the tile has two.
    EXPECT_EQ(resources.ReleaseUnused(), 2u);
    EXPECT_EQ(resources.LoadImage("Images/Tile").get(), heldAddress) << "a held picture stays cached";
    EXPECT_EQ(resources.LoadImage("Images/Photo")->width, 640) << "a released one is read again";
    // The photo read again on the line above is unheld once that statement ends, so it is the one
    // released.
    EXPECT_EQ(resources.ReleaseUnused(), 1u);
}

// Each case pairs bytes with the size they must decode to, or 0 for a refusal. The header-only
// cases declare a valid size, so a decoder that trusted the header would fail here. The cut of 12
// bytes removes exactly a PNG's IEND chunk: length, type and checksum of 4 bytes each, with no
// data.
TEST(ImageDecodeTest, OnlyAWholePictureDecodes) {
    const std::vector<unsigned char> png = testing::EncodePng(40, 20);
    const std::vector<unsigned char> jpeg = testing::EncodeJpeg(64, 48);
    const auto cut = [](const std::vector<unsigned char>& bytes, std::size_t keep) {
        return std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(keep));
    };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        int width;  // 0 when it must not decode
        int height;
    } cases[] = {
        {"PNG", png, 40, 20},
        {"JPEG", jpeg, 64, 48},
        {"PNG header only", Png(400, 50), 0, 0},
        {"JPEG header only", Jpeg(640, 480), 0, 0},
        {"PNG cut short", cut(png, png.size() / 2), 0, 0},
        {"PNG cut before its end chunk", cut(png, png.size() - 12), 0, 0},
        {"JPEG cut short", cut(jpeg, jpeg.size() / 2), 0, 0},
        {"PNG wider than the limit", testing::EncodePng(kMaxImageSide + 1, 1), 0, 0},
        {"not a picture", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1, which no case expects, so a decoder that reports success without setting
        // the size is caught.
        int width = -1;
        int height = -1;
        const bool decoded = DecodeImageSize(c.bytes.data(), c.bytes.size(), width, height);
        EXPECT_EQ(decoded, c.width > 0) << c.name;
        if (decoded) {
            EXPECT_EQ(width, c.width) << c.name;
            EXPECT_EQ(height, c.height) << c.name;
        }
    }
}

TEST_F(ResourcesTest, MissingOrEscapingNamesGiveAPlaceholderAndOneWarning) {
    ResourceManager& resources = ResourceManager::Get();
    EXPECT_TRUE(resources.LoadImage("Images/Nope")->IsPlaceholder());
    EXPECT_TRUE(resources.LoadImage("Images/Nope")->IsPlaceholder());
    // Two loads and one warning: the second load finds the placeholder in the cache and never
    // reaches Locate.
    EXPECT_EQ(console.Count(Console::Severity::Warning), 1);
    EXPECT_TRUE(LoggedWarning("no picture named 'Images/Nope'"));
    // Covers a leading "..", an absolute path, and a ".." that first goes down a folder and then
    // climbs out past the root.
    for (const char* name : {"../secret.txt", "/etc/passwd", "Maps/../../secret"}) {
        auto text = resources.LoadText(name);
        EXPECT_TRUE(text->IsPlaceholder()) << name;
        EXPECT_TRUE(text->text.empty());
    }
    EXPECT_TRUE(LoggedWarning("refused the text file name '../secret.txt'"));
    EXPECT_TRUE(resources.LoadFont("Font/Missing")->IsPlaceholder());
}

TEST_F(ResourcesTest, SourcesPlayThroughTheBackendWithTheListenersVolume) {
    AudioSystem& audio = AudioSystem::Get();
    NullAudioBackend* played = audio.Recorder();
    // An assertion, not an expectation, since the lines below dereference the pointer.
    ASSERT_NE(played, nullptr);
    GameObject& speaker = GameObject::Create("Speaker");
    auto& music = speaker.AddComponent<AudioSource>("Sounds/Music", true);
    music.SetVolume(0.5f);
    music.Play();
    auto& steps = speaker.AddComponent<AudioSource>("Sounds/Click");
    steps.Play();
    Frames(1);
    EXPECT_TRUE(steps.IsPlaying());
    Frames(15);  // the half-second click is over, the looping music is not
    EXPECT_FALSE(steps.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    audio.SetListenerVolume(0.5f);
    // The source's 0.5 times the listener's 0.5. The music was played first, so it is entry 0 of
    // the history.
    EXPECT_FLOAT_EQ(played->VoiceVolume(played->History()[0].voice), 0.25f);
    music.PlayOneShot("Sounds/Click", 0.5f);
    // Three factors meet here: the source's 0.5, the one-shot's own 0.5 and the listener's 0.5.
    EXPECT_FLOAT_EQ(played->History().back().volume, 0.125f);

    // A missing clip plays nothing; disabling a source stops it.
    audio.PlayOneShot("Sounds/Missing");
    EXPECT_TRUE(LoggedWarning("no sound named 'Sounds/Missing'"));
    music.SetEnabled(false);
    EXPECT_FALSE(music.IsPlaying());
    // Music, steps and the one-shot, in the order played; the missing clip added no entry.
    EXPECT_EQ(played->PlayedClips(),
              (std::vector<std::string>{"Sounds/Music", "Sounds/Click", "Sounds/Click"}));
    EXPECT_TRUE(played->History()[0].loop);
}

}  // namespace
}  // namespace tw::engine
