// A picture drawn in software: opaque RGB pixels, filled shapes with smooth edges (each pixel is
// covered by a 4x4 grid of samples), and PNG encoding and decoding through stb_image_write and
// stb_image (the decoder the game reads pictures with). Plain value owned by whoever draws; one
// thread at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/base/Result.h"
#include "platform/engine/render/Colour.h"

namespace tw::tools {

using engine::Colour;

// A point of the picture in pixels: x to the right, y downwards, (0, 0) the top-left corner of the
// top-left pixel, so pixel (i, j) has its centre at (i + 0.5, j + 0.5).
struct Point {
    float x = 0;
    float y = 0;
};

// A region to fill: its bounding box and whether a point lies inside.
struct Area {
    float left = 0, top = 0, right = 0, bottom = 0;
    std::function<bool(Point)> contains;

    static Area Rectangle(Point centre, float halfWidth, float halfHeight, float cornerRadius = 0);
    static Area Circle(Point centre, float radius);
    static Area Ring(Point centre, float outerRadius, float innerRadius);
    // Any simple polygon, its corners in order (either winding).
    static Area Polygon(std::vector<Point> corners);
};

class Canvas {
public:
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0;
        friend bool operator==(Pixel, Pixel) = default;
        static Pixel Of(Colour colour);
    };

    Canvas(int width, int height, Colour background);
    // The pixels of a PNG file's bytes, flattened to RGB; Invalid when they are no PNG.
    static tw::Result<Canvas> FromPng(const std::vector<std::uint8_t>& bytes);

    // Blends `colour` at `opacity` (0..1) over every pixel in proportion to the part it covers.
    void Fill(const Area& area, Colour colour, float opacity = 1);
    // Top row `top`, bottom row `bottom`, blended line by line.
    void FillVerticalGradient(Colour top, Colour bottom);

    int Width() const { return width; }
    int Height() const { return height; }
    // Pixel (x, y), which must lie inside the picture.
    Pixel At(int x, int y) const;
    // The pixel under a point; the nearest edge pixel for a point outside.
    Pixel At(Point point) const;

    // Every pixel, row by row from the top, as red, green and blue bytes.
    const std::vector<std::uint8_t>& Rgb() const { return rgb; }
    // The picture as PNG bytes; fails when the encoder does.
    tw::Result<std::vector<std::uint8_t>> EncodePng() const;
    // Same size and same pixels.
    friend bool operator==(const Canvas&, const Canvas&) = default;

private:
    void Put(int x, int y, Pixel pixel);
    void Blend(int x, int y, Colour colour, float amount);

    int width;
    int height;
    std::vector<std::uint8_t> rgb;  // row by row from the top, three bytes a pixel
};

// Writes bytes to a file whole, creating its folder; Io with the path when that fails.
tw::Status WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace tw::tools
