// The description of one HTTP request, handed to HttpClient::Send by value. Headers go out in
// the order given; a form body's own content type replaces any "Content-Type" header given.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/http/HttpHeaders.h"

namespace tw::http {

struct FormField {
    std::string name;
    std::string value;
};

struct HttpRequest {
    enum class Method { Get, Post, Put, Delete };
    enum class BodyKind {
        None,
        UrlEncodedForm,  // formFields as "application/x-www-form-urlencoded"
        MultipartForm,   // formFields as "multipart/form-data" with a boundary
        Raw,             // body as is, with bodyContentType
    };
    // Close asks for a fresh connection that is not kept for later requests.
    enum class Connection { Reuse, Close };

    static HttpRequest Get(std::string url);
    static HttpRequest PostForm(std::string url, std::vector<FormField> fields);
    static HttpRequest PostMultipart(std::string url, std::vector<FormField> fields);
    static HttpRequest PostJson(std::string url, std::string json);

    HttpRequest& AddHeader(std::string name, std::string value);
    HttpRequest& WithTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    // Ends the request (timed out) once fewer than bytesPerSecond have moved for `time`.
    HttpRequest& WithLowSpeedLimit(int64_t bytesPerSecond, std::chrono::seconds time);
    HttpRequest& DownloadTo(std::string path);

    Method method = Method::Get;
    std::string url;
    std::vector<HttpHeaders::Entry> headers;  // sent in this order
    BodyKind bodyKind = BodyKind::None;
    std::vector<FormField> formFields;            // the form kinds only, in this order
    std::string body;                             // Raw only
    std::string bodyContentType;                  // Raw only, e.g. "application/json"
    std::chrono::milliseconds connectTimeout{0};  // 0: the library's default (300 s)
    std::chrono::milliseconds totalTimeout{0};    // 0: no limit
    int64_t lowSpeedBytesPerSecond = 0;           // 0: no low-speed limit
    std::chrono::seconds lowSpeedTime{0};
    // Bytes of body beyond which the request fails ("the body is larger than ..."); -1: no bound.
    int64_t maxBodyBytes = -1;
    Connection connection = Connection::Reuse;
    // Non-empty: the response body is written to a part file beside path ("<path>.XXXXXX.part")
    // and moved to path once a 2xx response has arrived whole; otherwise the part file is
    // removed and path left untouched. The folder must exist.
    std::string downloadPath;
};

}  // namespace tw::http
