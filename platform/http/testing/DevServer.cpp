#include "platform/http/testing/DevServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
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

std::string DevServerSessionName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(::getpid());
    // A parameterised test's name holds '/', which would split the session's path.
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    }
    return name;
}

}  // namespace tw::testing
