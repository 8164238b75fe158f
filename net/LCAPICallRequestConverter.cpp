#include "net/LCAPICallRequestConverter.h"

#include <utility>

#include "net/RequestRefusal.h"

namespace Tamblewood::Networking {

void LCAPICallRequestConverter::SendClassroomCollabResultToServer(
    const std::string& /*questionId*/, bool /*isCompleted*/,
    const nlohmann::json& /*arrayOfEntireTrialsJsonNode*/, OnDownloadSuccess /*onSuccess*/,
    OnDownloadFailure onFailure) {
    RequestRefusal::Refuse("SendClassroomCollabResultToServer", NotOffered(), std::move(onFailure));
}

}  // namespace Tamblewood::Networking
