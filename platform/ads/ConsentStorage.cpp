#include "platform/ads/ConsentStorage.h"

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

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
    const Json& agreed = json.at("agreed");
    if (!agreed.is_object()) {
        throw std::runtime_error("\"agreed\" is not an object");
    }
    ConsentAnswer answer;
    for (const auto& [id, yes] : agreed.items()) {
        if (!yes.is_boolean()) {
            throw std::runtime_error("\"agreed\"." + id + " is not true or false");
        }
        answer.agreed[id] = yes.get<bool>();
    }
    return answer;
}

} // namespace

ConsentStorage::ConsentStorage(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    if (!file_.empty()) {
        read();
    }
}

std::filesystem::path ConsentStorage::besideStore(const std::filesystem::path& storeFile) {
    return storeFile.parent_path() / (storeFile.stem().string() + ".consent.json");
}

void ConsentStorage::read() {
    std::error_code missing;
    if (!std::filesystem::exists(file_, missing)) {
        return;
    }
    try {
        std::ifstream in(file_);
        if (!in) {
            throw std::runtime_error("it cannot be opened");
        }
        answer_ = fromJson(Json::parse(in));
    } catch (const std::exception& e) {
        log_.warning("The consent answer in \"" + file_.string() + "\" cannot be read (" + e.what() +
                     "); the consent form asks again.");
    }
}

void ConsentStorage::save(const ConsentAnswer& answer) {
    answer_ = answer;
    if (file_.empty()) {
        return;
    }
    const std::filesystem::path written = file_.string() + ".new";
    std::string failure;
    {
        std::ofstream out(written, std::ios::trunc);
        out << toJson(answer).dump(2) << '\n';
        out.close();
        if (!out) {
            failure = "it cannot be written";
        }
    }
    std::error_code error;
    if (failure.empty()) {
        std::filesystem::rename(written, file_, error);
        failure = error ? error.message() : "";
    }
    if (!failure.empty()) {
        std::filesystem::remove(written, error);
        log_.warning("The consent answer could not be saved to \"" + file_.string() + "\" (" + failure +
                     "); it holds for this run, and the form asks again at the next start.");
    }
}

} // namespace engine
