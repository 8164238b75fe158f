// The one palette of the stage and its characters: every model built in code takes its colours
// from here. Kinds that stand side by side on the stage differ in hue or saturation, so a
// screenshot can tell them apart under the stage's white light. Constants; any thread.
#pragma once

#include "platform/engine/render/Colour.h"

namespace tw::world::StagePalette {

using engine::Colour;

// Tiles and the stage.
constexpr Colour TileTop = Colour::FromHex(0x8EC3F0);
constexpr Colour TileBody = Colour::FromHex(0x5A7FB8);
constexpr Colour BrokenTile = Colour::FromHex(0xD9914A);
constexpr Colour EndPlatform = Colour::FromHex(0xFFD23F);
constexpr Colour EndPole = Colour::FromHex(0xF2F4F8);
constexpr Colour EndFlagCloth = Colour::FromHex(0xFF3B6E);
constexpr Colour EndRing = Colour::FromHex(0xFFE58A);
constexpr Colour GoodCrystal = Colour::FromHex(0x22E6A0);
constexpr Colour BadCrystal = Colour::FromHex(0xA23BE0);
constexpr Colour MagicBox = Colour::FromHex(0xF25CC8);
constexpr Colour MagicBoxBand = Colour::FromHex(0xFFD23F);
constexpr Colour FloorSwitch = Colour::FromHex(0xB8F03C);
constexpr Colour DoorPanel = Colour::FromHex(0x20C8E8);
constexpr Colour DoorFrame = Colour::FromHex(0x39507A);
// Marks which switch opens which door: switch-and-door template i wears marker i.
constexpr Colour SwitchMarkers[] = {Colour::FromHex(0xFFFFFF), Colour::FromHex(0xFFD23F),
                                    Colour::FromHex(0xFF3B6E), Colour::FromHex(0x22E6A0)};
constexpr Colour FireOuter = Colour::FromHex(0xFF3D1F);
constexpr Colour FireInner = Colour::FromHex(0xFFC23B);
constexpr Colour FireStones = Colour::FromHex(0x4A4040);
constexpr Colour ObstacleMetal = Colour::FromHex(0x606878);
constexpr Colour ObstacleSpark = Colour::FromHex(0xFFF04A);
// The created-map board: a checkerboard of two tile tops over one body, and the start pad.
constexpr Colour BoardLightTop = Colour::FromHex(0xB9DCF7);
constexpr Colour BoardDarkTop = Colour::FromHex(0x4F86C6);
constexpr Colour StartPad = Colour::FromHex(0xFF8A3D);
constexpr Colour StartPadArrow = Colour::FromHex(0xFFFFFF);
// The created-map editor's board: its checkerboard, the start figure, the buttons that float over
// an object being moved and the grid shown meanwhile.
constexpr Colour EditorLightTile = Colour::FromHex(0x9FD0F5);
constexpr Colour EditorDarkTile = Colour::FromHex(0x5F8CC8);
constexpr Colour EditorFigurePad = Colour::FromHex(0xF5F5F5);
constexpr Colour EditorFigureBody = Colour::FromHex(0xF0F0F0);
constexpr Colour EditorFigureHelmet = Colour::FromHex(0xFFFFFF);
constexpr Colour EditorFigureVisor{0.25f, 0.55f, 0.9f, 0.5f};
constexpr Colour EditorFigureFacing = Colour::FromHex(0xF2C12E);
constexpr Colour RelocateConfirm = Colour::FromHex(0x3CC864);
constexpr Colour RelocateRemove = Colour::FromHex(0xE0303E);
constexpr Colour RelocateRotate = Colour::FromHex(0xF2C12E);
constexpr Colour RelocationGridLine{1, 1, 1, 0.7f};
constexpr Colour PlaceIndicatorFree = Colour::FromHex(0x79FFFA);
constexpr Colour PlaceIndicatorTaken = Colour::FromHex(0xE0303E);
constexpr Colour UnavailableObject = Colour::FromHex(0x686868);  // an object none of whose kind is left

// The stage bases.
constexpr Colour BaseOneRock = Colour::FromHex(0x7D6A5C);
constexpr Colour BaseOneRockDark = Colour::FromHex(0x574A40);
constexpr Colour BaseOneWater = Colour::FromHex(0x3AA0FF);
constexpr Colour BaseOneCrystal = Colour::FromHex(0x7CF0FF);
constexpr Colour BaseTwoRock = Colour::FromHex(0x4B3C8C);
constexpr Colour BaseTwoRockDark = Colour::FromHex(0x2E2460);
constexpr Colour BaseTwoWater = Colour::FromHex(0x8A5CFF);
constexpr Colour BaseTwoCrystal = Colour::FromHex(0xFF6FD8);

// Skies and light.
constexpr Colour SkyOneZenith = Colour::FromHex(0x0B1433);
constexpr Colour SkyOneHorizon = Colour::FromHex(0x2B4A8A);
constexpr Colour SkyOneNadir = Colour::FromHex(0x101830);
constexpr Colour SkyTwoZenith = Colour::FromHex(0x12052E);
constexpr Colour SkyTwoHorizon = Colour::FromHex(0x5B2BC0);
constexpr Colour SkyTwoNadir = Colour::FromHex(0x1A0A3A);
constexpr Colour SkyTwoAmbient = Colour::FromHex(0x9088C8);
constexpr Colour Ambient = Colour::FromHex(0x737373);
constexpr Colour Sunlight = Colour::FromHex(0xFFFFFF);

// The home screen's planet cap, over the stage-two rock.
constexpr Colour HomePlanetCap = Colour::FromHex(0x5A4AA8);

// The astronaut.
constexpr Colour Suit = Colour::FromHex(0xF2F4F8);
constexpr Colour SuitGrey = Colour::FromHex(0xA8B0BC);
constexpr Colour Visor = Colour::FromHex(0xDDF6FF, 0.2f);
constexpr Colour Skin = Colour::FromHex(0xF7C49C);
constexpr Colour BoyHair = Colour::FromHex(0x5A3A22);
constexpr Colour GirlHair = Colour::FromHex(0x2E1B10);
constexpr Colour HairClip = Colour::FromHex(0xFF5FA8);
constexpr Colour Eyes = Colour::FromHex(0x202030);
constexpr Colour HeadMarker = Colour::FromHex(0xFFD23F);
constexpr Colour FailSign = Colour::FromHex(0xF03A3A);
constexpr Colour FailSignMark = Colour::FromHex(0xFFFFFF);
// Suit accents by player index (helmet rim, chest panel).
constexpr Colour PlayerAccents[] = {Colour::FromHex(0xFF8A3D), Colour::FromHex(0x3C78FF),
                                    Colour::FromHex(0x4CC76A), Colour::FromHex(0xFF5FA8)};

}  // namespace tw::world::StagePalette
