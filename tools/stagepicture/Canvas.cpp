/*
 * Rasterises filled shapes into a packed RGB byte buffer and moves that buffer to and from PNG. An
 * Area pairs a bounding box with a containment test: Fill visits the pixels of the box, asks the
 * test how much of each one is covered, and hands the answer to Put for solid pixels or to Blend
 * for partial ones. At, Put and Blend find a pixel at byte (y * width + x) * 3, so width, height
 * and the buffer's length must stay in step. The zlib wrapper has to stand before the
 * stb_image_write include, which picks it up through a macro.
 */
#include "tools/stagepicture/Canvas.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>

namespace {

// zlib at its best level for the PNG data: a third smaller than the encoder's own deflate, which
// matters for an archive of over a thousand pictures. Allocated with malloc, as the encoder frees it.
unsigned char* Deflate(unsigned char* data, int size, int* outSize, int /*quality*/) {
    // compressBound gives the worst-case size for one compress2 call, so the output cannot run out
    // of room. The variable then serves twice: the room available going in, the compressed length
    // coming out.
    uLongf capacity = compressBound(static_cast<uLong>(size));
    auto* out = static_cast<unsigned char*>(std::malloc(capacity));
    // A null result makes the encoder give up, which EncodePng reports as a Failure.
    if (out == nullptr) return nullptr;
    if (compress2(out, &capacity, data, static_cast<uLong>(size), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outSize = static_cast<int>(capacity);
    return out;
}

}  // namespace

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
// Must be defined before the include, or the header falls back to its own deflate.
#define STBIW_ZLIB_COMPRESS Deflate
#include <stb/stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace tw::tools {

namespace {

// Sixteen samples a pixel, so the coverage along an edge moves in steps of 1/16.
constexpr int kSamplesPerSide = 4;
constexpr int kChannels = 3;

// Clamps before scaling, since a value past 1 would wrap round in a byte. Rounds to the nearest
// step: 0.5 becomes 127.5 and then 128.
std::uint8_t ToByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

// The encoder's output callback; `context` is the vector that EncodePng passes in. Appending keeps
// the result right however many pieces arrive.
void Append(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

// The corner radius is cut to the shorter half side: half sides of 10 and 4 with a radius of 9
// give 4. The test captures its numbers by value, so the Area can outlive this call.
Area Area::Rectangle(Point centre, float halfWidth, float halfHeight, float cornerRadius) {
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(halfWidth, halfHeight));
    return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight,
            [=](Point p) {
                // Distance past the inner rectangle that the corner circles are centred on.
                const float dx = std::max(std::abs(p.x - centre.x) - (halfWidth - radius), 0.0f);
                const float dy = std::max(std::abs(p.y - centre.y) - (halfHeight - radius), 0.0f);
                // With half sides of 10 and a radius of 4, a point 9 right of and 9 below the
                // centre has dx = dy = 3, and 18 > 16 puts it outside; at 8 and 8 the sum is 8,
                // inside.
                return std::abs(p.x - centre.x) <= halfWidth && std::abs(p.y - centre.y) <= halfHeight &&
                       dx * dx + dy * dy <= radius * radius;
            }};
}

Area Area::Circle(Point centre, float radius) { return Ring(centre, radius, 0); }

// Compares squared distances, which saves a square root. An inner radius of 0 makes the second
// condition hold everywhere, which is how Circle gets a full disc.
Area Area::Ring(Point centre, float outerRadius, float innerRadius) {
    return {centre.x - outerRadius, centre.y - outerRadius, centre.x + outerRadius, centre.y + outerRadius,
            [=](Point p) {
                const float d2 = (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
                return d2 <= outerRadius * outerRadius && d2 >= innerRadius * innerRadius;
            }};
}

Area Area::Polygon(std::vector<Point> corners) {
    Area area;
    // Without corners there is no front() to start the box from, so the result is an area that
    // contains nothing.
    if (corners.empty()) return {0, 0, 0, 0, [](Point) { return false; }};
    area.left = area.right = corners.front().x;
    area.top = area.bottom = corners.front().y;
    for (const Point& corner : corners) {
        area.left = std::min(area.left, corner.x);
        area.right = std::max(area.right, corner.x);
        area.top = std::min(area.top, corner.y);
        area.bottom = std::max(area.bottom, corner.y);
    }
    // The corners are moved into the test, so the loop over them for the box has to come first.
    area.contains = [corners = std::move(corners)](Point p) {
        // Even-odd rule: count the edges that a ray to the right crosses.
        bool inside = false;
        // j trails i by one and starts at the last corner, which brings in the closing edge.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            // The two strict comparisons count a corner shared by two edges once and skip level
            // edges, so b.y - a.y is not zero in the division. For a square from (0, 0) to (10,
            // 10) and p = (4, 5), the edge at x = 10 flips the result and the one at x = 0 does
            // not: inside.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    };
    return area;
}

Canvas::Pixel Canvas::Pixel::Of(Colour colour) {
    return {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b)};
}

// Sizes below 1 become 1, so that width - 1 and height - 1 remain valid upper limits for the
// clamps in Fill and At.
Canvas::Canvas(int widthPixels, int heightPixels, Colour background)
    : width(std::max(widthPixels, 1)), height(std::max(heightPixels, 1)) {
    const Pixel fill = Pixel::Of(background);
    rgb.reserve(static_cast<std::size_t>(width) * height * kChannels);
    for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {fill.r, fill.g, fill.b});
}

tw::Result<Canvas> Canvas::FromPng(const std::vector<std::uint8_t>& bytes) {
    // The decoder takes the length as an int; a larger size would be narrowed to a wrong one.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return tw::Status::Invalid("the picture is too large to read");
    }
    int pixelsWide = 0, pixelsHigh = 0, channels = 0;
    // Asking for kChannels makes the decoder deliver three bytes a pixel whatever the file holds;
    // `channels` merely receives the file's own count. The deleter frees the pixels on both ways
    // out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &pixelsWide, &pixelsHigh,
                              &channels, kChannels),
        stbi_image_free);
    if (!pixels) return tw::Status::Invalid(std::string("not a PNG picture: ") + stbi_failure_reason());
    // Built first to give the buffer its size; the copy then overwrites every byte of the fill.
    Canvas picture(pixelsWide, pixelsHigh, Colour{});
    std::copy(pixels.get(), pixels.get() + picture.rgb.size(), picture.rgb.begin());
    return picture;
}

