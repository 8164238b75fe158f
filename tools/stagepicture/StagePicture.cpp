/*
 * Draws a stage map as a top view on a Canvas. Layout::Of fits the occupied cells into the
 * picture, and InCell turns a cell and an offset within it into a pixel position. LevelsOf sorts
 * the map's content by height, storing objects as drawing calls, and Render replays the levels
 * from the lowest up through a Painter. Nothing records depth: what is drawn later covers what was
 * drawn before, so the order of levels, shadows, tiles, objects and the shapes within an object
 * decides what is seen.
 */
#include "tools/stagepicture/StagePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>
#include <vector>

#include "world/stage/StagePalette.h"

namespace tw::tools {

namespace {

using world::LCMapDataInfo;
using world::Position;
using Direction = world::GameMapGeneralInfo::Direction;
using TileTypeV2 = world::GameMapGeneralInfo::TileTypeV2;
using CollectableType = world::GameMapGeneralInfo::CollectableType;
namespace Palette = world::StagePalette;

constexpr float kMargin = 28;       // pixels between the stage and the picture's edge
constexpr float kLargestCell = 88;  // pixels; small stages stay tile-sized instead of filling the picture
// Leaves 0.06 of a cell between neighbouring rims, about 5 pixels at the largest cell size.
constexpr float kTileHalf = 0.47f;  // cell units: the tile's rim, leaving a thin gap between tiles
constexpr float kTopHalf = 0.39f;   // its lighter top face
// The share of black in an outline: a channel of 0.8 becomes 0.36.
constexpr float kOutlineShade = 0.55f;

const Colour kBlack{0, 0, 0, 1};
const Colour kWhite{1, 1, 1, 1};

// Gives `from` at t = 0 and `to` at t = 1. The alpha is fixed at 1; transparency is passed to Fill
// as an opacity instead.
Colour Mix(Colour from, Colour to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1};
}

// The darker edge drawn around an object so that it stands out on any tile.
Colour Outline(Colour colour) { return Mix(colour, kBlack, kOutlineShade); }

// Higher tiles are lighter, as if nearer the light; the ground level keeps the stage's own colour.
// Each level up adds less, so that every level still differs from the next one.
float HeightLight(int level) { return 0.7f * (1 - std::pow(0.75f, static_cast<float>(std::max(level, 0)))); }

// The cells a map occupies, whatever stands on them.
std::vector<Position> OccupiedCells(const LCMapDataInfo& map) {
    // A cell can appear more than once, for example as a tile and again for the crystal on it.
    // That does no harm, as the callers take just the smallest and largest coordinates. Objects
    // without a tile count as well, so they stay within the picture.
    std::vector<Position> cells;
    for (const auto& [cell, type] : map.GetTileDict()) cells.push_back(cell);
    for (const auto& [cell, type] : map.GetCollectablePosTypeDict()) cells.push_back(cell);
    for (const auto& start : map.GetPlayerStartPosList()) cells.push_back(start.position);
    std::copy(map.GetSwitchesPosList().begin(), map.GetSwitchesPosList().end(), std::back_inserter(cells));
    std::copy(map.GetDoorsPosList().begin(), map.GetDoorsPosList().end(), std::back_inserter(cells));
    return cells;
}

// Draws one stage in cell units: every shape is given around a cell's centre (u right, v up).
class Painter {
public:
    Painter(Canvas& target, const StagePicture::Layout& cells) : canvas(target), layout(cells) {}

