#include "net/Networking.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/download/RequestLimits.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/GameUtil.h"
#include "platform/device/DeviceSettings.h"

namespace Tamblewood::Networking {
namespace {

using tw::http::HttpRequest;

bool NeedsMultipart(const FormParams& params) {
    return std::any_of(params.begin(), params.end(), [](const FormParam& param) {
        return param.value && param.value->size() > Networking::MaxUrlEncodedValueLength;
    });
}

std::vector<tw::http::FormField> ToFormFields(const FormParams& params) {
    std::vector<tw::http::FormField> fields;
    fields.reserve(params.size());
    for (const FormParam& param : params) fields.push_back({param.name, param.value.value_or("")});
    return fields;
}

void AddFixedHeaders(HttpRequest& request, Networking::RequestAuthorization authorization) {
    const std::string version = Networking::ApplicationVersion();
    request.AddHeader("Accept", "application/json");
    request.AddHeader("Content-Type", "application/json");
    request.AddHeader("App-Version", version);
    request.AddHeader("App-Client", Core::GameUtil::GetRuntimeBundleId());
    request.AddHeader("User-Agent", Core::FrameworkConstant::UserAgent());
    // The developer credential goes only with the request that asked for it.
    if (auto header = Core::DeveloperCredential::HeaderFor(authorization)) {
        request.AddHeader(std::move(header->first), std::move(header->second));
    }
}

// The query with every value but the version's masked; names and separators stay.
std::string MaskQuery(std::string_view query) {
    std::string masked;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view part = query.substr(start, end - start);
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            if (!part.empty()) masked += "***";  // a bare value
        } else {
            const std::string_view name = part.substr(0, equals);
            const std::string_view value = part.substr(equals + 1);
            masked.append(name).append("=").append(name == "v" || value.empty() ? value : "***");
        }
        if (end == query.size()) return masked;
        masked += '&';
        start = end + 1;
    }
}

}  // namespace

HttpRequest::Method Networking::MapMethod(std::string_view httpMethod) {
    if (httpMethod == "GET") return HttpRequest::Method::Get;
    if (httpMethod == "PUT") return HttpRequest::Method::Put;
    if (httpMethod == "DELETE") return HttpRequest::Method::Delete;
    return HttpRequest::Method::Post;
}

HttpRequest Networking::BuildRequest(std::string_view httpMethod, std::string url, const FormParams& params,
                                     const std::optional<std::string>& body,
                                     RequestAuthorization authorization) {
    HttpRequest request;
    request.method = MapMethod(httpMethod);
    request.url = std::move(url);
    request.connection = HttpRequest::Connection::Close;  // no persistent connection
    if (body) {
        // Sent as given; the fixed "Content-Type" header describes it.
        request.bodyKind = HttpRequest::BodyKind::Raw;
        request.body = *body;
    } else if (!params.empty()) {
        request.bodyKind = NeedsMultipart(params) ? HttpRequest::BodyKind::MultipartForm
                                                  : HttpRequest::BodyKind::UrlEncodedForm;
        request.formFields = ToFormFields(params);
    }
    AddFixedHeaders(request, authorization);
    return request;
}

tw::http::HttpClient::RequestId Networking::NetworkRequest(
    tw::http::HttpClient& client, std::string_view httpMethod, std::string url, const FormParams& params,
    const std::optional<std::string>& body, RequestAuthorization authorization,
    std::function<void(ServerResponse)> onFinished, std::function<void(ErrorResponse)> onFailed) {
    HttpRequest request = BuildRequest(httpMethod, std::move(url), params, body, authorization);
    // A server that accepts and never answers ends here as a failed request, not a wait for ever.
    tw::core::RequestLimits::Current().ApplyToApiCall(request);
    return client.Send(std::move(request),
                       [onFinished = std::move(onFinished),
                        onFailed = std::move(onFailed)](const tw::http::HttpResponse& response) {
                           if (response.Completed()) {
                               if (onFinished) onFinished(MakeServerResponse(response));
                               return;
                           }
                           // No response: the record carries no status and no headers.
                           ErrorResponse failure;
                           failure.result = false;
                           if (onFailed) onFailed(std::move(failure));
                       });
}

ServerResponse Networking::MakeServerResponse(const tw::http::HttpResponse& response) {
    ServerResponse envelope;
    envelope.setServerResponse(response.body);
    envelope.headers = ConvertHeaders(response.headers);
    envelope.statusCode = response.statusCode;
    return envelope;
}

ResponseHeaders Networking::ConvertHeaders(const tw::http::HttpHeaders& headers) {
    ResponseHeaders converted;
    for (const tw::http::HttpHeaders::Entry& entry : headers.Entries())
        converted[entry.name].push_back(entry.value);
    return converted;
}

std::string Networking::ApplicationVersion() { return tw::device::DeviceSettings::VersionName(); }

std::string Networking::AppendVersion(std::string url) {
    url += url.find('?') == std::string::npos ? "?v=" : "&v=";
    url += ApplicationVersion();
    return url;
}

std::string Networking::LoggableUrl(std::string_view url) {
    std::string_view rest = url;
    std::string loggable;
    if (std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        loggable.append(rest.substr(0, scheme + 3));
        rest.remove_prefix(scheme + 3);
        std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
        std::size_t at = rest.substr(0, authorityEnd).rfind('@');
        if (at != std::string_view::npos) rest.remove_prefix(at + 1);  // user:password@
    }
    std::size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    std::size_t query = rest.find('?');
    if (query == std::string_view::npos) return loggable.append(rest);
    loggable.append(rest.substr(0, query + 1));
    return loggable.append(MaskQuery(rest.substr(query + 1)));
}

}  // namespace Tamblewood::Networking
