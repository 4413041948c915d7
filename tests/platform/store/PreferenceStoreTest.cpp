/*
 * Exercises PreferenceStore against real SQLite files in a temporary folder. Most tests write
 * through one store, let it close, and open a second on the same path, so that what they read
 * comes from the file and not from memory. RawSqlite looks at or alters the file without the
 * store's knowledge, and the recorder shows what was logged. The later tests break the
 * surroundings (size limit, removed files, blocked folder, damaged bytes) and check that values
 * are kept, retried or moved aside.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/engine/Log.h"
#include "tests/platform/store/RawSqlite.h"
#include "tests/platform/store/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferenceStore;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed by the end of this statement and a
    // store may open the file right after.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Goes on searching behind each replacement, so text just put in is not matched again. The text to
// find must not be empty, as it would then match at every position and the loop would not end.
void replaceAll(std::string& bytes, std::string_view from, std::string_view to) {
    for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
    }
}

// Matches by prefix, so a "-wal" file beside a database counts as a file of its own. Sorted
// because directory_iterator promises no order.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

class PreferenceStoreTest : public testing::Test {
protected:
    PreferenceStoreTest() { log.setConsoleEnabled(false); }

    // A store file holding Coins 300 and Name "Santa", closed so that the log is checkpointed.
    void writeKnownFile() {
        PreferenceStore store(prefs, log);
        store.setInt("Coins", 300);
        store.setString("Name", "Santa");
        ASSERT_TRUE(store.flush());
    }

    engine::Log log;
    // Members are built in this order: the recorder needs log, and prefs needs folder. On the way
    // out the folder goes before the log.
    engine::LogRecorder recorder{log};
    TempFolder folder;
    fs::path prefs = folder / "prefs.sqlite";
};

TEST_F(PreferenceStoreTest, AbsentKeysReadAsTheReadersDefault) {
    PreferenceStore store(log);
    EXPECT_EQ(store.getInt("LevelsCleared"), 0);
    EXPECT_EQ(store.getInt("LevelsCleared", 7), 7);
    EXPECT_EQ(store.getFloat("Slider_music"), 0.0f);
    EXPECT_EQ(store.getString("DateTimeStored"), "");
    EXPECT_EQ(store.getString("DateTimeStored", "none"), "none");
    EXPECT_FALSE(store.hasKey("LevelsCleared"));
    // Reading with a default must not store that default, or the store would now have something to
    // write.
    EXPECT_FALSE(store.dirty());
}

// Read back from the file, so the stored kind survives too: a float that happens to be whole must
// not come back as an int, nor a numeric-looking string as a number.
TEST_F(PreferenceStoreTest, KeyReadAsAnotherTypeReadsTheDefaultAlsoAfterReopen) {
    {
        PreferenceStore store(prefs, log);
        store.setInt("int", 5);
        store.setFloat("float", 2.0f);
        // There is no flush here, so the checks below also rely on closing the store to write
        // pending changes.
        store.setString("string", "5");
    }
    PreferenceStore store(prefs, log);
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // The defaults -1, -1.0 and "-" differ from all stored values, so a conversion cannot pass for
    // a default. The int 5 read as a float must give -1.0 and not 5.0, and the string "5" read as
    // an int must give -1.
    for (const Case& c :
         {Case{"int", 5, -1.0f, "-"}, Case{"float", -1, 2.0f, "-"}, Case{"string", -1, -1.0f, "5"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.hasKey(c.key));
        EXPECT_EQ(store.getInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.getFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.getString(c.key, "-"), c.asString);
    }
}

TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTypeAndValue) {
    {
        PreferenceStore store(prefs, log);
        store.setInt("Coins", 5);
        // Puts the int into the file first, so the string has to replace an existing row and not
        // just a pending change.
        ASSERT_TRUE(store.flush());
        store.setString("Coins", "five");
        EXPECT_EQ(store.getInt("Coins", -1), -1);
        EXPECT_EQ(store.getString("Coins"), "five");
    }
    PreferenceStore store(prefs, log);
    EXPECT_EQ(store.getInt("Coins", -1), -1);
    EXPECT_EQ(store.getString("Coins"), "five");
}

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
    // The explicit length keeps the NUL and the b behind it; the plain literal would end after the
    // a.
    const std::string withNul("a\0b", 3);
    const std::string large(100'000, 'x');
    {
        PreferenceStore store(prefs, log);
        store.setInt("min", INT32_MIN);
        store.setInt("max", INT32_MAX);
        store.setFloat("Slider_music", 0.8f);
        store.setFloat("tiny", 1e-30f);
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setFloat("infinity", -std::numeric_limits<float>::infinity());
        store.setString("empty", "");
        store.setString("nul", withNul);
        store.setString("large", large);
        store.setString("greeting", "Frohe Weihnachten, Jack! \xF0\x9F\x8E\x85");
        // The empty string is a valid key, and it counts among the 11 keys expected below.
        store.setInt("", 1);
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.dirty());
    }
    PreferenceStore store(prefs, log);
    EXPECT_TRUE(store.savesToFile());
    EXPECT_EQ(store.getInt("min"), INT32_MIN);
    EXPECT_EQ(store.getInt("max"), INT32_MAX);
    EXPECT_EQ(store.getFloat("Slider_music"), 0.8f);
    EXPECT_EQ(store.getFloat("tiny"), 1e-30f);
    // The default is 1, so a NaN that was lost on the way to the file would show.
    EXPECT_TRUE(std::isnan(store.getFloat("nan", 1.0f)));
    EXPECT_EQ(store.getFloat("infinity"), -std::numeric_limits<float>::infinity());
    // getString would give "" for a missing key as well, so only hasKey can tell that the empty
    // value was stored.
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("nul"), withNul);
    EXPECT_EQ(store.getString("large"), large);
    EXPECT_EQ(store.getString("greeting"), "Frohe Weihnachten, Jack! \xF0\x9F\x8E\x85");
    EXPECT_EQ(store.getInt(""), 1);
    EXPECT_EQ(store.keys().size(), 11u);
    EXPECT_TRUE(recorder.lines().empty());
}

// The menu writes its volumes every frame; unchanged values must not keep the store dirty.
TEST_F(PreferenceStoreTest, WritingTheValueAlreadyStoredLeavesTheStoreClean) {
    PreferenceStore store(log);
    store.setFloat("Slider_music", 1.0f);
    store.setString("DateTimeStored", "");
    // Clears the dirty mark left by the first writes, so the check below sees only the effect of
    // the repeated ones.
    store.flush();
    store.setFloat("Slider_music", 1.0f);
    store.setString("DateTimeStored", "");
    EXPECT_FALSE(store.dirty());
    store.setFloat("Slider_music", 0.5f);
    EXPECT_TRUE(store.dirty());
}

// Another program changes "b" behind the store's back; a flush that wrote every key instead of only
// its changed ones would put the old "b" back.
TEST_F(PreferenceStoreTest, FlushWritesOnlyTheKeysThatChanged) {
    {
        PreferenceStore first(prefs, log);
        first.setInt("a", 1);
        first.setInt("b", 1);
        ASSERT_TRUE(first.flush());
        // The file now says 2 for "b" while the first store still holds 1 in memory.
        RawSqlite(prefs).exec("UPDATE prefs SET value = 2 WHERE key = 'b'");
        // Changing "a" gives the second flush something to write; without a change it could pass
        // without touching the file.
        first.setInt("a", 3);
        ASSERT_TRUE(first.flush());
    }
    PreferenceStore reopened(prefs, log);
    EXPECT_EQ(reopened.getInt("a"), 3);
    EXPECT_EQ(reopened.getInt("b"), 2);
}

// A second copy of the game on the same file would put its own values back over the first one's
// with every flush (an idle menu flushes every second): it is refused, and the file is untouched.
TEST_F(PreferenceStoreTest, ASecondStoreOnAFileInUseIsRefused) {
    // Held in an optional so that reset can close it in mid-test and free the file for the next
    // store.
    std::optional<PreferenceStore> first(std::in_place, prefs, log);
    first->setInt("Coins", 300);
    ASSERT_TRUE(first->flush());
    // Caught by hand because the message has to be checked too: it must name the file and the
    // likely cause.
    try {
        PreferenceStore second(prefs, log);
        ADD_FAILURE() << "a second store opened the file in use";
    } catch (const engine::PreferenceFile::Refused& refused) {
        EXPECT_THAT(refused.what(), testing::HasSubstr(prefs.string()));
        EXPECT_THAT(refused.what(), testing::HasSubstr("another copy of the game"));
    }
    // The refused attempt must not have cost the first store its hold on the file or its ability
    // to save.
    first->setInt("Coins", 600);
    EXPECT_TRUE(first->flush());
    first.reset();
    PreferenceStore next(prefs, log);
    EXPECT_EQ(next.getInt("Coins"), 600);
    EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.sqlite.corrupt-").empty());
}

// A typo such as --prefs ~/Documents must not move the player's folder aside; nor may /dev/null be
// renamed (a link to it stands in for the device here).
TEST_F(PreferenceStoreTest, APathThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
    const fs::path documents = folder / "Documents";
    fs::create_directory(documents);
    writeBytes(documents / "letter.txt", "Dear Santa");
    const fs::path pipe = folder / "pipe";
    // Opening a named pipe can block until another process opens the other end, so the store has
    // to recognise the kind of file beforehand.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path device = folder / "null";
    fs::create_symlink("/dev/null", device);
    struct Case {
        fs::path path;
        const char* kind;
    };
    for (const Case& c :
         {Case{documents, "is a folder"}, Case{pipe, "is a named pipe"}, Case{device, "is a device"}}) {
        SCOPED_TRACE(c.path.string());
        try {
            PreferenceStore store(c.path, log);
            ADD_FAILURE() << "the store opened " << c.path;
        } catch (const engine::PreferenceFile::Refused& refused) {
            EXPECT_THAT(refused.what(), testing::HasSubstr(c.path.string() + " " + c.kind));
        }
    }
    EXPECT_EQ(readBytes(documents / "letter.txt"), "Dear Santa");
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
    // Reads the link itself, which must still be there and point to the device.
    EXPECT_EQ(fs::read_symlink(device), "/dev/null");
    // The folder, the pipe and the link are the three entries made above, so nothing was renamed,
    // copied or created beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
}

// One unreadable value must not cost every other: only its row goes, with a copy of the whole file
// kept aside first, and the log names the keys.
TEST_F(PreferenceStoreTest, UnreadableRowsAreDroppedAloneWithACopyOfTheFileKept) {
    writeKnownFile();
    // Five rows, each unreadable in its own way: text where an int belongs, 1099511627776 (2 to
    // the 40th, beyond 32 bits), a blob as a string, a kind the store does not know, and a key
    // that is a blob. The bytes of that last key spell Key, which is how the warning names it.
    RawSqlite(prefs).exec("INSERT INTO prefs VALUES ('TextAsInt', 'int', 'seven'),"
                          " ('Huge', 'int', 1099511627776), ('Blob', 'string', x'00ff'),"
                          " ('Odd', 'bool', 1), (x'4b6579', 'int', 1)");
    {
        PreferenceStore store(prefs, log);
        EXPECT_TRUE(store.savesToFile());
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"Coins", "Name"}));
        EXPECT_EQ(store.getInt("Coins"), 300);
        EXPECT_EQ(store.getString("Name"), "Santa");
    }
    // One warning covers all five rows; the loop below looks for every key in that single text.
    ASSERT_EQ(recorder.count(LogLevel::Warning), 1);
    const std::string& warning = recorder.lines().front().text;
    for (const char* key : {"\"TextAsInt\"", "\"Huge\"", "\"Blob\"", "\"Odd\"", "\"Key\""}) {
        EXPECT_THAT(warning, testing::HasSubstr(key));
    }
    const auto copies = filesStartingWith(folder.path(), "prefs.sqlite.corrupt-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_THAT(warning, testing::HasSubstr(copies[0].string()));
    // Two good rows and five bad ones make 7, so the copy was taken before any row was dropped.
    EXPECT_EQ(RawSqlite(copies[0]).scalar("SELECT count(*) FROM prefs"), "7")
        << "the copy is the file as it was";
    // The copy holds the same private values as the original, so it gets the same owner-only
    // access.
    EXPECT_EQ(fs::status(copies[0]).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    recorder.clear();
    // No second warning means the rows were deleted from the file and not just skipped while
    // loading.
    PreferenceStore reopened(prefs, log);
    EXPECT_EQ(reopened.getInt("Coins"), 300);
    EXPECT_TRUE(recorder.lines().empty()) << "the bad rows went once";
}

// Progress and reward times are the player's own, whatever the umask says.
TEST_F(PreferenceStoreTest, FoldersMadeAreTheOwnersAloneAndSoIsTheFile) {
    // With a umask of 0 no permission bits are masked out, so narrow rights can come only from the
    // store. The umask belongs to the whole process, so it is put back at the end; the checks in
    // between are non-fatal so that this line is reached.
    const mode_t previous = umask(0);
    const fs::path inside = folder / "data" / "santas-errand" / "prefs.sqlite";
    {
        PreferenceStore store(inside, log);
        store.setInt("Coins", 300);
        EXPECT_TRUE(store.flush());
        for (const fs::path& made : {folder / "data", inside.parent_path()}) {
            EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
        }
        // Checked while the store is open, since SQLite normally removes the -wal and -shm files
        // when the last connection closes.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path file = inside.string() + suffix;
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write)
                << file;
        }
    }
    umask(previous);
}

TEST_F(PreferenceStoreTest, AddingStopsAtTheEndsOfTheRangeInsteadOfWrapping) {
    PreferenceStore store(log);
    struct Case {
        std::optional<int> stored;
        int amount;
        int expected;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The first case passes the top and stays there, the second lands on it exactly, and the third
    // would go 4 below the bottom and stops at it. The fourth is plain arithmetic: 100 - 300 =
    // -200. The last has a string stored under the key, which counts as 0, so adding 300 gives
    // 300.
    for (const Case& c : {Case{kMax, 48, kMax}, Case{kMax - 10, 10, kMax}, Case{kMin + 1, -5, kMin},
                          Case{100, -300, -200}, Case{std::nullopt, 300, 300}}) {
        SCOPED_TRACE(c.amount);
        if (c.stored) {
            store.setInt("Coins", *c.stored);
        } else {
            store.setString("Coins", "not a number");
        }
        EXPECT_EQ(store.addInt("Coins", c.amount), c.expected);
        EXPECT_EQ(store.getInt("Coins"), c.expected);
    }
}

// Disk full, made with a file size limit: the flush fails as a whole, keeps its changes, says why
// and where, and lands in full on the next try.
TEST_F(PreferenceStoreTest, FailedFlushLandsNothingKeepsTheChangesAndIsRetried) {
    PreferenceStore store(prefs, log);
    store.setInt("Coins", 100);
    ASSERT_TRUE(store.flush());

    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the store can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    // Only the soft limit is lowered, so the original can be restored without privileges. 256 KiB
    // leaves room for the small change to Coins but not for the 1 MiB string.
    limited.rlim_cur = 256 * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    store.setInt("Coins", 400);
    store.setString("Large", std::string(1024 * 1024, 'x'));
    // The result is kept and checked later, once the limit and the signal handler are back,
    // because both apply to the whole test process.
    const bool flushedWhileFull = store.flush();
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(flushedWhileFull);
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(recorder.contains(LogLevel::Error, prefs.string()));
    {
        RawSqlite reader(prefs);
        // Coins alone would have fitted. Finding the old 100 shows that the two changes were
        // treated as one.
        EXPECT_EQ(reader.scalar("SELECT value FROM prefs WHERE key = 'Coins'"), "100");
        EXPECT_EQ(reader.scalar("SELECT count(*) FROM prefs WHERE key = 'Large'"), "0");
    }
    // Nothing is set again before this retry, so both values must come from the changes the store
    // kept.
    EXPECT_TRUE(store.flush());
    RawSqlite reader(prefs);
    EXPECT_EQ(reader.scalar("SELECT value FROM prefs WHERE key = 'Coins'"), "400");
    EXPECT_EQ(reader.scalar("SELECT length(value) FROM prefs WHERE key = 'Large'"), "1048576");
}

// Writes to a removed file would vanish without an error; the store must notice and start over.
TEST_F(PreferenceStoreTest, FileRemovedWhileRunningIsWrittenAgainWithEveryValue) {
    {
        PreferenceStore store(prefs, log);
        store.setInt("Coins", 300);
        store.setString("Name", "Santa");
        ASSERT_TRUE(store.flush());
        for (const char* suffix : {"", "-wal", "-shm"}) {
            // The store still has these files open, and on POSIX systems writes to an unlinked
            // file go on succeeding. That is why a missing file gives no error by itself.
            fs::remove(prefs.string() + suffix);
        }
        // Only this key has changed since the last flush. Coins and Name can be in the new file
        // only if the store writes everything it holds, not just its changes.
        store.setInt("LevelsCleared", 2);
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(recorder.contains(LogLevel::Warning, prefs.string()));
    }

    PreferenceStore reopened(prefs, log);
    EXPECT_EQ(reopened.getInt("Coins"), 300);
    EXPECT_EQ(reopened.getString("Name"), "Santa");
    EXPECT_EQ(reopened.getInt("LevelsCleared"), 2);
}

// A folder that cannot be made (a file stands where it should be): the game runs from memory, says
// what to fix once, and saves as soon as the folder can be made.
TEST_F(PreferenceStoreTest, UnusableFolderRunsFromMemoryAndSavesOnceItIsFixed) {
    const fs::path blocker = folder / "data";
    // A regular file now stands where the parent folder of prefs.sqlite should be, so that folder
    // cannot be created.
    writeBytes(blocker, "not a folder");
    const fs::path inside = blocker / "prefs.sqlite";

    {
        PreferenceStore store(inside, log);
        EXPECT_FALSE(store.savesToFile());
        EXPECT_TRUE(recorder.contains(LogLevel::Error, inside.string()));
        EXPECT_TRUE(recorder.contains(LogLevel::Error, "writable"));
        store.setInt("Coins", 300);
        EXPECT_EQ(store.getInt("Coins"), 300);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        // The error from opening is still the only one: two failed flushes add none, so a game
        // that flushes regularly does not fill the log.
        EXPECT_EQ(recorder.count(LogLevel::Error), 1);

        fs::remove(blocker);
        // The flush itself tries the folder again, so the same store object moves from memory to
        // the file without being reopened.
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(store.savesToFile());
    }
    PreferenceStore reopened(inside, log);
    EXPECT_EQ(reopened.getInt("Coins"), 300);
}

// One way to spoil a valid file: damage edits the file's bytes in place, and name becomes part of
// the test's name.
struct DamagedFile {
    const char* name;
    std::function<void(std::string&)> damage;
};

// GoogleTest finds this overload by argument lookup and prints the name in failures instead of the
// raw bytes of the struct.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

// Takes the files, log and writeKnownFile from the base fixture and adds GetParam for the kind of
// damage.
class DamagedPreferenceFileTest : public PreferenceStoreTest,
                                  public testing::WithParamInterface<DamagedFile> {};

// The damaged file is kept byte for byte beside a fresh file, the log says where, and the fresh
// file works.
TEST_P(DamagedPreferenceFileTest, IsMovedAsideAndTheStoreStartsWithDefaults) {
    writeKnownFile();
    std::string bytes = readBytes(prefs);
    // The damages use fixed offsets, with byte 4096 as the start of the second page. Another page
    // size or layout would make them hit something else, so the test stops here first.
    ASSERT_EQ(bytes.size(), 2u * 4096u) << "the damage below expects a schema page and a table page";
    GetParam().damage(bytes);
    writeBytes(prefs, bytes);

    {
        PreferenceStore store(prefs, log);
        EXPECT_TRUE(store.savesToFile());
        EXPECT_FALSE(store.hasKey("Coins"));
        EXPECT_EQ(store.getInt("Coins"), 0);
        // Saved by closing the store, without a flush; the reopened store below must find the 50.
        store.setInt("Coins", 50);
    }
    const auto aside = filesStartingWith(folder.path(), "prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // Compared with the damaged bytes, not the healthy ones, so the store may not have repaired or
    // altered anything before moving the file.
    EXPECT_EQ(readBytes(aside[0]), bytes);
    EXPECT_EQ(recorder.count(LogLevel::Warning), 1);
    EXPECT_TRUE(recorder.contains(LogLevel::Warning, prefs.string()));
    EXPECT_TRUE(recorder.contains(LogLevel::Warning, aside[0].string()));

    recorder.clear();
    PreferenceStore reopened(prefs, log);
    EXPECT_EQ(reopened.getInt("Coins"), 50);
    EXPECT_TRUE(recorder.lines().empty());
}

// The garbage text is 27 characters long and replaces as many, so the size stays the same while
// SQLite's file signature is gone. Cutting to 4096 bytes loses the table page, and overwriting 16
// bytes at 4096 spoils that page's header. Byte 63 is the low byte of the user_version field in
// the SQLite header, so that file claims version 2. Renaming prefs to prefz keeps every length,
// which leaves a sound database without the expected table.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedPreferenceFileTest,
    testing::Values(
        DamagedFile{"GarbageBytes",
                    [](std::string& bytes) { bytes = "these bytes are no database" + bytes.substr(27); }},
        DamagedFile{"TruncatedToItsFirstPage", [](std::string& bytes) { bytes.resize(4096); }},
        DamagedFile{"TablePageOverwritten", [](std::string& bytes) { bytes.replace(4096, 16, 16, '\xee'); }},
        DamagedFile{"SchemaOfANewerVersion", [](std::string& bytes) { bytes[63] = 2; }},
        DamagedFile{"AnotherProgramsTable", [](std::string& bytes) { replaceAll(bytes, "prefs", "prefz"); }}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

// Two bad files within the same second must not land on the same name, and each keeps its
// write-ahead log beside it (left behind, the log could be replayed into the fresh file).
TEST_F(PreferenceStoreTest, EachDamagedFileKeepsItsOwnPlaceWithItsLog) {
    // The second round writes its garbage over the fresh database that the first round's store
    // left at the same path.
    for (const std::string garbage : {"first bad file", "second bad file"}) {
        writeBytes(prefs, garbage + std::string(4096, '!'));
        writeBytes(prefs.string() + "-wal", "log of the " + garbage);
        // Opening is enough to move the bad files aside, and the store closes at the end of the
        // round, before the path is written again.
        PreferenceStore store(prefs, log);
    }
    const auto aside = filesStartingWith(folder.path(), "prefs.sqlite.corrupt-");
    // Two rounds with a database and a log each make four files; a name used twice would leave
    // fewer.
    ASSERT_EQ(aside.size(), 4u);
    std::vector<std::string> contents;
    for (const fs::path& path : aside) {
        // 30 characters take in the telling start: "first bad file" has 14 and is followed by 16
        // exclamation marks, "second bad file" has 15 and is followed by 15. The log texts are
        // shorter and come back whole.
        contents.push_back(readBytes(path).substr(0, 30));
    }
    // Sorted names: "X", "X-wal", then "X-2", "X-2-wal"... or by time stamp; compare as sets.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents,
              (std::vector<std::string>{"first bad file!!!!!!!!!!!!!!!!", "log of the first bad file",
                                        "log of the second bad file", "second bad file!!!!!!!!!!!!!!!"}));
    // A -wal file may exist here if SQLite made a new one, but it must not be the planted text.
    EXPECT_FALSE(fs::exists(prefs.string() + "-wal") &&
                 readBytes(prefs.string() + "-wal").starts_with("log of"));
}

TEST_F(PreferenceStoreTest, DumpHoldsEveryKeySortedWithItsType) {
    PreferenceStore store(log);
    store.setInt("LevelsCleared", 2);
    store.setFloat("Slider_music", 0.8f);
    store.setString("DateTimeStored", "2024-12-24T18:00:00");
    store.setInt("Coins", 300);
    // Keys are set out of order above, so the sorting is the store's work. The float prints as
    // 0.8; widened to a double without care it would read 0.800000011920929.
    EXPECT_EQ(store.toJson().dump(),
              R"({"Coins":300,"DateTimeStored":"2024-12-24T18:00:00","LevelsCleared":2,"Slider_music":0.8})");
    EXPECT_EQ(store.keys(),
              (std::vector<std::string>{"Coins", "DateTimeStored", "LevelsCleared", "Slider_music"}));
}

} // namespace