    // The gradient overwrites the entire canvas, so this has to be painted before anything else.
    void Background(const LCMapDataInfo& map) {
        canvas.FillVerticalGradient(Palette::SkyOneHorizon, Palette::SkyOneZenith);
        // The lake the tiles stand over: a rounded pool just larger than the stage.
        const std::vector<Position> cells = OccupiedCells(map);
        // A map without cells has no extent to put a lake around and shows the sky alone.
        if (cells.empty()) return;
        Point low = layout.InCell(cells.front(), 0, 0), high = low;
        for (const Position& cell : cells) {
            const Point at = layout.InCell(cell, 0, 0);
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        // Measured from the outermost cell centres, so the pool goes 0.4 of a cell past the cells'
        // edges. It is the corner radius too, which turns the pool of a single cell into a circle.
        const float reach = layout.CellSize() * 0.9f;
        canvas.Fill(Area::Rectangle({(low.x + high.x) / 2, (low.y + high.y) / 2},
                                    (high.x - low.x) / 2 + reach, (high.y - low.y) / 2 + reach, reach),
                    Palette::BaseOneWater, 0.35f);
    }

    // Longer shadows for higher tiles, cast down and to the right over whatever lies lower.
    void Shadow(const Position& cell) {
        // From 0.05 of a cell at level 0 to 0.23 at level 6, or 4.4 to about 20 pixels at the
        // largest cell size. Levels outside that range use the nearest end, so a shadow stays
        // within reach of its tile.
        const float offset =
            layout.CellSize() * (0.05f + 0.03f * static_cast<float>(std::clamp(cell.z, 0, 6)));
        Point centre = layout.InCell(cell, 0, 0);
        // Adding to y moves down, as pixel rows count downwards.
        centre = {centre.x + offset, centre.y + offset};
        const float half = Units(kTileHalf);
        canvas.Fill(Area::Rectangle(centre, half, half, Units(0.1f)), kBlack, 0.3f);
    }

    void Tile(const Position& cell) {
        // Level 0 and anything below gives 0, level 1 gives 0.175 and level 2 about 0.31; the
        // value stays under 0.7.
        const float light = HeightLight(cell.z);
        // The rim takes 70% of the lightening, so it remains distinct from the top face on high
        // tiles. The top face is drawn second and leaves the rim showing around it.
        Square(cell, 0, 0, kTileHalf, 0.1f, Mix(Palette::TileBody, kWhite, light * 0.7f));
        Square(cell, 0, 0, kTopHalf, 0.07f, Mix(Palette::TileTop, kWhite, light));
    }

    // A cracked tile in the breaking tile's colour: it holds one step and then falls away.
    void BrokenTile(const Position& cell) {
        const float light = HeightLight(cell.z);
        Square(cell, 0, 0, kTileHalf, 0.1f, Mix(Outline(Palette::BrokenTile), kWhite, light * 0.7f));
        Square(cell, 0, 0, kTopHalf, 0.07f, Mix(Palette::BrokenTile, kWhite, light));
        const Colour crack = Outline(Palette::BrokenTile);
        // The main crack runs from the top edge of the face to the bottom, 0.39 being kTopHalf.
        // The two branches start at its corners (0.05, 0.18) and (0.12, -0.08) and end at the
        // right and left edges.
        Line(cell, {{-0.3f, 0.39f}, {-0.1f, 0.12f}, {0.05f, 0.18f}, {0.12f, -0.08f}, {0.3f, -0.39f}}, 0.05f,
             crack);
        Line(cell, {{0.05f, 0.18f}, {0.22f, 0.2f}, {0.39f, 0.3f}}, 0.04f, crack);
        Line(cell, {{0.12f, -0.08f}, {-0.12f, -0.2f}, {-0.39f, -0.16f}}, 0.04f, crack);
    }

    // The end: the yellow platform in its ring, and a flag a child knows from a map.
    void EndPoint(const Position& cell) {
        // Each smaller disc covers the middle of the one before, so what remains is an outline
        // 0.03 wide and a ring from 0.4 to 0.46.
        Disc(cell, 0, 0, 0.49f, Outline(Palette::EndRing));
        Disc(cell, 0, 0, 0.46f, Palette::EndRing);
        Disc(cell, 0, 0, 0.4f, Palette::EndPlatform);
        // The four dots sit at 0.43, halfway across the ring.
        for (const auto& [u, v] : {std::pair{0.43f, 0.0f}, {0.0f, 0.43f}, {-0.43f, 0.0f}, {0.0f, -0.43f}}) {
            Disc(cell, u, v, 0.05f, Palette::EndFlagCloth);
        }
        Disc(cell, -0.165f, -0.3f, 0.06f, Outline(Palette::EndPlatform));
        // Centred at 0.01 with a half height of 0.32, the pole ends at 0.33, level with the top of
        // the cloth. Its right side at -0.135 overlaps the cloth's left edge at -0.14, so no gap
        // shows.
        Square(cell, -0.165f, 0.01f, 0.03f, 0.32f, 0.015f, Palette::EndPole);
        const std::vector<std::pair<float, float>> cloth = {
            {-0.14f, 0.33f}, {0.25f, 0.33f}, {0.15f, 0.2f}, {0.25f, 0.07f}, {-0.14f, 0.07f}};
        // The enlarged copy goes first; the cloth then covers all but its border.
        Shape(cell, Grown(cloth, 0.03f), Outline(Palette::EndFlagCloth));
        Shape(cell, cloth, Palette::EndFlagCloth);
    }

    void Crystal(const Position& cell, Colour colour) {
        Disc(cell, 0.05f, -0.07f, 0.2f, kBlack, 0.25f);  // it floats: its shadow lies below it
        const std::vector<std::pair<float, float>> gem = {{0, 0.32f},  {0.2f, 0.12f},   {0.2f, -0.12f},
                                                          {0, -0.32f}, {-0.2f, -0.12f}, {-0.2f, 0.12f}};
        // Outline, gem and highlight in that order, each on top of the last. The highlight spans
        // the left corners and the centre, so the gem looks lit from the left.
        Shape(cell, Grown(gem, 0.05f), Outline(colour));
        Shape(cell, gem, colour);
        Shape(cell, {{0, 0.32f}, {-0.2f, 0.12f}, {-0.2f, -0.12f}, {0, 0}}, Mix(colour, kWhite, 0.45f));
    }

    // A present: the pink box with its yellow ribbon and knob.
    void MagicBox(const Position& cell) {
        Square(cell, 0, 0, 0.32f, 0.07f, Outline(Palette::MagicBox));
        Square(cell, 0, 0, 0.28f, 0.05f, Palette::MagicBox);
        // Both bands are as long as the inner box, 0.28 each way, and end at its outline.
        Rect(cell, 0, 0, 0.055f, 0.28f, Palette::MagicBoxBand);
        Rect(cell, 0, 0, 0.28f, 0.055f, Palette::MagicBoxBand);
        Disc(cell, 0, 0, 0.1f, Outline(Palette::MagicBoxBand));
        Disc(cell, 0, 0, 0.075f, Palette::MagicBoxBand);
    }

    void Fire(const Position& cell) {
        for (int i = 0; i < 5; ++i) {
            // Five stones 72 degrees apart; the 0.3 radians turn the ring so that no stone lies
            // straight to the right.
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 5 + 0.3f;
            Disc(cell, 0.29f * std::cos(angle), 0.29f * std::sin(angle), 0.07f, Palette::FireStones);
        }
        // A disc and a triangle in one colour merge into a flame. The outer flame has to be
        // finished before the inner one is laid on it.
        Disc(cell, 0, -0.05f, 0.17f, Palette::FireOuter);
        Shape(cell, {{-0.15f, -0.01f}, {0, 0.3f}, {0.15f, -0.01f}}, Palette::FireOuter);
        Disc(cell, 0, -0.07f, 0.09f, Palette::FireInner);
        Shape(cell, {{-0.08f, -0.05f}, {0, 0.15f}, {0.08f, -0.05f}}, Palette::FireInner);
    }

    // The floor switch with the button colour it shares with its door.
    void Switch(const Position& cell, Colour marker) {
        Disc(cell, 0, 0, 0.36f, Outline(Palette::FloorSwitch));
        Disc(cell, 0, 0, 0.33f, Palette::FloorSwitch);
        Disc(cell, 0, 0, 0.16f, Outline(marker));
        Disc(cell, 0, 0, 0.13f, marker);
    }

    // The shut door: a wall across the cell, its light in its switch's colour.
    void Door(const Position& cell, Colour marker) {
        // The wall runs along u whatever surrounds the cell. At a half width of 0.48 it is a
        // little wider than the tile's rim.
        Square(cell, 0, 0, 0.48f, 0.17f, 0.04f, Palette::DoorFrame);
        Rect(cell, 0, 0, 0.38f, 0.1f, Palette::DoorPanel);
        Disc(cell, 0, 0, 0.1f, Outline(marker));
        Disc(cell, 0, 0, 0.075f, marker);
    }

    void Obstacle(const Position& cell) {
        Disc(cell, 0.04f, -0.05f, 0.32f, kBlack, 0.25f);
        Disc(cell, 0, 0, 0.33f, Outline(Palette::ObstacleMetal));
        Disc(cell, 0, 0, 0.3f, Palette::ObstacleMetal);
        std::vector<std::pair<float, float>> spark;
        // Sixteen corners in steps of 22.5 degrees, alternating between the radii 0.23 and 0.12,
        // make a star with eight points.
        for (int i = 0; i < 16; ++i) {
            const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 8;
            const float radius = i % 2 == 0 ? 0.23f : 0.12f;
            spark.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
        Shape(cell, spark, Palette::ObstacleSpark);
    }

    // The astronaut seen from above, and a big arrow the way it faces.
    void Player(const Position& cell, Direction facing, Colour accent) {
        // Placed without `turn`, so the shadow falls to the lower right whichever way the player
        // faces.
        Disc(cell, 0.04f, -0.05f, 0.27f, kBlack, 0.25f);
        const Facing turn{facing};
        // Drawn from the back forwards: each later part overlaps the one before, and the head
        // covers the middle of the body.
        Shape(cell, turn.Box(0, -0.18f, 0.15f, 0.07f), Outline(Palette::SuitGrey));
        Shape(cell, turn.Box(0, -0.18f, 0.13f, 0.05f), Palette::SuitGrey);
        Shape(cell, turn.Box(0, -0.06f, 0.24f, 0.11f), Outline(Palette::Suit));
        Shape(cell, turn.Box(0, -0.06f, 0.22f, 0.09f), Palette::Suit);
        const auto [headU, headV] = turn.At(0, 0.03f);
        Disc(cell, headU, headV, 0.18f, Outline(accent));
        Disc(cell, headU, headV, 0.16f, accent);
        Disc(cell, headU, headV, 0.125f, Palette::Suit);
        const auto [faceU, faceV] = turn.At(0, 0.06f);
        Disc(cell, faceU, faceV, 0.09f, Palette::Skin);
        for (const float side : {-0.04f, 0.04f}) {
            const auto [eyeU, eyeV] = turn.At(side, 0.1f);
            Disc(cell, eyeU, eyeV, 0.022f, Palette::Eyes);
        }
        // The base at 0.25 lies clear of the head, whose outline ends at 0.03 + 0.18 = 0.21. The
        // tip stops at 0.48, but the tip of the outline reaches about 0.525, slightly over the
        // cell's edge at 0.5.
        const std::vector<std::pair<float, float>> arrow = {{0, 0.48f}, {0.2f, 0.25f}, {-0.2f, 0.25f}};
        Shape(cell, turn.Turned(Grown(arrow, 0.045f)), Outline(accent));
        Shape(cell, turn.Turned(arrow), accent);
    }

private:
    using Corners = std::vector<std::pair<float, float>>;

    // Turns shapes drawn facing up (+v) to face another way.
    struct Facing {
        Direction facing;
        // Rotates without mirroring, so left and right of the figure are kept. Facing right, the
        // arrow's tip (0, 0.48) goes to (0.48, 0), and a point 0.2 to its right side goes to v =
        // -0.2, below. Any direction not listed is drawn facing up.
        std::pair<float, float> At(float side, float ahead) const {
            switch (facing) {
                case Direction::Right:
                    return {ahead, -side};
                case Direction::Down:
                    return {-side, -ahead};
                case Direction::Left:
                    return {-ahead, side};
                default:
                    return {side, ahead};
            }
        }
        Corners Turned(const Corners& corners) const {
            Corners turned;
            for (const auto& [side, ahead] : corners) turned.push_back(At(side, ahead));
            return turned;
        }
        // The half sizes follow the figure and not the screen: facing right, `halfAcross` is
        // measured vertically.
        Corners Box(float side, float ahead, float halfAcross, float halfAlong) const {
            return Turned({{side - halfAcross, ahead - halfAlong},
                           {side + halfAcross, ahead - halfAlong},
                           {side + halfAcross, ahead + halfAlong},
                           {side - halfAcross, ahead + halfAlong}});
        }
    };

    // The corners pushed out from their middle by `by` cell units, for an outline behind a shape.
    static Corners Grown(const Corners& corners, float by) {
        // The middle is the average of the corners, so the list must not be empty. Corners move by
        // exactly `by`, straight edges by less: a square with half side 0.2 grown by 0.05 gets a
        // half side of about 0.235.
        float u = 0, v = 0;
        for (const auto& corner : corners) {
            u += corner.first;
            v += corner.second;
        }
        u /= static_cast<float>(corners.size());
        v /= static_cast<float>(corners.size());
        Corners grown;
        for (const auto& [cu, cv] : corners) {
            const float length = std::hypot(cu - u, cv - v);
            // A corner that lies on the middle has no direction to move in and stays there, which
            // also avoids dividing by zero.
            const float scale = length > 0 ? (length + by) / length : 1;
            grown.emplace_back(u + (cu - u) * scale, v + (cv - v) * scale);
        }
        return grown;
    }

    float Units(float cellUnits) const { return cellUnits * layout.CellSize(); }

    void Square(const Position& cell, float u, float v, float half, float radius, Colour colour) {
        Square(cell, u, v, half, half, radius, colour);
    }
    void Square(const Position& cell, float u, float v, float halfU, float halfV, float radius,
                Colour colour) {
        canvas.Fill(Area::Rectangle(layout.InCell(cell, u, v), Units(halfU), Units(halfV), Units(radius)),
                    colour);
    }
    void Rect(const Position& cell, float u, float v, float halfU, float halfV, Colour colour) {
        Square(cell, u, v, halfU, halfV, 0, colour);
    }
    void Disc(const Position& cell, float u, float v, float radius, Colour colour, float opacity = 1) {
        canvas.Fill(Area::Circle(layout.InCell(cell, u, v), Units(radius)), colour, opacity);
    }
    // A path of straight strokes `width` cell units wide with round joints.
    void Line(const Position& cell, const Corners& path, float width, Colour colour) {
        // Comparing i + 1 avoids subtracting from an unsigned size: an empty path or a single
        // point draws nothing.
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const auto [u0, v0] = path[i];
            const auto [u1, v1] = path[i + 1];
            const float length = std::hypot(u1 - u0, v1 - v0);
            // Two equal points have no direction, and the division below would fail on them.
            if (length <= 0) continue;
            // Half the width, at right angles to the stroke. From (0, 0) to (0.2, 0) with a width
            // of 0.04 this is (0, 0.02), so the stroke covers v from -0.02 to 0.02.
            const float nu = -(v1 - v0) / length * width / 2, nv = (u1 - u0) / length * width / 2;
            Shape(cell, {{u0 + nu, v0 + nv}, {u1 + nu, v1 + nv}, {u1 - nu, v1 - nv}, {u0 - nu, v0 - nv}},
                  colour);
            // Closes the wedge left open where two strokes meet. The two ends of the path get no
            // disc and are cut straight.
            if (i > 0) Disc(cell, u0, v0, width / 2, colour);
        }
    }
    void Shape(const Position& cell, const Corners& corners, Colour colour) {
        std::vector<Point> points;
        // Turning v upwards into y downwards reverses the winding, which Area::Polygon accepts.
        for (const auto& [u, v] : corners) points.push_back(layout.InCell(cell, u, v));
        canvas.Fill(Area::Polygon(std::move(points)), colour);
    }

    Canvas& canvas;                      // the picture being drawn; outlives the painter
    const StagePicture::Layout& layout;  // likewise
};

// Everything that stands at one level, drawn together so that higher levels cover lower ones.
struct Level {
    std::vector<std::pair<Position, TileTypeV2>> tiles;
    std::vector<std::function<void(Painter&)>> objects;  // in drawing order, after the tiles
};

// The map is ordered by z, which gives Render the levels from the lowest up. Indexing creates a
// level on first use, so an object at a height without tiles still gets one. Objects are added as
// obstacles, switches and doors, collectables, then players, so a player is drawn over whatever
// shares the cell.
std::map<int, Level> LevelsOf(const LCMapDataInfo& map) {
    std::map<int, Level> levels;
    for (const auto& [cell, type] : map.GetTileDict()) {
        levels[cell.z].tiles.emplace_back(cell, type);
        // An obstacle remains in `tiles` as well, so it stands on an ordinary tile.
        if (type == TileTypeV2::Obstacle) {
            levels[cell.z].objects.push_back([cell](Painter& paint) { paint.Obstacle(cell); });
        }
    }
    const auto& switches = map.GetSwitchesPosList();
    const auto& doors = map.GetDoorsPosList();
    // The switch and the door at the same index belong together and share a colour. Entries of the
    // longer list without a partner are not drawn, and the colours repeat once the palette is used
    // up.
    for (std::size_t i = 0; i < switches.size() && i < doors.size(); ++i) {
        const Colour marker = Palette::SwitchMarkers[i % std::size(Palette::SwitchMarkers)];
        levels[switches[i].z].objects.push_back(
            [cell = switches[i], marker](Painter& paint) { paint.Switch(cell, marker); });
        levels[doors[i].z].objects.push_back(
            [cell = doors[i], marker](Painter& paint) { paint.Door(cell, marker); });
    }
    for (const auto& [cell, type] : map.GetCollectablePosTypeDict()) {
        std::function<void(Painter&)> draw;
        switch (type) {
            case CollectableType::GoodCrystal:
                draw = [cell](Painter& paint) { paint.Crystal(cell, Palette::GoodCrystal); };
                break;
            case CollectableType::BadCrystal:
                draw = [cell](Painter& paint) { paint.Crystal(cell, Palette::BadCrystal); };
                break;
            case CollectableType::MagicBox:
                draw = [cell](Painter& paint) { paint.MagicBox(cell); };
                break;
            case CollectableType::Fire:
                draw = [cell](Painter& paint) { paint.Fire(cell); };
                break;
            default:
                break;  // the stage shows nothing for other kinds either
        }
        // An empty function means that the kind has no drawing; storing it would throw when Render
        // calls it.
        if (draw) levels[cell.z].objects.push_back(std::move(draw));
    }
    const auto& starts = map.GetPlayerStartPosList();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const Colour accent = Palette::PlayerAccents[i % std::size(Palette::PlayerAccents)];
        levels[starts[i].position.z].objects.push_back([start = starts[i], accent](Painter& paint) {
            paint.Player(start.position, start.direction, accent);
        });
    }
    return levels;
}

}  // namespace

