#include "app/LaunchOptions.h"

#include <charconv>

namespace tw::app {
namespace {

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

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--config-chooser") {
            options.configChooser = true;
        } else if (flag == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (flag == "--shipped-dir") {
            if (!value(options.shippedDir)) return std::nullopt;
        } else if (flag == "--screenshot") {
            if (!value(options.screenshot)) return std::nullopt;
        } else if (flag == "--server") {
            if (!value(options.server)) return std::nullopt;
        } else if (flag == "--config-set" || flag == "--frames") {
            int number = 0;
            if (!value(text)) return std::nullopt;
            if (!ParseInt(text, number) || number < 0) {
                error = flag + " needs a whole number, not '" + text + "'";
                return std::nullopt;
            }
            (flag == "--frames" ? options.frames : options.configSet) = number;
        } else if (flag == "--size") {
            if (!value(text)) return std::nullopt;
            std::size_t x = text.find('x');
            if (x == std::string::npos || !ParseInt(text.substr(0, x), options.width) ||
                !ParseInt(text.substr(x + 1), options.height) || options.width <= 0 || options.height <= 0) {
                error = "--size needs WIDTHxHEIGHT, not '" + text + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown flag '" + flag + "'";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace tw::app
