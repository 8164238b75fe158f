// Test fixture for the progress report against the local game server: a guest session of the
// test's own on the server, the report scene ready, and helpers that store results through the
// game's own result request and open the report. Test support only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "account/AccountRequests.h"
#include "net/APICallHandler.h"
#include "net/EntireTrial.h"
#include "net/testing/ConverterServerFixture.h"
#include "screens/report/testing/ReportSceneFixture.h"

namespace tw::screens::testing {

class ReportServerFixture : public net::testing::ConverterServerFixture, public ReportReading {
protected:
    using APICallHandler = Tamblewood::Networking::APICallHandler;
    using ReportReading::Shown;  // the text of a label, not whether an object shows

    void SetUp() override {
        ConverterServerFixture::SetUp();
        if (HasFatalFailure()) return;
        PrepareForReport();
        APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::LearningCenter);
        LogInAsGuest(*APICallHandler::Instance()->GetConverter());
    }

    // A finished question, sent as the result panel sends it: one attempt with these stars and
    // this time on the question.
    void SendResult(int questionId, int qiqgId, int stars, int milliseconds) {
        const std::string trials = R"({"trialsList":[{"answer":[],"starCollected":)" + std::to_string(stars) +
                                   R"(,"collectablesCollected":1,"timeSpend":)" +
                                   std::to_string(milliseconds) + R"(,"order":1}]})";
        const Tamblewood::Networking::EntireTrial trial(userId, std::to_string(questionId), qiqgId,
                                                        "complete", trials, "easy", 1700000000);
        int outcomes = 0;
        bool sent = false;
        account::AccountRequests::SendResultToServer(
            trial,
            [&] {
                ++outcomes;
                sent = true;
            },
            [&](account::AccountRequests::ErrorType) { ++outcomes; });
        ASSERT_TRUE(WaitFor([&] { return outcomes > 0; }));
        ASSERT_TRUE(sent) << "question " << questionId;
    }
    // The first two missions of the first level: three stars in 42 s, then two in 65 s.
    void PlayTwoQuestions() {
        SendResult(101, 1101, 3, 42'000);
        SendResult(102, 1102, 2, 65'000);
    }

    // Loads the report and waits until it shows a level, or a popup says it cannot.
    bool OpenReport() {
        GetEngine().Scenes().Load("InAppReport");
        Frames(1);
        return WaitForReportOrPopup();
    }
    bool WaitForReportOrPopup() {
        return WaitFor([] {
            IARManager* manager = IARManager::Instance();
            return (manager && manager->showingTab.Get()) || Find("GeneralYellowButton_TRY_AGAIN");
        });
    }
};

}  // namespace tw::screens::testing