// Chooses the largest whole-pixel cell size that fits both ways and centres the stage. For 10 by 4
// cells in 800 x 600 pixels the limits are 88, 74.4 and 136, so cells are 74 pixels, left is 30
// and top is 152.
StagePicture::Layout StagePicture::Layout::Of(const LCMapDataInfo& map, int width, int height) {
    const std::vector<Position> cells = OccupiedCells(map);
    // A map without cells is laid out as if it had the single cell (0, 0), so the divisions below
    // stay valid.
    int lowX = 0, highX = 0, lowY = 0, highY = 0;
    if (!cells.empty()) {
        lowX = highX = cells.front().x;
        lowY = highY = cells.front().y;
    }
    for (const Position& cell : cells) {
        lowX = std::min(lowX, cell.x);
        highX = std::max(highX, cell.x);
        lowY = std::min(lowY, cell.y);
        highY = std::max(highY, cell.y);
    }
    // Both ends count, hence + 1. The subtraction is done in 64 bits, as far-apart coordinates
    // could overflow an int.
    const float columns = static_cast<float>(static_cast<int64_t>(highX) - lowX + 1);
    const float rows = static_cast<float>(static_cast<int64_t>(highY) - lowY + 1);
    Layout layout;
    // At least one pixel a cell, even if the stage then runs past the margin or the picture; Fill
    // clips what lies outside.
    layout.cellSize =
        std::max(1.0f, std::floor(std::min({kLargestCell, (static_cast<float>(width) - 2 * kMargin) / columns,
                                            (static_cast<float>(height) - 2 * kMargin) / rows})));
    // Rounded so that cell borders fall on whole pixels and cells look alike across the picture.
    layout.left = std::round((static_cast<float>(width) - columns * layout.cellSize) / 2);
    layout.top = std::round((static_cast<float>(height) - rows * layout.cellSize) / 2);
    layout.minX = lowX;
    // The largest y is kept because that row is at the top.
    layout.maxY = highY;
    return layout;
}

