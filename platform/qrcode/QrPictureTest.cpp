/*
 * Checks MakeQrPicture from two sides: an outside reader must decode the picture back to its text,
 * and the pixels must lie where the module size and quiet zone put them. ReadBack saves the
 * picture as a grey map for the reader, while DarkAt looks at single pixels. Inputs that must give
 * no picture come last.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/testing/QrReader.h"
#include "platform/qrcode/QrPicture.h"

namespace tw::qrcode {
namespace {

// Reading red alone is enough, since the picture is only black and white.
bool DarkAt(const engine::LivePicture& picture, int x, int y) {
    return picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4] == 0;
}

// What a QR reader makes of the picture, written as a grey map.
std::string ReadBack(const engine::LivePicture& picture) {
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qr_picture_test_" + std::to_string(::getpid()) + ".pgm");
    {
        // The inner block closes the stream, and so flushes it, before the reader opens the file.
        std::ofstream out(file, std::ios::binary);
        out << "P5 " << picture.width << " " << picture.height << " 255\n";
        // Steps over whole RGBA pixels and writes one byte for each, as the P5 format with maximum
        // 255 expects.
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) out.put(static_cast<char>(picture.rgba[i]));
    }
    const std::string text = tw::testing::ReadQRCode(file);
    std::filesystem::remove(file);
    return text;
}

TEST(QrPictureTest, AReaderGetsTheTextBack) {
    if (std::system("command -v zbarimg >/dev/null 2>&1") != 0) GTEST_SKIP() << "no zbarimg";
    for (const std::string& text :
         {std::string("http://127.0.0.1:8765/creative/play?qid=M%2000003"), std::string(300, 'x')}) {
        SCOPED_TRACE(text.substr(0, 40));
        const std::optional<engine::LivePicture> picture = MakeQrPicture(text, 4);
        ASSERT_TRUE(picture);
        EXPECT_EQ(ReadBack(*picture), text);
    }
}

TEST(QrPictureTest, TheCodeSitsInItsQuietZoneWithWholeModules) {
    const std::optional<engine::LivePicture> picture = MakeQrPicture("M00003", 3);
    ASSERT_TRUE(picture);
    // The smallest code is 21 modules, with 4 white ones round it.
    EXPECT_EQ(picture->width, (21 + 8) * 3);
    EXPECT_EQ(picture->height, picture->width);
    EXPECT_EQ(picture->rgba.size(), static_cast<std::size_t>(picture->width * picture->height * 4));
    // At scale 3 the quiet zone is 4 * 3 = 12 pixels wide, so index 11 is its last row or column
    // and the code starts at 12.
    for (int i = 0; i < picture->width; ++i) {
        EXPECT_FALSE(DarkAt(*picture, i, 11)) << "quiet zone, top";
        EXPECT_FALSE(DarkAt(*picture, 11, i)) << "quiet zone, left";
    }
    // The top-left finder's dark corner fills its whole module, opaque.
    for (int y = 12; y < 15; ++y) {
        for (int x = 12; x < 15; ++x) EXPECT_TRUE(DarkAt(*picture, x, y));
    }
    // Offset 3 is alpha: drawing a dark module changes only the colour bytes.
    EXPECT_EQ(picture->rgba[(12 * picture->width + 12) * 4 + 3], 255);
}

TEST(QrPictureTest, RefusesWhatCannotBeACode) {
    EXPECT_FALSE(MakeQrPicture(""));
    EXPECT_FALSE(MakeQrPicture(std::string(3000, 'a'))) << "longer than the largest code holds";
    EXPECT_FALSE(MakeQrPicture("M00003", 0));
    // One above the largest accepted scale, 16.
    EXPECT_FALSE(MakeQrPicture("M00003", 17));
}

}  // namespace
}  // namespace tw::qrcode
