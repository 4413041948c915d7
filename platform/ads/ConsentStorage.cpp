/*
 * Reads the player's consent answer from a JSON file once, at construction, and rewrites the whole
 * file on each save. Reading runs through readWhole(), parse() and fromJson(), which throw a
 * reason that read() turns into a log warning. Writing goes through replaceWhole(), which returns
 * its reason as text instead. Either way a failure stays inside the class, and callers just see
 * answer().
 */
#include "platform/ads/ConsentStorage.h"

#include "platform/engine/FileKind.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

Json toJson(const ConsentAnswer& answer) {
    Json agreed = Json::object();
    for (const auto& [id, yes] : answer.agreed) {
        agreed[id] = yes;
    }
    return {{"agreed", agreed}};
}

// Throws what is wrong with the text.
ConsentAnswer fromJson(const Json& json) {
    // One wrong part rejects the whole answer, so half an answer is not taken for a full one. The
    // ids are not compared with purposes(), and an empty "agreed" object still counts as an
    // answer.
    if (!json.is_object() || !json.contains("agreed") || !json["agreed"].is_object()) {
        throw std::runtime_error("it holds no \"agreed\" object");
    }
    const Json& agreed = json["agreed"];
    ConsentAnswer answer;
    for (const auto& [id, yes] : agreed.items()) {
        if (!yes.is_boolean()) {
            throw std::runtime_error("\"agreed\"." + id + " is not true or false");
        }
        answer.agreed[id] = yes.get<bool>();
    }
    return answer;
}

// The text of the file, or what is wrong with it as a thrown error.
std::string readWhole(const std::filesystem::path& file, const std::filesystem::file_status& status) {
    // Checked before opening, because opening a pipe for reading would wait until something opened
    // it for writing.
    if (!std::filesystem::is_regular_file(status)) {
        throw std::runtime_error("it is " + describeFileKind(status));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("it cannot be opened: " + std::string(std::strerror(errno)));
    }
    // One byte more than the limit tells a full-sized file from a larger one without reading the
    // rest: 65536 bytes pass, while a bigger file fills all 65537 and is refused.
    std::string text(ConsentStorage::kLargestFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > ConsentStorage::kLargestFile) {
        throw std::runtime_error("it is larger than " + std::to_string(ConsentStorage::kLargestFile / 1024) +
                                 " KiB");
    }
    return text;
}

Json parse(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error("it is cut short or not JSON, at byte " + std::to_string(e.byte));
    }
}

// Uses errno, so call it straight after the failed call, before another one can change the value.
std::string lastError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        // write() may take only part of the text: if it takes 60 of 100 bytes, the next turn
        // offers the last 40. A call interrupted by a signal adds nothing and is tried again.
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno != EINTR) {
            return false;
        }
        done += written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    return true;
}

// Writes `text` to a temporary file beside `file`, makes it reach the disk, then puts it in the
// file's place. Returns what failed, empty when the file holds the text.
std::string replaceWhole(const std::filesystem::path& file, const std::string& text) {
    // In the same folder, so the rename stays within one file system and swaps the file in a
    // single step.
    const std::filesystem::path temporary = file.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return lastError("cannot make " + temporary.filename().string());
    }
    // The umask may have taken less than it should; a leftover file may have been anyone's.
    std::string failure;
    // The mode is set before any text goes in, and fsync() comes before the rename, so the final
    // name does not point at text that has yet to reach the disk.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !writeAll(fd, text) || ::fsync(fd) != 0) {
        failure = lastError("cannot write " + temporary.filename().string());
    }
    // Closed even after a failure, to release the descriptor, but the first reason is the one
    // kept.
    if (::close(fd) != 0 && failure.empty()) {
        failure = lastError("cannot write " + temporary.filename().string());
    }
    if (failure.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = lastError("cannot put it in place");
    }
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        return failure;
    }
    // The new name reaches the disk with the folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

} // namespace

ConsentStorage::ConsentStorage(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    if (!file_.empty()) {
        read();
    }
}

std::filesystem::path ConsentStorage::besideStore(const std::filesystem::path& storeFile) {
    // stem() drops just the last extension, so "a.b.sqlite" gives "a.b.consent.json".
    return storeFile.parent_path() / (storeFile.stem().string() + ".consent.json");
}

void ConsentStorage::read() {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file_, error);
    // No file just means no answer yet. This comes before the look at error, which may be set for
    // a missing file too, so no warning is logged.
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    try {
        if (error) {
            throw std::runtime_error(error.message());
        }
        answer_ = fromJson(parse(readWhole(file_, status)));
    } catch (const std::exception& e) {
        log_.warning("The consent answer in \"" + file_.string() + "\" cannot be read (" + e.what() +
                     "); the consent form asks again.");
    }
}

void ConsentStorage::save(const ConsentAnswer& answer) {
    // Memory is updated first, so answer() returns the new choice even if the write fails.
    answer_ = answer;
    if (file_.empty()) {
        return;
    }
    if (const std::string failure = replaceWhole(file_, toJson(answer).dump(2) + '\n'); !failure.empty()) {
        log_.warning("The consent answer could not be saved to \"" + file_.string() + "\" (" + failure +
                     "); it holds for this run, and the form asks again at the next start.");
    }
}

} // namespace engine