// The 0.5 moves from the cell's corner to its centre, and v is subtracted because it points up.
// With left 30, top 152, cells of 74 pixels, minX 2 and maxY 5, the centre of cell (3, 5) is at
// (141, 189).
Point StagePicture::Layout::InCell(const Position& cell, float u, float v) const {
    return {left + (static_cast<float>(static_cast<int64_t>(cell.x) - minX) + 0.5f + u) * cellSize,
            top + (static_cast<float>(static_cast<int64_t>(maxY) - cell.y) + 0.5f - v) * cellSize};
}

Canvas StagePicture::Render(const LCMapDataInfo& map) {
    Canvas canvas(kWidth, kHeight, Palette::SkyOneZenith);
    // The painter holds references to the canvas and to this layout, so both are declared before
    // it.
    const Layout layout = Layout::Of(map);
    Painter paint(canvas, layout);
    paint.Background(map);
    for (const auto& [z, level] : LevelsOf(map)) {
        // All shadows of a level come before its first tile. They darken lower levels, while tiles
        // of the same height cover them and stay evenly lit.
        for (const auto& [cell, type] : level.tiles) paint.Shadow(cell);
        for (const auto& [cell, type] : level.tiles) {
            if (type == TileTypeV2::SingleModeEndPoint) {
                paint.EndPoint(cell);
            } else if (type == TileTypeV2::Broken) {
                paint.BrokenTile(cell);
            } else {
                paint.Tile(cell);
            }
        }
        for (const auto& draw : level.objects) draw(paint);
    }
    return canvas;
}

// Tells a map that cannot be opened (NotFound) from one that is refused (Invalid). Both messages
// name the file, and the picture check passes them on in its problem lines.
tw::Result<Canvas> StagePicture::RenderFile(const std::filesystem::path& mapFile) {
    // Binary mode hands the bytes to the parser without translating line ends.
    std::ifstream in(mapFile, std::ios::binary);
    if (!in) return tw::Status::NotFound("cannot read the map " + mapFile.string());
    std::stringstream text;
    text << in.rdbuf();
    tw::Result<LCMapDataInfo> map = LCMapDataInfo::FromJsonText(text.str());
    if (!map.Ok())
        return tw::Status::Invalid("the map " + mapFile.string() + " was refused: " + map.Message());
    return Render(map.Value());
}

}  // namespace tw::tools