void Canvas::Fill(const Area& area, Colour colour, float opacity) {
    if (!area.contains) return;
    // Clamped as floats first, so that a shape far off the picture cannot overflow an int.
    const auto column = [&](float x) { return static_cast<int>(std::clamp(x, 0.0f, width - 1.0f)); };
    const auto row = [&](float y) { return static_cast<int>(std::clamp(y, 0.0f, height - 1.0f)); };
    // Written as a negated condition so that a NaN bound, for which each comparison is false, also
    // returns here before anything is converted to int.
    if (!(area.right >= 0 && area.bottom >= 0 && area.left <= width && area.top <= height)) return;
    // Both ends are inclusive. On a wide enough picture, a box from 10.3 to 12.2 gives the pixels
    // 10 to 13.
    const int x0 = column(std::floor(area.left)), x1 = column(std::ceil(area.right));
    const int y0 = row(std::floor(area.top)), y1 = row(std::ceil(area.bottom));
    constexpr float step = 1.0f / kSamplesPerSide;
    constexpr int kAllSamples = kSamplesPerSide * kSamplesPerSide;
    // Pixel corners, probed once for the whole box: a pixel whose four corners and centre agree
    // lies wholly inside or outside (every part of a drawn shape is wider than half a pixel), so
    // only the pixels along an edge are sampled in full.
    const Pixel solid = Pixel::Of(colour);
    // A row of n pixels has n + 1 corners, hence + 2 on an inclusive range: pixels 10 to 13 need 5
    // corner columns.
    const int columns = x1 - x0 + 2;
    std::vector<char> corner(static_cast<std::size_t>(columns) * (y1 - y0 + 2));
    for (int y = y0; y <= y1 + 1; ++y) {
        for (int x = x0; x <= x1 + 1; ++x) {
            corner[static_cast<std::size_t>(y - y0) * columns + (x - x0)] =
                area.contains({static_cast<float>(x), static_cast<float>(y)});
        }
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const std::size_t at = static_cast<std::size_t>(y - y0) * columns + (x - x0);
            const char first = corner[at];
            if (corner[at + 1] == first && corner[at + columns] == first &&
                corner[at + columns + 1] == first &&
                area.contains({x + 0.5f, y + 0.5f}) == static_cast<bool>(first)) {
                // At full opacity the old pixel does not matter, so it is overwritten without
                // being read.
                if (first && opacity >= 1) {
                    Put(x, y, solid);
                } else if (first) {
                    Blend(x, y, colour, opacity);
                }
                continue;
            }
            int covered = 0;
            for (int sy = 0; sy < kSamplesPerSide; ++sy) {
                for (int sx = 0; sx < kSamplesPerSide; ++sx) {
                    // The samples sit at the centres of a 4x4 grid, at offsets 0.125, 0.375, 0.625
                    // and 0.875.
                    covered += area.contains({x + (sx + 0.5f) * step, y + (sy + 0.5f) * step});
                }
            }
            if (covered > 0) {
                // Coverage scales the opacity: 6 of 16 samples at opacity 0.5 blend with 0.1875.
                Blend(x, y, colour, opacity * static_cast<float>(covered) / kAllSamples);
            }
        }
    }
}

