/*
 * Turns result records into JSON request bodies, singly or as a list of saved ones. The options
 * choose the leading members: saved data carries the user and the time, other records the token
 * and language, and a creative-space record that is not saved data has neither pair.
 * BuildSavedList runs Build with the same options for each record.
 */
#include "net/EntireTrialBody.h"

#include "net/RequestValues.h"

namespace Tamblewood::Networking {

std::optional<JsonBody> EntireTrialBody::Build(const EntireTrial& entireTrial, const Options& options) {
    const bool isLC = options.dialect == Dialect::RirudadiZoriva;
    // The creative-space option counts only in this dialect; elsewhere it is ignored and the
    // question id is sent as usual.
    const bool isCreativeSpace = isLC && options.isCreativeSpace;
    JsonBody body;
    if (options.isSavedData) {
        body.AddNumber("userId", entireTrial.user_id).AddNumber("createdAt", entireTrial.timestamp);
    } else if (!isCreativeSpace) {
        body.Add("token", RequestValues::Token())
            .Add("lang", isLC ? RequestValues::ResultLangCode() : RequestValues::PlainLangCode());
    }
    if (isCreativeSpace) {
        body.Add("questionUniqueId", entireTrial.question_id).Add("name", options.userName);
    } else {
        body.Add("questionId", entireTrial.question_id);
        if (isLC && entireTrial.GetIsValidQuestionInQuestionGroupId())
            body.AddNumber("qiqg_id", entireTrial.qiqg_id);
    }
    body.Add("status", entireTrial.status);
    if (!entireTrial.difficulty.empty()) body.Add("difficulty", entireTrial.difficulty);
    // This can fail after the other members are in; the partly built body is then dropped, so a
    // caller gets a full body or none.
    if (!body.AddMembersOf(entireTrial.trials_json)) return std::nullopt;
    return body;
}

std::optional<std::vector<JsonBody>> EntireTrialBody::BuildSavedList(
    const std::vector<EntireTrial>& entireTrialList, Dialect dialect, int* refusedRecordId) {
    std::vector<JsonBody> bodies;
    bodies.reserve(entireTrialList.size());
    const Options options{dialect, true, false, {}};
    for (const EntireTrial& entireTrial : entireTrialList) {
        std::optional<JsonBody> body = Build(entireTrial, options);
        if (!body) {
            // One refused record discards the whole list, and its id tells the caller which it
            // was. The pointer may be null, and its target is not written on success.
            if (refusedRecordId) *refusedRecordId = entireTrial.id;
            return std::nullopt;
        }
        bodies.push_back(std::move(*body));
    }
    return bodies;
}

}  // namespace Tamblewood::Networking
