/*
 * Checks that web addresses reach the opener program as one unchanged argument and that other text
 * is refused with a warning. In record-only mode open() leaves its command line in requests(), so
 * those tests compare arguments; in launch mode a program path is given and a real start is tried.
 * The fixture's recorder listens to the same log the opener writes to, so refusals and failed
 * starts are checked by their messages.
 */
#include "platform/services/AddressOpener.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using engine::AddressOpener;
using engine::LogLevel;

// Every shell would act on some of these characters; the opener must hand them over untouched.
constexpr const char* kShellLikeAddress =
    "https://example.com/a?b=$(touch${IFS}PWNED)&c=`id`;rm${IFS}-rf|cat>x'\"*";

class AddressOpenerTest : public testing::Test {
protected:
    AddressOpenerTest() { log.setConsoleEnabled(false); }
    // Declared before the recorder, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    engine::Log log;
    engine::LogRecorder recorder{log};
};

TEST_F(AddressOpenerTest, RecordsWebAddressesAsOneArgumentEach) {
    AddressOpener opener(log, AddressOpener::Mode::RecordOnly);
    const std::vector<std::string> addresses = {"http://example.com", "HTTPS://example.com/dev?id=42",
                                                kShellLikeAddress};
    for (const std::string& address : addresses) {
        EXPECT_TRUE(opener.open(address)) << address;
    }
    // Stops the test on a wrong size, since the loop below indexes requests() by position.
    ASSERT_EQ(opener.requests().size(), addresses.size());
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        EXPECT_EQ(opener.requests()[i], (std::vector<std::string>{"xdg-open", addresses[i]}));
    }
}

TEST_F(AddressOpenerTest, RefusesEverythingButHttpAndHttps) {
    AddressOpener opener(log, AddressOpener::Mode::RecordOnly);
    // Near misses matter most here: a scheme without a host, a single slash, a leading space or
    // dash, and blanks, control or non-ASCII bytes further in.
    for (const char* address :
         {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "mailto:santa@example.com",
          "http://", "https:/example.com", " https://example.com", "-https://example.com",
          "https://exa mple.com", "https://example.com\n--version", "https://example.com/\x01",
          "https://ex\xc3\xa4mple.com"}) {
        SCOPED_TRACE(testing::PrintToString(address));
        // Without this, a warning left by an earlier address could satisfy the check.
        recorder.clear();
        EXPECT_FALSE(opener.open(address));
        EXPECT_TRUE(recorder.contains(LogLevel::Warning, std::string("\"") + address + "\""));
    }
    EXPECT_TRUE(opener.requests().empty());
}

// A real start: a stand-in opener writes the arguments it received, one per line.
TEST_F(AddressOpenerTest, StartsTheOpenerWithoutAShell) {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the folder is
    // read from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "se-opener-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path folder = pattern;
    const fs::path program = folder / "opener";
    const fs::path received = folder / "received";
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // is started. It prints the argument count first, hence the "1" expected below.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << received.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);

    AddressOpener opener(log, AddressOpener::Mode::Launch, program.string());
    EXPECT_TRUE(opener.open(kShellLikeAddress));
    int status = 0;
    // Blocks until the started child has ended; reading the output earlier could find it missing
    // or half written.
    ASSERT_GT(waitpid(-1, &status, 0), 0);
    std::stringstream text;
    text << std::ifstream(received).rdbuf();
    EXPECT_EQ(text.str(), std::string("1\n") + kShellLikeAddress + "\n");
    // The address holds a relative file name, so a shell acting on it would create the file in its
    // working directory.
    EXPECT_FALSE(fs::exists("PWNED"));
    EXPECT_FALSE(fs::exists(folder / "PWNED"));
    fs::remove_all(folder);
}

TEST_F(AddressOpenerTest, MissingOpenerIsLoggedAsAnError) {
    AddressOpener opener(log, AddressOpener::Mode::Launch, "/nonexistent/se-opener");
    EXPECT_FALSE(opener.open("https://example.com"));
    EXPECT_TRUE(recorder.contains(LogLevel::Error, "/nonexistent/se-opener"));
    EXPECT_TRUE(opener.requests().empty());
}

} // namespace
