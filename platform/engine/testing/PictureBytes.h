// Real encoded pictures for tests that need a file to decode: a PNG or a baseline JPEG of the given
// size, filled with a gradient, made by stb_image_write. Any thread; the bytes are the caller's.
#pragma once

#include <vector>

namespace tw::testing {

std::vector<unsigned char> EncodePng(int width, int height);
std::vector<unsigned char> EncodeJpeg(int width, int height);

}  // namespace tw::testing
