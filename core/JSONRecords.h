// Plain records encoded field by field: the generic base with Create and GetJSON, the messages of
// the web-page script bridge (input {"action":..,"request":{..}}, output {"response":{"success":..}},
// callback {"response":{"action":..}}) and the analytics event record. Plain values; main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/RecordCodec.h"
#include "platform/json/RecordWriter.h"

namespace Tamblewood::Core {

// Base of a record type T that lists its fields (DescribeFields).
template <class T>
class JSONClassBase {
public:
    // Success holding none for an empty text; a failure with the parser's message for text that is
    // not a JSON object.
    static tw::Result<std::optional<T>> Create(std::string_view jsonStr) {
        return RecordCodec::Decode<T>(jsonStr);
    }
    std::string GetJSON() const { return RecordCodec::Encode(static_cast<const T&>(*this)); }
};

struct DefaultJSONRequest {
    void DescribeFields(RecordFields&) {}
};

struct DefaultJSONResponse {
    bool success = false;
    void DescribeFields(RecordFields& fields) { fields("success", success); }
};

struct DefaultCallbackJSONResponse {
    std::string action;
    void DescribeFields(RecordFields& fields) { fields("action", action); }
};

template <class T, class Request = DefaultJSONRequest>
class JSInputJSONBase : public JSONClassBase<T> {
public:
    JSInputJSONBase() = default;
    explicit JSInputJSONBase(std::string action, Request request = Request{})
        : action(std::move(action)), request(std::move(request)) {}

    void DescribeFields(RecordFields& fields) { fields("action", action)("request", request); }

    std::string action;
    Request request;
};

template <class T, class Response = DefaultJSONResponse>
class JSOutputJSONBase : public JSONClassBase<T> {
public:
    bool GetIsSuccess() const { return response.success; }
    void DescribeFields(RecordFields& fields) { fields("response", response); }

    Response response;
};

template <class T, class Response = DefaultCallbackJSONResponse>
class JSCallbackJSONBase : public JSONClassBase<T> {
public:
    const std::string& GetAction() const { return response.action; }
    void DescribeFields(RecordFields& fields) { fields("response", response); }

    Response response;
};

class GeneralCallbackJSON : public JSCallbackJSONBase<GeneralCallbackJSON, DefaultCallbackJSONResponse> {};

// An analytics event record.
struct DataContent {
    std::string Event;
    int TouchEvent = 0;
    std::string Category;
    std::string Label;

    // {"Event":..,"TouchEvent":"3","Category":..,"Label":..}: the number as a JSON string.
    tw::json::RecordWriter ToJSON() const {
        tw::json::RecordWriter writer;
        writer.Add("Event", Event).AddNumberAsString("TouchEvent", TouchEvent).Add("Category", Category);
        writer.Add("Label", Label);
        return writer;
    }
};

// The web bridge's window-close watch; nothing to set up outside a browser.
class WindowCloseDetector {
public:
    static void Init() {}
};

}  // namespace Tamblewood::Core
