#pragma once
// Where the simulated consent service keeps the player's answer, as a phone's consent service keeps
// it in storage of its own: a small JSON file beside the game's preference store, never under the
// game's keys; in memory only when it has no file (tests).
//
// A file that cannot be read counts as no answer, so the form is asked again, and the log says why
// (the file stays until the next answer replaces it). An answer that cannot be written is kept for
// this run and the log names the file and the reason. A write goes to a temporary file first and
// then takes the file's place, so a stop halfway leaves the old answer whole.

#include "platform/ads/ConsentAnswer.h"

#include <filesystem>
#include <optional>

namespace engine {

class Log;

class ConsentStorage {
public:
    ConsentStorage(std::filesystem::path file, Log& log);

    // "prefs.sqlite" keeps its consent answer in "prefs.consent.json" in the same folder.
    static std::filesystem::path besideStore(const std::filesystem::path& storeFile);

    const std::optional<ConsentAnswer>& answer() const { return answer_; }
    void save(const ConsentAnswer& answer);

private:
    void read();

    std::filesystem::path file_;
    Log& log_;
    std::optional<ConsentAnswer> answer_;
};

} // namespace engine
