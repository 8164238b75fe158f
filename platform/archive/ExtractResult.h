// The outcome of unpacking one archive: how many files it gave, or why it gave none.
// A plain value.
#pragma once

#include <string>

namespace tw::archive {

class ExtractResult {
public:
    static ExtractResult Success(int files) { return ExtractResult(files, {}); }
    static ExtractResult Failure(std::string message) { return ExtractResult(0, std::move(message)); }

    bool Ok() const { return message.empty(); }
    // Why extraction failed; empty on success.
    const std::string& Message() const { return message; }
    int FilesExtracted() const { return files; }

private:
    ExtractResult(int files, std::string message) : files(files), message(std::move(message)) {}

    int files = 0;
    std::string message;
};

}  // namespace tw::archive
