// The HTTP front: the one road from the request converters (and the usage-log uploader) to the
// game server. Appends the version, adds the fixed headers, wraps every finished exchange in a
// ServerResponse and a missing one in an ErrorResponse, and follows the server's "redirection"
// header for 301, 303 and 307. A component; it owns its HTTP client and polls it once a frame
// (Poll phase) from Awake to OnDestroy, so a request in flight when it is destroyed is dropped
// without a callback. Main thread only; each call is independent.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DeveloperCredential.h"
#include "core/GameDataConstant.h"
#include "core/Logable.h"
#include "net/RequestCallbacks.h"

namespace tw::http {
class HttpClient;
}

namespace Tamblewood::Networking {

class NetworkManager : public LogableMonoBahaviour {
public:
    using ManagerType = tw::core::GameDataConstant::ManagerType;
    using RequestAuthorization = Core::DeveloperCredential::RequestAuthorization;
    using OnPictureSuccess = std::function<void(const FetchedPicture&)>;

    // Redirections followed in a row before the caller's failure callback ends the chain.
    static constexpr int MaxRedirections = 5;

    NetworkManager();
    ~NetworkManager() override;

    // Every operation returns at once; exactly one of the two callbacks is called later, on the main
    // thread (a missing one drops that outcome). managerTye and callFromDB carry no meaning.
    // A form POST; `authorization` asks for the developer credential on this request only.
    void PostRequest(ManagerType managerTye, std::string url, std::optional<FormParams> wwwParams,
                     OnDownloadSuccess onDownloadSuccess, OnDownloadFailure onDownloadFailure,
                     bool isAddVersion, RequestAuthorization authorization = RequestAuthorization::None);
    // A POST of a text body (as a rule JSON).
    void PostRequest(ManagerType managerTye, std::string url, std::optional<std::string> body,
                     std::optional<FormParams> wwwParams, OnDownloadSuccess onDownloadSuccess,
                     OnDownloadFailure onDownloadFailure, bool isAddVersion);
    void GetRequest(ManagerType managerTye, std::string url, std::optional<FormParams> wwwParams,
                    OnDownloadSuccess onDownloadSuccess, OnDownloadFailure onDownloadFailure,
                    bool isAddVersion);
    void PutRequest(ManagerType managerTye, std::string url, std::optional<std::string> body,
                    OnDownloadSuccess onDownloadSuccess, OnDownloadFailure onDownloadFailure,
                    bool isAddVersion);
    // The one road of the four above. An unknown method text is sent as POST.
    void Request(bool callFromDB, ManagerType managerTye, std::string_view method, std::string url,
                 std::optional<FormParams> wwwParams, std::optional<std::string> body,
                 OnDownloadSuccess onDownloadSuccess, OnDownloadFailure onDownloadFailure, bool isAddVersion,
                 RequestAuthorization authorization = RequestAuthorization::None);

    // A plain fetch of a picture: no version, none of the fixed headers. Anything but a 2xx reply
    // with a body fails, with the reason in `message`.
    void DownloadImage(std::string url, OnPictureSuccess onDownloadSuccess,
                       OnDownloadFailure onDownloadFailure);

    // True when the exchange was a 301, 303 or 307 naming a "redirection" target, which is then
    // fetched (GET, no fields, no body, no version) and reported to the same callbacks.
    bool needErrorCodeHandler(int statusCode, const ResponseHeaders& headers,
                              const OnDownloadSuccess& onDownloadSuccess,
                              const OnDownloadFailure& onDownloadFailure);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Send(std::string_view method, std::string url, const FormParams& params,
              const std::optional<std::string>& body, RequestAuthorization authorization,
              OnDownloadSuccess onDownloadSuccess, OnDownloadFailure onDownloadFailure, int redirections);
    void HandleSuccess(const ServerResponse& response, const OnDownloadSuccess& onDownloadSuccess,
                       const OnDownloadFailure& onDownloadFailure, int redirections);
    void HandleFailure(const ErrorResponse& response, const OnDownloadSuccess& onDownloadSuccess,
                       const OnDownloadFailure& onDownloadFailure, int redirections);
    bool FollowRedirection(int statusCode, const ResponseHeaders& headers,
                           const OnDownloadSuccess& onDownloadSuccess,
                           const OnDownloadFailure& onDownloadFailure, int redirections);
    tw::engine::Routine DownloadImageRoutine(std::string url, OnPictureSuccess onDownloadSuccess,
                                             OnDownloadFailure onDownloadFailure);

    std::unique_ptr<tw::http::HttpClient> client;  // never null
    int pollHook = 0;                              // frame hook id while awake; 0 otherwise
};

}  // namespace Tamblewood::Networking
