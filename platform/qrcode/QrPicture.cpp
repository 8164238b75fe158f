#include "platform/qrcode/QrPicture.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace tw::qrcode {

namespace {

constexpr int kQuietZone = 4;  // modules of white round the code, as readers expect
constexpr int kMaxScale = 16;

}  // namespace

std::optional<engine::LivePicture> MakeQrPicture(std::string_view text, int scale) {
    if (text.empty() || scale < 1 || scale > kMaxScale) return std::nullopt;
    const std::string copy(text);  // the encoder wants a terminated string
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString8bit(copy.c_str(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!code) return std::nullopt;
    const int modules = code->width;
    const int side = (modules + 2 * kQuietZone) * scale;
    engine::LivePicture picture;
    picture.width = side;
    picture.height = side;
    picture.rgba.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 255);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // The low bit of each module's byte is set for a dark module.
            if ((code->data[y * modules + x] & 1) == 0) continue;
            for (int dy = 0; dy < scale; ++dy) {
                const int row = (y + kQuietZone) * scale + dy;
                for (int dx = 0; dx < scale; ++dx) {
                    const int column = (x + kQuietZone) * scale + dx;
                    unsigned char* pixel = &picture.rgba[(static_cast<std::size_t>(row) * side + column) * 4];
                    pixel[0] = pixel[1] = pixel[2] = 0;
                }
            }
        }
    }
    picture.version = 1;
    return picture;
}

}  // namespace tw::qrcode
