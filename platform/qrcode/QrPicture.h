// A QR code of a text, as a picture the game shows while it runs: dark modules on white with the
// standard four-module quiet zone, each module `scale` pixels square. Encoded by libqrencode at the
// medium error correction a phone's camera reads from a screen. Pure; any thread.
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Resources.h"

namespace tw::qrcode {

// The picture, or nothing for an empty text, a text too long for a code, or a scale out of 1..16.
std::optional<engine::LivePicture> MakeQrPicture(std::string_view text, int scale = 6);

}  // namespace tw::qrcode
