/*
 * Checks how Result and Status carry a value or a failure through conversion, context and moves,
 * including the rule that success without a value counts as a failure.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Result.h"

namespace tw {
namespace {

// Uses both implicit conversions to Result: a failed Status, or the digit's distance from '0', so
// '7' gives 7.
Result<int> ParseDigit(char c) {
    if (c < '0' || c > '9') return Status::Invalid(std::string("not a digit: ") + c);
    return c - '0';
}

TEST(ResultTest, ValueOrStatusWithItsCode) {
    Result<int> seven = ParseDigit('7');
    ASSERT_TRUE(seven.Ok());
    EXPECT_EQ(seven.Value(), 7);
    EXPECT_TRUE(seven.GetStatus().Ok());
    EXPECT_EQ(seven.Message(), "");

    Result<int> letter = ParseDigit('x');
    ASSERT_FALSE(letter.Ok());
    EXPECT_EQ(letter.GetCode(), Status::Code::Invalid);
    EXPECT_EQ(letter.Message(), "not a digit: x");
    EXPECT_EQ(letter.ValueOr(-1), -1);
}

TEST(ResultTest, SuccessStatusWithoutValueIsAFailure) {
    Result<int> none = Status::Success();
    EXPECT_FALSE(none.Ok());
    EXPECT_EQ(none.GetCode(), Status::Code::Failed);
    // A failure cannot carry the code Ok either; it is changed to Failed.
    EXPECT_EQ(Status::Failure("x", Status::Code::Ok).GetCode(), Status::Code::Failed);
}

TEST(ResultTest, ContextPrefixesOnlyFailures) {
    EXPECT_EQ(Status::Io("disk full").WithContext("coding.db: ").Message(), "coding.db: disk full");
    EXPECT_TRUE(Status::Success().WithContext("coding.db: ").Ok());
}

TEST(ResultTest, HoldsMoveOnlyValues) {
    Result<std::unique_ptr<int>> held = std::make_unique<int>(3);
    ASSERT_TRUE(held.Ok());
    // Value() on an rvalue moves the pointer out; the lvalue overloads return a reference, from
    // which a unique_ptr cannot be copied.
    std::unique_ptr<int> taken = std::move(held).Value();
    EXPECT_EQ(*taken, 3);

    Result<std::unique_ptr<int>> gone = Status::NotFound("no such key");
    EXPECT_EQ(std::move(gone).ValueOr(nullptr), nullptr);
    Result<std::unique_ptr<int>> kept = std::make_unique<int>(4);
    EXPECT_EQ(*std::move(kept).ValueOr(nullptr), 4);
}

}  // namespace
}  // namespace tw
