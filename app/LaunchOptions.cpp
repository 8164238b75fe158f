/*
 * Turns the command-line arguments into a LaunchOptions value in one pass from left to right. The
 * first unknown flag, missing value or malformed number ends the pass with Invalid, and a repeated
 * flag overwrites the earlier one. Every argument must be a flag or a flag's value, so the
 * program's own name has to be left out of the list.
 */
#include "app/LaunchOptions.h"

#include <charconv>

namespace tw::app {
namespace {

// The whole text must be the number: "12x" stops at the x and fails, as do empty text and a value
// too large for an int. A minus sign is accepted, so callers check the range themselves.
bool ParseInt(const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* LaunchOptions::Usage() {
    return "usage: tamblewood-coding [--config-set N] [--config-chooser] [--data-dir DIR] [--shipped-dir "
           "DIR]\n"
           "                         [--headless] [--frames N] [--screenshot FILE] [--server URL] [--size "
           "WxH]\n";
}

Result<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args) {
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves the index past the value, so the loop goes on with the flag after it. At the end
        // of the list it returns false and leaves the target alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        const Status needsValue = Status::Invalid(flag + " needs a value");
        std::string text;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--config-chooser") {
            options.configChooser = true;
        } else if (flag == "--data-dir") {
            if (!value(options.dataDir)) return needsValue;
        } else if (flag == "--shipped-dir") {
            if (!value(options.shippedDir)) return needsValue;
        } else if (flag == "--screenshot") {
            if (!value(options.screenshot)) return needsValue;
        } else if (flag == "--server") {
            if (!value(options.server)) return needsValue;
        } else if (flag == "--config-set" || flag == "--frames") {
            int number = 0;
            if (!value(text)) return needsValue;
            if (!ParseInt(text, number) || number < 0) {
                return Status::Invalid(flag + " needs a whole number, not '" + text + "'");
            }
            (flag == "--frames" ? options.frames : options.configSet) = number;
        } else if (flag == "--size") {
            if (!value(text)) return needsValue;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
            // because "720x2" is no number.
            std::size_t x = text.find('x');
            if (x == std::string::npos || !ParseInt(text.substr(0, x), options.width) ||
                !ParseInt(text.substr(x + 1), options.height) || options.width <= 0 || options.height <= 0) {
                return Status::Invalid("--size needs WIDTHxHEIGHT, not '" + text + "'");
            }
        } else {
            return Status::Invalid("unknown flag '" + flag + "'");
        }
    }
    return options;
}

}  // namespace tw::app
