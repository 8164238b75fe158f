/*
 * Checks which request converter the facade picks for a game mode, and how a call ends when it
 * cannot be sent. Init attaches a converter or leaves the facade without one, and later calls go
 * through it or are refused. A refusal reaches the caller's callback some frames after the call,
 * so tests run Frames(2) before they judge the outcome. Ending objects collect the callbacks, and
 * the captured warnings show the reason for the refusal.
 */
#include <gtest/gtest.h>

#include "net/APICallHandler.h"
#include "net/KVQAPICallRequestConverter.h"
#include "net/LCAPICallRequestConverter.h"
#include "net/NetworkManager.h"
#include "net/RequestRefusal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"

namespace Tamblewood::Networking {
namespace {

using GameMode = tw::core::GameConfigEnum::GameMode;

// How one refused call ended.
struct Ending {
    // Counters rather than flags, so a callback that runs twice is noticed.
    int successes = 0;
    int failures = 0;
    // Holds the latest failure, and is meaningful once failures is above zero.
    ErrorResponse failure;
};

class APICallHandlerTest : public tw::testing::EngineFixture {
protected:
    // Asks for the instance on each use, because one test restarts the engine in a loop and a kept
    // pointer could outlive its object.
    APICallHandler& Facade() { return *APICallHandler::Instance(); }

    // A missing converter becomes "none", so the table of cases can compare plain text.
    std::string ConverterName() {
        APICallRequestConverterBase* converter = Facade().GetConverter();
        return converter ? std::string(converter->Name()) : "none";
    }

