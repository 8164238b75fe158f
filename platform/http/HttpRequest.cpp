/*
 * Builds request descriptions: the static factories fill in address, method and body, and the
 * chained setters then adjust the same object through the reference they return. Nothing is sent
 * or checked here. A chain begun on a temporary must be copied or moved out before the full
 * expression ends, or the reference dangles.
 */
#include "platform/http/HttpRequest.h"

namespace tw::http {

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::PostForm(std::string url, std::vector<FormField> fields) {
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.bodyKind = BodyKind::UrlEncodedForm;
    request.formFields = std::move(fields);
    return request;
}

HttpRequest HttpRequest::PostMultipart(std::string url, std::vector<FormField> fields) {
    // PostForm has already set the method and fields, so the body kind is all that is left to
    // override.
    HttpRequest request = PostForm(std::move(url), std::move(fields));
    request.bodyKind = BodyKind::MultipartForm;
    return request;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.bodyKind = BodyKind::Raw;
    request.body = std::move(json);
    request.bodyContentType = "application/json";
    return request;
}

HttpRequest& HttpRequest::AddHeader(std::string name, std::string value) {
    // Appends without looking for an earlier header of the same name, so a second call adds a
    // second entry.
    headers.push_back({std::move(name), std::move(value)});
    return *this;
}

HttpRequest& HttpRequest::WithTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    // Both limits are replaced together; a caller changing one must pass the other again.
    connectTimeout = connect;
    totalTimeout = total;
    return *this;
}

HttpRequest& HttpRequest::WithLowSpeedLimit(int64_t bytesPerSecond, std::chrono::seconds time) {
    lowSpeedBytesPerSecond = bytesPerSecond;
    lowSpeedTime = time;
    return *this;
}

HttpRequest& HttpRequest::DownloadTo(std::string path) {
    downloadPath = std::move(path);
    return *this;
}

}  // namespace tw::http
