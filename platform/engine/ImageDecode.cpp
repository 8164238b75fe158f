// Whole-picture decoding for PNG and JPEG through stb_image (Debian's libstb-dev), compiled here
// with only those two decoders and its functions kept private to this file, so it never clashes
// with a copy another library carries.
#include <limits>
#include <memory>

#include "platform/engine/Resources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS tw::engine::kMaxImageSide
#include <stb/stb_image.h>

namespace tw::engine {

bool DecodeImageSize(const unsigned char* bytes, std::size_t size, int& width, int& height) {
    int declaredWidth = 0;
    int declaredHeight = 0;
    if (!ReadImageSize(bytes, size, declaredWidth, declaredHeight)) return false;
    if (declaredWidth > kMaxImageSide || declaredHeight > kMaxImageSide) return false;
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    int decodedWidth = 0;
    int decodedHeight = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, static_cast<int>(size), &decodedWidth, &decodedHeight, &channels, 0),
        stbi_image_free);
    if (!pixels || decodedWidth != declaredWidth || decodedHeight != declaredHeight) return false;
    width = decodedWidth;
    height = decodedHeight;
    return true;
}

}  // namespace tw::engine
