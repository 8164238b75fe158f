// The outcome of fallible work, shared by every layer: a `Status` (success, or a code and a
// message saying what went wrong) and a `Result<T>` (a value, or the status saying why there is
// none). Plain values; any thread. Messages are for logs and players' error texts, so they never
// carry passwords, tokens or the quoted text of outside input.
//
// Both are [[nodiscard]]: an outcome is acted on (checked, logged, passed up or retried). To drop
// one on purpose, call IgnoreError() on it, with a comment at the call site that says why losing
// that failure is harmless there: `queue.Flush().IgnoreError();  // refilled on the next start`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tw {

class [[nodiscard]] Status {
public:
    // What kind of failure, for callers that act on it; the message says the details.
    enum class Code {
        Ok = 0,
        Invalid,      // the input is malformed or out of range (a map, a reply, a file's text)
        NotFound,     // a named file, key or record is not there
        Io,           // the file system, the database or the network failed underneath
        Refused,      // the work was not allowed (a guard, a peer's refusal, a quitting app)
        Unavailable,  // the service is not there or not ready; trying later may work
        Failed,       // any other failure
    };

    static Status Success() { return Status(Code::Ok, {}); }
    static Status Failure(std::string message, Code code = Code::Failed) {
        return Status(code == Code::Ok ? Code::Failed : code, std::move(message));
    }
    static Status Invalid(std::string message) { return Failure(std::move(message), Code::Invalid); }
    static Status NotFound(std::string message) { return Failure(std::move(message), Code::NotFound); }
    static Status Io(std::string message) { return Failure(std::move(message), Code::Io); }
    static Status Refused(std::string message) { return Failure(std::move(message), Code::Refused); }
    static Status Unavailable(std::string message) { return Failure(std::move(message), Code::Unavailable); }

    bool Ok() const { return code == Code::Ok; }
    Code GetCode() const { return code; }
    // Empty on success.
    const std::string& Message() const { return message; }

    // Drops the outcome on purpose; the caller's comment says why (see the top of this file).
    void IgnoreError() const {}

    // The same failure with `context` in front ("coding.db: " + message); success stays success.
    Status WithContext(std::string_view context) const {
        if (Ok()) return *this;
        return Status(code, std::string(context) + message);
    }

private:
    Status(Code code, std::string message) : code(code), message(std::move(message)) {}

    Code code = Code::Ok;
    std::string message;
};

// Work that gives no value returns a plain Status; where "nothing there" is no error, the value
// is a std::optional (Result<std::optional<T>>) rather than a NotFound failure.
template <class T>
class [[nodiscard]] Result {
public:
    static Result Success(T value) { return Result(std::move(value)); }
    static Result Failure(Status status) { return Result(std::move(status)); }
    static Result Failure(std::string message, Status::Code code = Status::Code::Failed) {
        return Result(Status::Failure(std::move(message), code));
    }

    // A value converts, so `return value;` and `return Status::Invalid("...");` both read well.
    Result(T value) : value(std::move(value)) {}
    // A success status carries no value, so it is turned into a failure here rather than later.
    Result(Status failure)
        : status(failure.Ok() ? Status::Failure("Result: success given without a value")
                              : std::move(failure)) {}

    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }
    const Status& GetStatus() const { return status; }
    // Empty when Ok().
    const std::string& Message() const { return status.Message(); }
    Status::Code GetCode() const { return status.GetCode(); }

    // Only when Ok().
    const T& Value() const& { return *value; }
    T& Value() & { return *value; }
    T&& Value() && { return std::move(*value); }
    const T* operator->() const { return &*value; }
    T* operator->() { return &*value; }
    // Drops the outcome, value and all, on purpose; the caller's comment says why.
    void IgnoreError() const {}

    // The value, or `fallback` after a failure.
    T ValueOr(T fallback) const& { return value ? *value : std::move(fallback); }
    T ValueOr(T fallback) && { return value ? std::move(*value) : std::move(fallback); }

private:
    std::optional<T> value;
    Status status = Status::Success();
};

}  // namespace tw