    // The callback holds a reference, so the Ending must live until the frames that deliver the
    // answer have run.
    OnDownloadSuccess Success(Ending& ending) {
        return [&ending](const ServerResponse&) { ++ending.successes; };
    }
    OnDownloadFailure Failure(Ending& ending) {
        return [&ending](const ErrorResponse& failure) {
            ++ending.failures;
            ending.failure = failure;
        };
    }
};

TEST_F(APICallHandlerTest, ConverterIsChosenByEdition) {
    struct Case {
        GameMode gameMode;
        std::string converter;
    };
    // The last case casts a bare number to the enumeration and must end without a converter, not
    // with a default one.
    const Case cases[] = {
        {GameMode::LearningCenter, "LCAPICallRequestConverter"},
        {GameMode::Classroom, "LCAPICallRequestConverter"},
        {GameMode::KVQ, "KVQAPICallRequestConverter"},
        {GameMode::Brisklark, "none"},
        {GameMode::DUNRA, "KVQAPICallRequestConverter"},
        {static_cast<GameMode>(9), "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.gameMode));
        // The first converter chosen stays, so without a restart the later cases would all report
        // the one from the first case.
        RestartEngine();
        Facade().Init(c.gameMode);
        EXPECT_EQ(ConverterName(), c.converter);
    }
}

// A mode without a converter does not use up the choice: the second Init still picks one, and the
// third changes nothing.
TEST_F(APICallHandlerTest, FirstInitThatChoosesAConverterWins) {
    Facade().Init(GameMode::Brisklark);
    EXPECT_TRUE(LoggedWarning("has no request converter"));
    Facade().Init(GameMode::LearningCenter);
    Facade().Init(GameMode::KVQ);
    EXPECT_EQ(ConverterName(), "LCAPICallRequestConverter");

    // Facade, converter and HTTP front share the facade's persistent object, one of each.
    tw::engine::GameObject& object = Facade().Owner();
    // Awake must find the manager on the shared object instead of adding another. The counts over
    // the whole engine would also reveal a duplicate on a different object.
    EXPECT_EQ(Facade().GetConverter()->GetNetworkManager(), object.GetComponent<NetworkManager>());
    EXPECT_EQ(GetEngine().FindObjectsOfType<APICallRequestConverterBase>().size(), 1u);
    EXPECT_EQ(GetEngine().FindObjectsOfType<NetworkManager>().size(), 1u);
    EXPECT_EQ(object.GetComponent<APICallRequestConverterBase>(), Facade().GetConverter());
}

TEST_F(APICallHandlerTest, CallsOnlyTheRirudadiZorivaConverterServesFailOnThePartnerConverter) {
    Facade().Init(GameMode::KVQ);
    using Call = std::function<void(APICallHandler&, OnDownloadSuccess, OnDownloadFailure)>;
    // The lambdas give calls with different arguments one signature. The names must match the
    // operation names exactly, since the failure message and the warning are searched for them.
    const std::pair<std::string, Call> calls[] = {
        {"SchoolStudentGuestLogin",
         [](APICallHandler& f, auto ok, auto fail) { f.SchoolStudentGuestLogin("School", "Ana", ok, fail); }},
        {"UpdateUserProfile",
         [](APICallHandler& f, auto ok, auto fail) { f.UpdateUserProfile("S", "A", ok, fail); }},
        {"SendClassroomCollabResultToServer",
         [](APICallHandler& f, auto ok, auto fail) {
             f.SendClassroomCollabResultToServer("q-1", true, nlohmann::json::array(), ok, fail);
         }},
        {"GetCollabClassroomStudentList",
         [](APICallHandler& f, auto ok, auto fail) { f.GetCollabClassroomStudentList(ok, fail); }},
        {"GetStudentGameReportList",
         [](APICallHandler& f, auto ok, auto fail) { f.GetStudentGameReportList(ok, fail); }},
        {"RequestVerifyEmail", [](APICallHandler& f, auto ok, auto fail) { f.RequestVerifyEmail(ok, fail); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        Ending ending;
        call(Facade(), Success(ending), Failure(ending));
        // A callback that ran inside the call could reach a caller that has not finished its own
        // set-up, so the count must still be zero here.
        EXPECT_EQ(ending.failures, 0) << "the failure arrives after the call has returned";
        Frames(2);
        EXPECT_EQ(ending.successes, 0);
        ASSERT_EQ(ending.failures, 1);
        EXPECT_FALSE(ending.failure.result);
        EXPECT_EQ(ending.failure.type, RequestRefusal::GeneralErrorType);
        EXPECT_NE(ending.failure.message.find(name), std::string::npos);
        EXPECT_TRUE(LoggedWarning(name + " was not sent: only the Rirudadi Zoriva converter offers it"));
    }
}

// Covers three callback shapes: a success and failure pair, an optional picture and a shared
// pointer. Each must be called exactly once, with the empty value where there is no failure
// callback.
TEST_F(APICallHandlerTest, WithoutConverterEveryCallEndsInItsOneFailure) {
    Facade().Init(GameMode::Brisklark);
    Ending login;
    Facade().UserLogin("ana", "pw", "dunrapass", Success(login), Failure(login));
    int pictures = 0;
    // Starts with a picture in it, so finding it empty at the end proves that the callback
    // delivered an empty value.
    std::optional<FetchedPicture> picture{FetchedPicture{}};
    Facade().GetStageImageByRelativePath("stage_1.png", tw::core::LangType::English,
                                         [&](std::optional<FetchedPicture> got) {
                                             picture = std::move(got);
                                             ++pictures;
                                         });
    int collections = 0;
    Facade().GetLevelDetailsJSONByProgramType(
        tw::core::LCEnum::ProgramType::Explorer,
        [&](std::shared_ptr<tw::learning::LCLevelDetailsCollection> got) {
            EXPECT_EQ(got, nullptr);
            // Counts the calls because the null check inside the callback would pass unnoticed if
            // the callback never ran.
            ++collections;
        });
    Frames(2);
    EXPECT_EQ(login.successes, 0);
    EXPECT_EQ(login.failures, 1);
    EXPECT_EQ(login.failure.type, RequestRefusal::GeneralErrorType);
    EXPECT_EQ(pictures, 1);
    EXPECT_FALSE(picture);
    EXPECT_EQ(collections, 1);
    EXPECT_TRUE(LoggedWarning("UserLogin was not sent: this edition has no request converter"));
}

TEST_F(APICallHandlerTest, OperationsAConverterDoesNotOfferFailWithItsName) {
    // The interface's default answer, as a converter that offers nothing would give it.
    struct BareConverter : APICallRequestConverterBase {};
    // The converter is added directly to an object, without the facade, so the refusal comes from
    // the interface's own default method.
    auto& converter = tw::engine::GameObject::Create("Bare").AddComponent<BareConverter>();
    Ending ending;
    converter.GetQuestionDetail(57, Success(ending), Failure(ending));
    Frames(2);
    EXPECT_EQ(ending.successes, 0);
    EXPECT_EQ(ending.failures, 1);
    // BareConverter overrides nothing, so the reason carries the base's name rather than its own.
    EXPECT_TRUE(LoggedWarning(
        "GetQuestionDetail was not sent: APICallRequestConverterBase does not offer this call"));
}

}  // namespace
}  // namespace Tamblewood::Networking
