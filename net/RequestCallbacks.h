// The callback and field types shared by the HTTP front, the request converters and the request
// facade. Plain types; main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ServerResponse.h"

namespace Tamblewood::Networking {

// Every finished exchange, whatever its status code.
using OnDownloadSuccess = std::function<void(const ServerResponse&)>;
// An exchange that produced no response, or a call refused before it was sent.
using OnDownloadFailure = std::function<void(const ErrorResponse&)>;

// One form field; a missing value is sent as the empty text.
struct FormParam {
    std::string name;
    std::optional<std::string> value;
};
// Form fields in the order they are sent.
using FormParams = std::vector<FormParam>;

// A picture as fetched: the encoded bytes and the reply's content type. The screen that shows it
// decodes it.
struct FetchedPicture {
    std::string bytes;
    std::string contentType;
};

}  // namespace Tamblewood::Networking
