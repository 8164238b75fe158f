// Test support for downloads from the local game server: stores files on it under names of this
// test process (tests running in parallel never share a name) and changes the content items that
// a session's version reply names. Blocking calls through a client of its own. Test support only.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/http/HttpClient.h"

namespace tw::testing {

inline std::string Base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v =
            (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        for (int shift : {18, 12, 6, 0}) out += alphabet[(v >> shift) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (i + 1 < bytes.size()) v |= (unsigned char)bytes[i + 1] << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

class ContentServerClient {
public:
    explicit ContentServerClient(std::string server) : server(std::move(server)) {
        prefix.append("p").append(std::to_string(::getpid())).append("-");
    }

    // The stored name of a file called `name` by the test.
    std::string NameOf(const std::string& name) const { return prefix + name; }
    // Stores bytes on the server; returns their address.
    std::string Upload(const std::string& name, const std::string& bytes) {
        EXPECT_EQ(Send(http::HttpRequest::Method::Put, "/test/content/" + NameOf(name),
                       nlohmann::json{{"base64", Base64(bytes)}}),
                  200);
        return server + "/test/content/" + NameOf(name);
    }
    // Replaces the session's changes of its version reply's content items (routes/content.js).
    void PatchVersionContent(const std::string& session, const nlohmann::json& items) {
        EXPECT_EQ(Send(http::HttpRequest::Method::Put, "/test/versioncontent/" + session,
                       nlohmann::json{{"items", items}}),
                  200);
    }

private:
    int Send(http::HttpRequest::Method method, const std::string& path, const nlohmann::json& body) {
        http::HttpClient client;
        auto request = http::HttpRequest::PostJson(server + path, body.dump());
        request.method = method;
        int status = 0;
        client.Send(std::move(request),
                    [&](const http::HttpResponse& response) { status = response.statusCode; });
        EXPECT_TRUE(client.PollUntil([&] { return status != 0; }, std::chrono::seconds(10)));
        return status;
    }

    std::string server;
    std::string prefix;
};

}  // namespace tw::testing
