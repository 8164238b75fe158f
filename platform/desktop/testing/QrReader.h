// Reads a QR code from a picture file the way a phone would, with zbarimg (zbar-tools): for window
// tests that check a code drawn on the screen, and the code maker's own tests.
#pragma once

#include <filesystem>
#include <string>

namespace tw::testing {

// The first code's text in the picture, or "" when the reader finds none (or is not installed).
std::string ReadQRCode(const std::filesystem::path& picture);

}  // namespace tw::testing
