// The interface's theme: every colour the screens, popups and the command editor draw, named by
// hue and then by the role the screens paint with, plus the shared font sizes, corner radii and
// gaps. Values, no state; any thread. The stage's own art keeps its palette in
// world/stage/StagePalette.
#pragma once

#include "platform/engine/render/Colour.h"

namespace tw::ui::theme {

using engine::Colour;

// A colour at another opacity.
constexpr Colour WithAlpha(Colour colour, float alpha) { return {colour.r, colour.g, colour.b, alpha}; }

// --- Hues: each colour once, named for how it looks -------------------------------------------
namespace hue {

// Whites, greys and black.
constexpr Colour White = Colour::FromHex(0xFFFFFF);
constexpr Colour Snow = Colour::FromHex(0xF5F5F5);
constexpr Colour Smoke = Colour::FromHex(0xF0F0F0);
constexpr Colour Haze = Colour::FromHex(0xF3F7FC);
constexpr Colour Cloud = Colour::FromHex(0xEAF4FB);
constexpr Colour Frost = Colour::FromHex(0xE9EEF6);
constexpr Colour Silver = Colour::FromHex(0xE3E8EF);
constexpr Colour Mist = Colour::FromHex(0xD9DEE7);
constexpr Colour Slate = Colour::FromHex(0xB8BCC6);
constexpr Colour Steel = Colour::FromHex(0x8A8F98);
constexpr Colour Ash{0.7f, 0.7f, 0.7f, 1};
constexpr Colour Iron = Colour::FromHex(0x484848);
constexpr Colour Soot = Colour::FromHex(0x232323);
constexpr Colour Black = Colour::FromHex(0x000000);

// Creams and browns.
constexpr Colour Cream = Colour::FromHex(0xFFF4D6);
constexpr Colour Sand = Colour::FromHex(0xE6DCC0);
constexpr Colour Parchment = Colour::FromHex(0xE2D6B8);
constexpr Colour Wheat = Colour::FromHex(0xD8C9A8);
constexpr Colour Fawn = Colour::FromHex(0xA89880);
constexpr Colour Umber = Colour::FromHex(0x4A3B2A);

// Yellows and oranges.
constexpr Colour Butter = Colour::FromHex(0xFFE680);
constexpr Colour Lemon = Colour::FromHex(0xFED90C);
constexpr Colour Yellow = Colour::FromHex(0xFFC928);
constexpr Colour Mustard = Colour::FromHex(0xF2C12E);
constexpr Colour Amber = Colour::FromHex(0xF2B63D);
constexpr Colour Saffron = Colour::FromHex(0xF2B233);
constexpr Colour Tangerine = Colour::FromHex(0xF59E1B);
constexpr Colour Apricot = Colour::FromHex(0xF08A4B);
constexpr Colour Ember = Colour::FromHex(0xFF7A1A);

// Reds and pinks.
constexpr Colour Blush = Colour::FromHex(0xFBE0EA);
constexpr Colour Salmon = Colour::FromHex(0xFF848D);
constexpr Colour Tomato = Colour::FromHex(0xE5533D);
constexpr Colour Brick = Colour::FromHex(0xD2432C);
constexpr Colour Crimson = Colour::FromHex(0xC0392B);
constexpr Colour Cherry = Colour::FromHex(0xE0303E);

// Greens.
constexpr Colour Fern = Colour::FromHex(0x7CC85A);
constexpr Colour Grass = Colour::FromHex(0x6CC04A);
constexpr Colour Mint = Colour::FromHex(0x3CC864);
constexpr Colour Leaf = Colour::FromHex(0x3DB36B);

// Blues and violets.
constexpr Colour Powder = Colour::FromHex(0xD6E6FB);
constexpr Colour Ice = Colour::FromHex(0x9FD0F5);
constexpr Colour Periwinkle = Colour::FromHex(0x9FB3D9);
constexpr Colour Cornflower = Colour::FromHex(0x5F8CC8);
constexpr Colour Sky = Colour::FromHex(0x3D8BE0);
constexpr Colour Cerulean = Colour::FromHex(0x4285F4);
constexpr Colour Azure = Colour::FromHex(0x2F80ED);
constexpr Colour Cobalt = Colour::FromHex(0x2F6FD6);
constexpr Colour Denim = Colour::FromHex(0x2F6FB8);
constexpr Colour Iris = Colour::FromHex(0x5A4AA8);
constexpr Colour Grape = Colour::FromHex(0x643CA3);

// Dark inks.
constexpr Colour Pewter = Colour::FromHex(0x7A8194);
constexpr Colour Storm = Colour::FromHex(0x6B7085);
constexpr Colour Charcoal = Colour::FromHex(0x3A3A4A);
constexpr Colour Graphite = Colour::FromHex(0x2B2D42);
constexpr Colour Gunmetal = Colour::FromHex(0x27303F);
constexpr Colour Coal = Colour::FromHex(0x202020);

// Night blues, darkest last.
constexpr Colour Harbour = Colour::FromHex(0x2E4057);
constexpr Colour Dusk = Colour::FromHex(0x2B3A55);
constexpr Colour Indigo = Colour::FromHex(0x2C3E6B);
constexpr Colour Sapphire = Colour::FromHex(0x243B6B);
constexpr Colour Royal = Colour::FromHex(0x1F3B70);
constexpr Colour DeepSea = Colour::FromHex(0x1F3B57);
constexpr Colour NightSoft = Colour::FromHex(0x24324F);
constexpr Colour Navy = Colour::FromHex(0x1B2A4E);
constexpr Colour Twilight = Colour::FromHex(0x1E2A3A);
constexpr Colour Nightfall = Colour::FromHex(0x1E2A38);
constexpr Colour Night = Colour::FromHex(0x18233A);
constexpr Colour Abyss = Colour::FromHex(0x16213A);
constexpr Colour Space = Colour::FromHex(0x14213D);

}  // namespace hue

// --- Roles: what the screens paint with the hues -----------------------------------------------

// Boards, buttons and text of the cream-and-yellow dialogs (gates, menus, settings, popups).
constexpr Colour Board = hue::Cream;
constexpr Colour ButtonFace = hue::Yellow;
constexpr Colour Ink = hue::Umber;
constexpr Colour LightInk = hue::White;   // on night skies and coloured buttons
constexpr Colour TitleInk = hue::Yellow;  // a title on a night sky
constexpr Colour FieldFace = hue::White;
constexpr Colour Paper = hue::White;  // behind a page of text
constexpr Colour PlaceholderInk = hue::Fawn;
constexpr Colour Rule = hue::Wheat;  // a separator line on a board

// Messages and links.
constexpr Colour WarningInk = hue::Crimson;  // a refusal on a list or a form
constexpr Colour FailedInk = hue::Brick;     // a failed login or sign-up
constexpr Colour LinkInk = hue::Denim;

// Right and wrong, done and not.
constexpr Colour Correct = hue::Fern;
constexpr Colour Wrong = hue::Tomato;
constexpr Colour Complete = hue::Leaf;
constexpr Colour Attempted = hue::Amber;
constexpr Colour Locked = hue::Slate;
constexpr Colour Track = hue::Sand;  // the empty part of a progress bar

// The light pages (home, progress report): slate ink on white, and the home screen's see-through
// white cards.
constexpr Colour PageInk = hue::Charcoal;
constexpr Colour CardPaper = WithAlpha(hue::White, 0.94f);

// The command editor.
constexpr Colour EditorInk = hue::Graphite;
constexpr Colour EditorPaletteGround = hue::Frost;
constexpr Colour EditorPanelGround = hue::White;
constexpr Colour EditorMainHeader = hue::Powder;
constexpr Colour EditorFunctionHeader = hue::Blush;
constexpr Colour EditorScrollTrack = hue::Mist;
constexpr Colour EditorScrollHandle = hue::Steel;
constexpr Colour LoopCountInk = hue::Grape;

// Layers over a screen: black at the strength each screen dims with.
constexpr Colour DimSoft{0, 0, 0, 0.45f};  // behind the level and kit panels
constexpr Colour DimPopup{0, 0, 0, 0.5f};  // behind the general popups and the loading overlay
constexpr Colour Dim{0, 0, 0, 0.55f};      // behind the gates' and menus' boards
constexpr Colour DimDeep{0, 0, 0, 0.6f};   // behind the created-map overlays and result
// The game screen's translucent profile strip, and the light that points at the result's buttons.
constexpr Colour ProfileStrip{0.1f, 0.14f, 0.22f, 0.75f};
constexpr Colour PointerGlow{1, 1, 0.6f, 0.35f};
// Invisible pictures that still catch a touch (or fade in from their colour).
constexpr Colour Clear{1, 1, 1, 0};
constexpr Colour ClearBlack{0, 0, 0, 0};
// A picture drawn in its own colours.
constexpr Colour Untinted = hue::White;

// --- Sizes, in canvas units --------------------------------------------------------------------
namespace font {
constexpr int Button = 26;  // a tinted button's label
constexpr int Field = 30;   // what is typed into a field
constexpr int Hint = 28;    // a field's placeholder
constexpr int Body = 22;    // a settings page's text
constexpr int Small = 20;   // a settings page's buttons
}  // namespace font

// Nine-slice borders of the rounded pictures, in picture pixels.
namespace corner {
constexpr float Card = 26;          // the card pictures of the home and game screens
constexpr float Tile = 20;          // the level scene's mission tiles
constexpr float EditorButton = 32;  // the editor's run and stop buttons
}  // namespace corner

namespace gap {
constexpr float ButtonRow = 24;   // between the buttons of a row (popups, external logins)
constexpr float OptionGrid = 16;  // between the options of the editor's pickers
}  // namespace gap

}  // namespace tw::ui::theme
