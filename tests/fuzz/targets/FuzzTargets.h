#pragma once
// The bodies of the fuzz harnesses: each takes any bytes and must neither crash nor misbehave under
// the sanitisers. Bad input is expected and must end in the input's own error type (a scene file
// error, a QA script error); anything else that escapes is a fault, and so is a broken promise that
// a harness checks (a stored time that does not read back as itself).
//
// The libFuzzer programs (tests/fuzz/libfuzzer/, built by the "fuzz" preset with clang) call these;
// test_fuzz_replay runs them on the corpus and on every crash input ever found, in every build.

#include <string_view>

class FuzzTargets {
public:
    // The text as a scene file beside the game's own scenes, so its includes can reach their parts.
    static void sceneLoader(std::string_view bytes);
    static void qaScript(std::string_view bytes);
    // The text as a stored time; and its first eight bytes as seconds added to a time.
    static void storedTime(std::string_view bytes);
};
