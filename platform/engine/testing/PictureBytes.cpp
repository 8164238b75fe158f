/*
 * Makes picture files in memory: a computed RGB pixel buffer goes to stb_image_write, which hands
 * its output to a callback that collects it in a vector.
 */
#include "platform/engine/testing/PictureBytes.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace tw::testing {
namespace {

constexpr int kChannels = 3;

// Red is x, green is y and blue is their exclusive or, each cut to eight bits, so a column at x =
// 300 has red 44.
std::vector<unsigned char> Gradient(int width, int height) {
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * kChannels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.insert(pixels.end(), {static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                                         static_cast<unsigned char>(x ^ y)});
        }
    }
    return pixels;
}

// The encoder may deliver a file in several pieces, so each is added at the end.
void Append(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

std::vector<unsigned char> EncodePng(int width, int height) {
    std::vector<unsigned char> out;
    // The temporary pixel vector lives until the call returns. Rows are packed, hence a stride of
    // width times three.
    stbi_write_png_to_func(Append, &out, width, height, kChannels, Gradient(width, height).data(),
                           width * kChannels);
    return out;
}

std::vector<unsigned char> EncodeJpeg(int width, int height) {
    std::vector<unsigned char> out;
    // The last argument is the JPEG quality, out of 100.
    stbi_write_jpg_to_func(Append, &out, width, height, kChannels, Gradient(width, height).data(), 90);
    return out;
}

}  // namespace tw::testing