void Canvas::FillVerticalGradient(Colour top, Colour bottom) {
    for (int y = 0; y < height; ++y) {
        // Runs from 0 on the first row to 1 on the last; a picture one row high takes the top
        // colour instead of dividing by zero.
        const float t = height > 1 ? static_cast<float>(y) / (height - 1) : 0;
        const Colour row{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                         top.b + (bottom.b - top.b) * t, 1};
        const Pixel pixel = Pixel::Of(row);
        for (int x = 0; x < width; ++x) Put(x, y, pixel);
    }
}

// Does no bounds check. The cast makes the whole product a size_t, so it cannot overflow an int.
Canvas::Pixel Canvas::At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * kChannels;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

// Rounds down because pixel i spans i to i + 1: (3.7, 2.2) lies in pixel (3, 2). A point on the
// right border, x = width, is clamped to the last column.
Canvas::Pixel Canvas::At(Point point) const {
    return At(std::clamp(static_cast<int>(std::floor(point.x)), 0, width - 1),
              std::clamp(static_cast<int>(std::floor(point.y)), 0, height - 1));
}

void Canvas::Put(int x, int y, Pixel pixel) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * kChannels;
    rgb[at] = pixel.r;
    rgb[at + 1] = pixel.g;
    rgb[at + 2] = pixel.b;
}

// Moves each channel the fraction `amount` of the way to the colour and ignores the colour's
// alpha. A byte of 100 blended with 1.0 at 0.25 gives 138.75, stored as 139.
void Canvas::Blend(int x, int y, Colour colour, float amount) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * kChannels;
    const float source[kChannels] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < kChannels; ++c) {
        const float below = rgb[at + c] / 255.0f;
        rgb[at + c] = ToByte(below + (source[c] - below) * amount);
    }
}

tw::Result<std::vector<std::uint8_t>> Canvas::EncodePng() const {
    std::vector<std::uint8_t> bytes;
    // The last argument is the row stride in bytes; the rows follow each other without padding.
    if (stbi_write_png_to_func(Append, &bytes, width, height, kChannels, rgb.data(), width * kChannels) ==
        0) {
        return tw::Status::Failure("the PNG encoder refused a " + std::to_string(width) + "x" +
                                   std::to_string(height) + " picture");
    }
    return bytes;
}

tw::Status WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // A bare file name has no parent, and creating an empty path would be reported as an error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) return tw::Status::Io("cannot make the folder of " + file.string() + ": " + error.message());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check below also sees a late write error. A
    // failed open shows up there too, as writing to a failed stream does nothing.
    out.close();
    if (!out) return tw::Status::Io("cannot write " + file.string());
    return tw::Status::Success();
}

}  // namespace tw::tools
