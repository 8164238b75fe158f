// The description picture of a mission: an orthographic top view of its stage, drawn from the map
// as the game reads it (LCMapDataInfo) in the stage's own palette, with the map's up (y + 1) at the
// top of the picture as the stage camera sees it. Tiles are shaded lighter and cast longer shadows
// the higher they stand; every object is drawn as a bold, outlined shape and the start carries a
// figure with an arrow for its facing, so a young player reads the stage at a glance. The picture
// carries no text, so one picture serves every language. Stateless; any thread.
#pragma once

#include <filesystem>

#include "platform/base/Result.h"
#include "tools/stagepicture/Canvas.h"
#include "world/LCMapDataInfo.h"

namespace tw::tools {

class StagePicture {
public:
    static constexpr int kWidth = 512;  // pixels; every picture has the same size
    static constexpr int kHeight = 384;

    // Where the map's cells land in the picture: the map's columns and rows, centred, in square
    // cells of one size that fit the picture with a margin (and never grow past a readable size).
    class Layout {
    public:
        static Layout Of(const world::LCMapDataInfo& map, int width = kWidth, int height = kHeight);

        // A point given in cell units: u to the right (x + 1), v upwards (y + 1), the cell running
        // from -0.5 to 0.5 both ways around its centre. The level (z) does not move a cell.
        Point InCell(const world::Position& cell, float u, float v) const;
        float CellSize() const { return cellSize; }  // pixels

    private:
        float cellSize = 1;
        float left = 0;  // pixel x of the left edge of column minX
        float top = 0;   // pixel y of the top edge of row maxY
        int minX = 0;
        int maxY = 0;
    };

    StagePicture() = delete;

    static Canvas Render(const world::LCMapDataInfo& map);
    // Reads a map file with the game's reader and renders it; the reader's refusal (or why the
    // file could not be read) as the failure.
    static tw::Result<Canvas> RenderFile(const std::filesystem::path& mapFile);
};

}  // namespace tw::tools
