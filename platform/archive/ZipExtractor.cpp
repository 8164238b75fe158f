#include "platform/archive/ZipExtractor.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace tw::archive {

namespace {

namespace fs = std::filesystem;

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct Entry {
    zip_uint64_t index;
    std::string name;
    bool isFolder;
};

std::string ZipError(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

// Why an entry's name may not be written under the target, or empty when it may.
std::string RefusalOf(std::string_view name) {
    if (name.empty()) {
        return "an entry has an empty name";
    }
    if (name.front() == '/' || name.find('\\') != std::string_view::npos ||
        (name.size() > 1 && name[1] == ':')) {
        return "entry '" + std::string(name) + "' has an absolute or non-portable path";
    }
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") {
            return "entry '" + std::string(name) + "' escapes the target folder";
        }
        start = end + 1;
    }
    return {};
}

bool IsSymbolicLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        return false;
    }
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// Every entry, checked before anything is written.
std::string ListEntries(zip_t* archive, const EntryFilter& mayWrite, std::vector<Entry>& entries) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        if (!raw) {
            return "entry " + std::to_string(i) + " has no readable name: " + ZipError(archive);
        }
        const std::string name = raw;
        if (std::string refusal = RefusalOf(name); !refusal.empty()) {
            return "refused: " + refusal;
        }
        if (IsSymbolicLink(archive, index)) {
            return "refused: entry '" + name + "' is a symbolic link";
        }
        if (mayWrite && !mayWrite(name)) {
            return "refused: entry '" + name + "' is not a file this archive may write";
        }
        entries.push_back({index, name, name.back() == '/'});
    }
    return {};
}

std::string WriteEntry(zip_t* archive, const Entry& entry, const fs::path& file) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) {
        return "cannot create the folder for '" + entry.name + "': " + error.message();
    }
    std::unique_ptr<zip_file_t, EntryCloser> source(zip_fopen_index(archive, entry.index, 0));
    if (!source) {
        return "cannot read entry '" + entry.name + "': " + ZipError(archive);
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return "cannot write '" + entry.name + "'";
    }
    char buffer[64 * 1024];
    zip_int64_t read = 0;
    while ((read = zip_fread(source.get(), buffer, sizeof buffer)) > 0) {
        if (std::fwrite(buffer, 1, static_cast<size_t>(read), out.get()) != static_cast<size_t>(read)) {
            return "cannot write '" + entry.name + "'";
        }
    }
    // The data's CRC is checked as the last bytes are read; a mismatch shows up as a read error.
    if (read < 0) {
        return "entry '" + entry.name +
               "' is damaged: " + zip_error_strerror(zip_file_get_error(source.get()));
    }
    if (std::fclose(out.release()) != 0) {
        return "cannot write '" + entry.name + "'";
    }
    return {};
}

std::string WriteEntries(zip_t* archive, const std::vector<Entry>& entries, const fs::path& staging) {
    for (const Entry& entry : entries) {
        const fs::path path = staging / fs::path(entry.name).relative_path();
        if (entry.isFolder) {
            std::error_code error;
            fs::create_directories(path, error);
            if (error) {
                return "cannot create folder '" + entry.name + "': " + error.message();
            }
        } else if (std::string failure = WriteEntry(archive, entry, path); !failure.empty()) {
            return failure;
        }
    }
    return {};
}

// A fresh, empty folder inside stagingRoot, which must share the target's file system so that
// every move into place is a rename.
std::string MakeStaging(const fs::path& stagingRoot, const fs::path& target, fs::path& staging) {
    std::error_code error;
    fs::create_directories(stagingRoot, error);
    std::string pattern = (stagingRoot / ".unzip-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
        return "cannot create a temporary folder in " + stagingRoot.string();
    }
    staging = pattern;
    fs::path existing = target;
    while (!fs::exists(existing, error) && existing.has_relative_path()) existing = existing.parent_path();
    struct stat stagingStat {};
    struct stat targetStat {};
    if (stat(staging.c_str(), &stagingStat) != 0 || stat(existing.c_str(), &targetStat) != 0 ||
        stagingStat.st_dev != targetStat.st_dev) {
        return "the temporary folder " + stagingRoot.string() + " is not on the file system of " +
               target.string();
    }
    return {};
}

// One staged item, by its path relative to the staged tree.
struct StagedItem {
    fs::path relative;
    bool isFolder;
};

// Lists the staged tree, parents before children, and refuses it whole when one of its paths meets
// the other kind (a file where a folder must go, or the reverse) in the target.
std::string CheckConflicts(const fs::path& staged, const fs::path& target, std::vector<StagedItem>& items) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(staged, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code query;  // a missing path reads as an error; its status says enough
        const fs::path relative = it->path().lexically_relative(staged);
        const bool isFolder = it->is_directory(query);
        const fs::path destination = target / relative;
        const fs::file_status there = fs::status(destination, query);
        if (isFolder && fs::exists(there) && !fs::is_directory(there)) {
            return "the archive's folder '" + relative.string() + "' would replace a file of " +
                   target.string();
        }
        if (!isFolder && fs::is_directory(fs::symlink_status(destination, query))) {
            return "the archive's file '" + relative.string() + "' would replace a folder of " +
                   target.string();
        }
        items.push_back({relative, isFolder});
    }
    // Path order keeps parents first and makes the moves the same on every file system.
    std::ranges::sort(items, {}, &StagedItem::relative);
    return error ? "cannot read the unpacked files: " + error.message() : std::string();
}

