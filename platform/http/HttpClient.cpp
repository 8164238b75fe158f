/*
 * Runs HTTP requests over curl's multi handle without a thread of its own. Send builds a Transfer,
 * configures its easy handle and adds it to the multi handle; if a step refuses, a ready-made
 * failure is queued in `refused` instead. Polling drives the sockets and then hands out refusals
 * and finished transfers through their completions. While data arrives, curl calls ReadHeader and
 * WriteBody with the Transfer as user pointer, and Conclude turns what they gathered into the
 * response. An easy handle must leave the multi handle before its Transfer is freed, so
 * cancelling, delivering and destroying all remove it first.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace tw::http {

namespace {

// curl's global setup must come before any other curl call; the once flag lets any number of
// clients share a single run of it.
void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Plain ranges are used rather than isalnum, so the result does not depend on the locale and a
// negative char is simply no match.
bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A header name or value that could smuggle another header or request line is refused.
std::string CheckHeader(const HttpHeaders::Entry& header) {
    // all_of holds for an empty name, so emptiness needs its own test.
    if (header.name.empty() || !std::ranges::all_of(header.name, IsTokenChar)) {
        return "refused: invalid header name";
    }
    // The length 3 is given because the literal's NUL would otherwise end the set after "\r\n".
    if (header.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        // The name has passed the token check and may be quoted; the value is left out of the
        // message.
        return "refused: line break or NUL in the value of header " + header.name;
    }
    return {};
}

// Returns a view into the caller's buffer, so a result that must outlast it has to be copied.
// "Location: /x\r\n" becomes "Location: /x", and a second call on the part after the colon gives
// "/x".
std::string_view TrimLine(std::string_view text) {
    while (!text.empty() &&
           (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

const char* MethodName(HttpRequest::Method method) {
    switch (method) {
        case HttpRequest::Method::Get:
            return "GET";
        case HttpRequest::Method::Post:
            return "POST";
        case HttpRequest::Method::Put:
            return "PUT";
        case HttpRequest::Method::Delete:
            return "DELETE";
    }
    // Reached only for a value outside the enumerators.
    return "GET";
}

}  // namespace

// Owns the multi handle; copying is off because two owners would clean it up twice. The client's
// destructor runs CancelAll first, so no easy handle is still attached when this cleanup runs.
struct HttpClient::Multi {
    Multi() : handle(curl_multi_init()) {}
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;
    ~Multi() { curl_multi_cleanup(handle); }
    CURLM* handle;
};

// One request in flight: the easy handle and everything it points at, which must live as
// long as the handle does. curl's callbacks receive a pointer to it; it never moves.
struct HttpClient::Transfer {
    // curl_easy_init can return null; Configure checks for that, so construction itself reports
    // nothing.
    Transfer(RequestId id, Completion completion)
        : id(id), easy(curl_easy_init()), completion(std::move(completion)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // Removes an unfinished download. After a successful rename `partPath` is empty and
        // nothing is deleted.
        DiscardPartFile();
        curl_easy_cleanup(easy);  // before the mime parts and header list it may point at
        // Both free functions accept null, so a transfer without mime parts or headers needs no
        // check.
        curl_mime_free(mime);
        curl_slist_free_all(headerList);
    }

    std::string Configure(HttpRequest& request);
    HttpResponse Conclude(CURLcode code);
    void DiscardPartFile();

    static size_t WriteBody(char* data, size_t size, size_t count, void* user);
    static size_t ReadHeader(char* data, size_t size, size_t count, void* user);

    RequestId id;
    CURL* easy;
    Completion completion;
    HttpResponse response;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    std::string postBody;      // the bytes curl sends; curl keeps only a pointer
    std::string downloadPath;  // final path of a download; empty when the body stays in memory
    std::string partPath;      // "<downloadPath>.XXXXXX.part", unique, while it is being written
    // Null for a body kept in memory, and also between closing the part file and renaming it,
    // while `partPath` is still set.
    std::FILE* partFile = nullptr;
    // Set by this class's own file and size checks; Conclude prefers it to curl's message.
    std::string writeError;
    // A negative value means no limit.
    int64_t maxBodyBytes = -1;
    // Counts bytes for memory and file bodies alike.
    int64_t bodyBytes = 0;
    // curl keeps a pointer to this buffer for the life of the easy handle. It starts empty so that
    // Conclude can tell whether curl wrote anything.
    char errorBuffer[CURL_ERROR_SIZE] = {};

private:
    void ConfigureTransport(const HttpRequest& request);
    std::string ConfigureBody(HttpRequest& request);
    std::string ConfigureHeaders(const HttpRequest& request);
    std::string ConfigureOutput(const HttpRequest& request);
    std::string EncodeForm(const std::vector<FormField>& fields);
    bool FinishDownload(int statusCode);
};

// Returns an empty string when the handle is ready, else the reason for refusing. The output comes
// last because it creates a file: a request refused for a bad header leaves nothing on disk.
// ConfigureBody may move the body out of `request`, so the request is not reusable afterwards.
std::string HttpClient::Transfer::Configure(HttpRequest& request) {
    if (!easy) {
        return "refused: could not create a transfer";
    }
    ConfigureTransport(request);
    if (std::string error = ConfigureBody(request); !error.empty()) {
        return error;
    }
    if (std::string error = ConfigureHeaders(request); !error.empty()) {
        return error;
    }
    return ConfigureOutput(request);
}

void HttpClient::Transfer::ConfigureTransport(const HttpRequest& request) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // The way back from an easy handle to its Transfer, read by DeliverFinished.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Any other scheme, such as file:, makes the transfer fail when it runs.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    // Both values must be positive to switch the check on. curl reports a stalled transfer with
    // its timeout code, so it arrives as TimedOut.
    if (request.lowSpeedBytesPerSecond > 0 && request.lowSpeedTime.count() > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(request.lowSpeedBytesPerSecond));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.lowSpeedTime.count()));
    }
    maxBodyBytes = request.maxBodyBytes;
    // One option avoids taking an open connection from the pool, the other avoids leaving this one
    // there; closing after use needs both.
    if (request.connection == HttpRequest::Connection::Close) {
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
}

// Joins escaped pairs: {"a", "b c"} and {"e", ""} give "a=b%20c&e=". The "&" is put before each
// pair except the first, which is known by `encoded` still being empty.
std::string HttpClient::Transfer::EncodeForm(const std::vector<FormField>& fields) {
    std::string encoded;
    for (const FormField& field : fields) {
        char* name = curl_easy_escape(easy, field.name.data(), static_cast<int>(field.name.size()));
        char* value = curl_easy_escape(easy, field.value.data(), static_cast<int>(field.value.size()));
        if (name && value) {
            encoded.append(encoded.empty() ? "" : "&").append(name).append("=").append(value);
        }
        // curl_free accepts null, so both calls are right whichever escape failed.
        curl_free(name);
        curl_free(value);
    }
    return encoded;
}

std::string HttpClient::Transfer::ConfigureBody(HttpRequest& request) {
    switch (request.bodyKind) {
        case HttpRequest::BodyKind::None:
            if (request.method == HttpRequest::Method::Get) {
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                return {};
            }
            break;  // POST, PUT and DELETE without a body send an empty one
        case HttpRequest::BodyKind::UrlEncodedForm:
            postBody = EncodeForm(request.formFields);
            break;
        case HttpRequest::BodyKind::Raw:
            // Moved, not copied: the request's body is gone after this.
            postBody = std::move(request.body);
            break;
        case HttpRequest::BodyKind::MultipartForm:
            mime = curl_mime_init(easy);
            for (const FormField& field : request.formFields) {
                curl_mimepart* part = curl_mime_addpart(mime);
                curl_mime_name(part, field.name.c_str());
                // curl copies the name and the data into the part, so the request's fields need
                // not outlive this call.
                curl_mime_data(part, field.value.data(), field.value.size());
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
            break;
    }
    // The explicit size lets a body contain NUL bytes and makes an empty one count as 0 bytes;
    // without it curl would measure with strlen. `postBody` must not change from here on, since
    // curl reads it during the transfer.
    if (!mime) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody.c_str());
    }
    // Both body options make curl send a POST. This replaces only the method word, so PUT, DELETE
    // and a GET with a body still send their data the same way.
    if (request.method != HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, MethodName(request.method));
    }
    return {};
}

std::string HttpClient::Transfer::ConfigureHeaders(const HttpRequest& request) {
    // The body decides its own content type: a form's boundary must match the header.
    std::string bodyType;
    if (request.bodyKind == HttpRequest::BodyKind::UrlEncodedForm) {
        bodyType = "application/x-www-form-urlencoded";
    } else if (request.bodyKind == HttpRequest::BodyKind::Raw) {
        bodyType = request.bodyContentType;
    }
    // A raw body without a type leaves the choice to the caller's header. A multipart form decides
    // although `bodyType` is empty, because curl writes that header itself with the boundary.
    const bool bodyDecidesType = request.bodyKind != HttpRequest::BodyKind::None &&
                                 !(request.bodyKind == HttpRequest::BodyKind::Raw && bodyType.empty());
    for (const HttpHeaders::Entry& header : request.headers) {
        // The part of the list built so far is freed by the destructor.
        if (std::string error = CheckHeader(header); !error.empty()) {
            return error;
        }
        // The caller's type is dropped rather than sent beside the body's own: text/plain on a raw
        // JSON body with its own type never goes out.
        if (bodyDecidesType && HeaderNamesEqual(header.name, "Content-Type")) {
            continue;
        }
        // "Name;" is curl's way to send a header with an empty value ("Name:" would drop it).
        const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        // curl copies the line, so the temporary may go, and returns the head of the list.
        headerList = curl_slist_append(headerList, line.c_str());
    }
    if (!bodyType.empty()) {
        headerList = curl_slist_append(headerList, ("Content-Type: " + bodyType).c_str());
    }
    // No "Expect: 100-continue" round trip before bodies.
    headerList = curl_slist_append(headerList, "Expect:");
    // curl keeps only the pointer, so the list stays with the Transfer until the easy handle is
    // cleaned up.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    return {};
}

std::string HttpClient::Transfer::ConfigureOutput(const HttpRequest& request) {
    // Without a path `partFile` stays null, and that makes WriteBody collect the body in memory.
    if (request.downloadPath.empty()) {
        return {};
    }
    downloadPath = request.downloadPath;
    // A name of its own, so two downloads to one path never write into the same part file.
    std::string pattern = downloadPath + ".XXXXXX.part";
    // 5 is the length of ".part", which mkstemps leaves alone while it replaces the X's in place.
    // The file lies in the target's folder, so the final rename does not have to cross file
    // systems.
    const int descriptor = mkstemps(pattern.data(), 5);
    if (descriptor < 0) {
        return "refused: cannot write a file beside " + downloadPath;
    }
    // Noted before fdopen, so the destructor removes the file even if fdopen fails.
    partPath = pattern;
    partFile = fdopen(descriptor, "wb");
    if (!partFile) {
        // A failed fdopen leaves the descriptor open; after a successful one fclose closes it.
        close(descriptor);
        return "refused: cannot write a file beside " + downloadPath;
    }
    return {};
}

// curl calls this for each piece of the body and aborts when the result differs from the number of
// bytes offered.
size_t HttpClient::Transfer::WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Counted before storing, so the piece that crosses the limit is not kept. With a limit of
    // 100, a body of exactly 100 bytes passes and the next byte aborts.
    transfer.bodyBytes += static_cast<int64_t>(bytes);
    if (transfer.maxBodyBytes >= 0 && transfer.bodyBytes > transfer.maxBodyBytes) {
        transfer.writeError = "the body is larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
        return 0;  // makes curl abort the transfer
    }
    if (!transfer.partFile) {
        transfer.response.body.append(data, bytes);
        return bytes;
    }
    if (std::fwrite(data, 1, bytes, transfer.partFile) != bytes) {
        transfer.writeError = "cannot write the download file " + transfer.partPath;
        return 0;  // makes curl abort the transfer
    }
    return bytes;
}

// curl calls this once per header line, including the status line and the blank line at the end.
size_t HttpClient::Transfer::ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line = TrimLine(std::string_view(data, size * count));
    if (line.starts_with("HTTP/")) {
        transfer.response.headers.Clear();  // a new response begins (after a 100 Continue, say)
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        transfer.response.headers.Add(std::string(line.substr(0, colon)),
                                      std::string(TrimLine(line.substr(colon + 1))));
    }
    // Skipped lines also count as consumed, since any other number would abort the transfer.
    return size * count;
}

// Closes before removing and clears both members, so a repeated call does nothing.
void HttpClient::Transfer::DiscardPartFile() {
    if (partFile) {
        std::fclose(partFile);
        partFile = nullptr;
    }
    if (!partPath.empty()) {
        std::remove(partPath.c_str());
        partPath.clear();
    }
}

// Moves a finished download to its final name. False means the file could not be completed, and
// Conclude then reports a failure.
bool HttpClient::Transfer::FinishDownload(int statusCode) {
    if (!partFile) {
        return true;
    }
    // fclose writes out the last buffered bytes, so a full disk may show only here; the result is
    // checked before the rename. The stream is gone even when closing fails, so `partFile` is
    // cleared at once to prevent a second close.
    const bool closed = std::fclose(partFile) == 0;
    partFile = nullptr;
    // An error reply still counts as a completed exchange, but its body is thrown away and a file
    // already at `downloadPath` is not touched.
    if (statusCode < 200 || statusCode >= 300) {
        DiscardPartFile();
        return true;
    }
    if (!closed || std::rename(partPath.c_str(), downloadPath.c_str()) != 0) {
        writeError = "cannot write the download file " + downloadPath;
        DiscardPartFile();
        return false;
    }
    partPath.clear();
    return true;
}

// Call it once, after the handle has left the multi handle: it moves the gathered response out.
HttpResponse HttpClient::Transfer::Conclude(CURLcode code) {
    HttpResponse result = std::move(response);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Status 0 means no HTTP reply was read. FinishDownload stands last, so a part file is renamed
    // only after curl reports success.
    if (code == CURLE_OK && status > 0 && FinishDownload(static_cast<int>(status))) {
        result.outcome = HttpResponse::Outcome::Completed;
        result.statusCode = static_cast<int>(status);
        return result;
    }
    DiscardPartFile();
    result.outcome =
        code == CURLE_OPERATION_TIMEDOUT ? HttpResponse::Outcome::TimedOut : HttpResponse::Outcome::Failed;
    // A failed request shows nothing partial: status, headers and any body bytes already received
    // are dropped.
    result.statusCode = 0;
    result.headers.Clear();
    result.body.clear();
    // The class's own message comes first because curl would describe an aborted write only in
    // general terms, without the limit or the file name.
    if (!writeError.empty()) {
        result.error = writeError;
    } else if (errorBuffer[0] != '\0') {
        result.error = errorBuffer;
    } else {
        result.error = code == CURLE_OK ? "no response" : curl_easy_strerror(code);
    }
    return result;
}

HttpClient::HttpClient() {
    EnsureCurlInitialised();
    // Created in the body, not in an initialiser, because global setup must have run before
    // curl_multi_init.
    multi = std::make_unique<Multi>();
}

// Detaches the transfers while the multi handle still exists.
HttpClient::~HttpClient() { CancelAll(); }

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion completion) {
    // A refused request uses up an id too, so its caller can still cancel it.
    const RequestId id = ++lastId;
    auto transfer = std::make_unique<Transfer>(id, std::move(completion));
    if (std::string error = transfer->Configure(request); !error.empty()) {
        Refuse(id, std::move(error), std::move(transfer->completion));
        return id;
    }
    // Adding the handle sends nothing yet; the transfer moves when the client is polled.
    if (curl_multi_add_handle(multi->handle, transfer->easy) != CURLM_OK) {
        Refuse(id, "refused: could not start the transfer", std::move(transfer->completion));
        return id;
    }
    // The map holds pointers, so a rehash leaves the Transfer at the address curl was given.
    transfers.emplace(id, std::move(transfer));
    return id;
}

// Queues the failure instead of calling the completion, so a completion never runs inside Send.
void HttpClient::Refuse(RequestId id, std::string error, Completion completion) {
    HttpResponse response;
    response.outcome = HttpResponse::Outcome::Failed;
    response.error = std::move(error);
    refused.push_back({id, std::move(response), std::move(completion)});
}

bool HttpClient::Cancel(RequestId id) {
    if (const auto found = transfers.find(id); found != transfers.end()) {
        // Must come before the erase, which frees the easy handle and deletes any part file.
        curl_multi_remove_handle(multi->handle, found->second->easy);
        transfers.erase(found);
        return true;
    }
    const auto before = refused.size();
    std::erase_if(refused, [id](const Refused& r) { return r.id == id; });
    return refused.size() != before;
}

void HttpClient::CancelAll() {
    for (auto& [id, transfer] : transfers) {
        curl_multi_remove_handle(multi->handle, transfer->easy);
    }
    transfers.clear();
    refused.clear();
}

void HttpClient::Poll() { PollOnce(); }

int HttpClient::PollOnce() {
    int running = 0;
    // Completions run after this call returns, not inside a curl callback, so they may add and
    // remove handles.
    curl_multi_perform(multi->handle, &running);
    return DeliverRefused() + DeliverFinished();
}

int HttpClient::DeliverRefused() {
    // Each entry stays in `refused` until its turn, so a completion can still cancel it (and sees it in
    // flight); refusals made by these completions wait for the next Poll.
    std::vector<RequestId> due;
    due.reserve(refused.size());
    for (const Refused& entry : refused) {
        due.push_back(entry.id);
    }
    int delivered = 0;
    for (const RequestId id : due) {
        const auto found = std::ranges::find(refused, id, &Refused::id);
        if (found == refused.end()) {
            continue;  // cancelled by an earlier completion of this Poll
        }
        // Taken out of the list before the call: a completion may Send or Cancel, which changes
        // `refused` and would invalidate `found`.
        Refused entry = std::move(*found);
        refused.erase(found);
        if (entry.completion) {
            entry.completion(entry.response);
        }
        ++delivered;
    }
    return delivered;
}

int HttpClient::DeliverFinished() {
    // Read every message first: a completion may cancel (and so free) another finished handle.
    std::vector<std::pair<RequestId, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi->handle, &queued)) {
        Transfer* transfer = nullptr;
        if (message->msg == CURLMSG_DONE &&
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer) == CURLE_OK) {
            // Copied out because the message is no longer valid once its handle is removed.
            finished.emplace_back(transfer->id, message->data.result);
        }
    }
    int delivered = 0;
    for (const auto& [id, code] : finished) {
        const auto found = transfers.find(id);
        if (found == transfers.end()) {
            continue;  // cancelled by an earlier completion of this Poll
        }
        // Out of the map before the completion runs, so the request no longer counts as in flight
        // there, and the completion can add or cancel others freely.
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers.erase(found);
        curl_multi_remove_handle(multi->handle, transfer->easy);
        const HttpResponse response = transfer->Conclude(code);
        // Moved to a local so that it outlives the Transfer, which is freed first along with its
        // curl handle.
        const Completion completion = std::move(transfer->completion);
        transfer.reset();
        if (completion) {
            completion(response);
        }
        ++delivered;
    }
    return delivered;
}

void HttpClient::PollFor(std::chrono::milliseconds wait) {
    // Returns without waiting when something was delivered. Refusals queued by those completions
    // cause no network activity, so waiting for them would use up the whole time.
    if (PollOnce() > 0 || !refused.empty()) {
        return;
    }
    // A negative wait becomes 0. curl_multi_poll waits out the time even with no socket open, so a
    // loop around this does not spin.
    curl_multi_poll(multi->handle, nullptr, 0, static_cast<int>(std::max<int64_t>(0, wait.count())), nullptr);
    PollOnce();
}

bool HttpClient::PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns true even with a
    // limit of 0.
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        // Short slices let `done` be tested again when it depends on something other than the
        // network. A limit of 250 ms with no activity gives waits of about 100, 100 and 50.
        PollFor(std::min(left, std::chrono::milliseconds(100)));
    }
    return true;
}

// A refused request counts as in flight until its completion has its turn.
bool HttpClient::IsInFlight(RequestId id) const {
    return transfers.contains(id) ||
           std::ranges::any_of(refused, [id](const Refused& r) { return r.id == id; });
}

int HttpClient::InFlightCount() const { return static_cast<int>(transfers.size() + refused.size()); }

std::optional<HttpClient::Progress> HttpClient::GetProgress(RequestId id) const {
    // Refused requests are not in this map, so they have no progress either.
    const auto found = transfers.find(id);
    if (found == transfers.end()) {
        return std::nullopt;
    }
    Progress progress;
    curl_off_t received = 0;
    // curl also reports -1 when the reply gives no length.
    curl_off_t total = -1;
    curl_easy_getinfo(found->second->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(found->second->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    progress.received = received;
    progress.total = total;
    return progress;
}

}  // namespace tw::http
