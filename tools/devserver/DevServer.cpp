#include "tools/devserver/DevServer.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

#ifndef TW_DEVSERVER_URL_FILE
#error "TW_DEVSERVER_URL_FILE must name the address file the devserver fixture writes"
#endif

namespace tw::testing {

std::string DevServerUrl() {
    // The environment may point at another address file, e.g. that of a server started by hand.
    const char* fromEnvironment = std::getenv("TW_DEVSERVER_URL_FILE");
    const std::string path = fromEnvironment && *fromEnvironment ? fromEnvironment : TW_DEVSERVER_URL_FILE;
    std::ifstream file(path);
    std::string url;
    std::getline(file, url);
    while (!url.empty() && (url.back() == '\r' || url.back() == ' ')) {
        url.pop_back();
    }
    if (url.empty()) {
        std::cerr << "DevServerUrl: no address in " << path
                  << "; run the test through ctest so the devserver fixture starts the server\n";
    }
    return url;
}

}  // namespace tw::testing
