#pragma once
// Where the simulated consent service keeps the player's answer, as a phone's consent service keeps
// it in storage of its own: a small JSON file beside the game's preference store, never under the
// game's keys; in memory only when it has no file (tests).
//
// A file that cannot be read (cut short, not JSON, of the wrong shape, too large, or a folder or a
// pipe in its place) counts as no answer, so the form is asked again, and the log names the file
// and says why (the file stays until the next answer replaces it). An answer that cannot be written
// is kept for this run and the log names the file and the reason. A write goes whole to a temporary
// file beside it, reaches the disk, and only then takes the file's place, so the game stopped or the
// power gone at any moment leaves either the old answer or the new one, whole. The file is the
// player's alone (0600), whatever the umask.

#include "platform/ads/ConsentAnswer.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

class Log;

class ConsentStorage {
public:
    // No answer is that long; anything larger is not one.
    static constexpr std::uintmax_t kLargestFile = 64 * 1024;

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