// What MoveIntoPlace changed in the target, so that a failure part way can be undone.
struct MoveJournal {
    std::vector<fs::path> createdFolders;               // in the order made
    std::vector<std::pair<fs::path, bool>> movedFiles;  // relative path, whether an older file was set aside
};

void Undo(const MoveJournal& journal, const fs::path& staged, const fs::path& replaced,
          const fs::path& target) {
    std::error_code ignored;
    for (auto it = journal.movedFiles.rbegin(); it != journal.movedFiles.rend(); ++it) {
        fs::rename(target / it->first, staged / it->first, ignored);
        if (it->second) fs::rename(replaced / it->first, target / it->first, ignored);
    }
    for (auto it = journal.createdFolders.rbegin(); it != journal.createdFolders.rend(); ++it) {
        fs::remove(target / *it, ignored);
    }
}

// Moves the staged tree into the target: whole when the target is new, else file by file,
// replacing what the archive replaces and keeping the rest. Replaced files are set aside in
// `replaced` until every move has worked, and put back when one fails.
std::string MoveIntoPlace(const fs::path& staged, const fs::path& replaced, const fs::path& target) {
    std::error_code error;
    if (!fs::exists(target, error)) {
        fs::create_directories(target.parent_path(), error);
        fs::rename(staged, target, error);
        return error ? "cannot move the files into " + target.string() + ": " + error.message()
                     : std::string();
    }
    std::vector<StagedItem> items;
    if (std::string conflict = CheckConflicts(staged, target, items); !conflict.empty()) {
        return conflict;
    }
    MoveJournal journal;
    for (const StagedItem& item : items) {
        const fs::path destination = target / item.relative;
        std::error_code query;  // a missing path reads as an error; its status says enough
        if (item.isFolder) {
            if (!fs::exists(fs::status(destination, query)) && fs::create_directory(destination, error)) {
                journal.createdFolders.push_back(item.relative);
            }
        } else {
            const bool hadOlder = fs::exists(fs::symlink_status(destination, query));
            if (hadOlder) {
                fs::create_directories((replaced / item.relative).parent_path(), error);
                if (!error) fs::rename(destination, replaced / item.relative, error);
            }
            if (!error) fs::rename(staged / item.relative, destination, error);
            if (!error) {
                journal.movedFiles.emplace_back(item.relative, hadOlder);
            } else if (hadOlder) {
                std::error_code ignored;
                fs::rename(replaced / item.relative, destination, ignored);
            }
        }
        if (error) {
            Undo(journal, staged, replaced, target);
            return "cannot move " + destination.string() + " into place: " + error.message();
        }
    }
    return {};
}

void RemoveStaging(const fs::path& staging) {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
}

Status Fail(const fs::path& staging, std::string message, Status::Code code) {
    RemoveStaging(staging);
    return Status::Failure(std::move(message), code);
}

Status::Code OpenFailureCode(int openError) {
    if (openError == ZIP_ER_NOENT) return Status::Code::NotFound;
    if (openError == ZIP_ER_NOZIP || openError == ZIP_ER_INCONS) return Status::Code::Invalid;
    return Status::Code::Io;
}

}  // namespace

Result<int> ExtractZip(const std::string& archivePath, const std::string& folder,
                       const std::string& stagingRoot, const EntryFilter& mayWrite) {
    if (folder.empty() || stagingRoot.empty()) {
        return Status::Invalid("ExtractZip: no target folder or no temporary folder given");
    }
    int openError = 0;
    ZipHandle archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        std::string message = "cannot open archive " + archivePath + ": " + zip_error_strerror(&error);
        zip_error_fini(&error);
        return Status::Failure(std::move(message), OpenFailureCode(openError));
    }
    std::vector<Entry> entries;
    if (std::string failure = ListEntries(archive.get(), mayWrite, entries); !failure.empty()) {
        return Status::Invalid(archivePath + ": " + failure);
    }
    std::error_code error;
    fs::path target = fs::absolute(fs::path(folder), error).lexically_normal();
    if (!target.has_filename()) {
        target = target.parent_path();  // "out/" names the folder "out"
    }
    fs::path staging;
    if (std::string failure = MakeStaging(fs::absolute(stagingRoot, error), target, staging);
        !failure.empty()) {
        return Fail(staging, failure, Status::Code::Io);
    }
    // "new" holds the unpacked tree, "old" the files it replaces until every move has worked.
    const fs::path staged = staging / "new";
    // A damaged entry and a full disk both end here; the message tells which.
    if (std::string failure = WriteEntries(archive.get(), entries, staged); !failure.empty()) {
        return Fail(staging, archivePath + ": " + failure, Status::Code::Failed);
    }
    fs::create_directories(staged, error);  // an archive of no entries still makes its folder
    if (std::string failure = MoveIntoPlace(staged, staging / "old", target); !failure.empty()) {
        return Fail(staging, archivePath + ": " + failure, Status::Code::Io);
    }
    RemoveStaging(staging);
    return static_cast<int>(std::ranges::count_if(entries, [](const Entry& e) { return !e.isFolder; }));
}

}  // namespace tw::archive
