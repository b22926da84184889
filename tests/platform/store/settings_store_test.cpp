/*
 * Runs SettingsStore against real files in throwaway folders and compares three views of the
 * result: what the store answers from memory, what a separate SQLite connection or a raw byte read
 * finds on disk, and what lines reached the log. Values set in a frame are readable at once but
 * should reach the file only through commit(), so the tests check before a commit, after it and
 * after reopening. The rest is about trouble: damaged files, folders that can't be written,
 * refused writes, deleted files and a killed process. Those tests expect play to go on in memory,
 * one log line per problem however many commits follow, and a file that is either whole or
 * untouched.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using platform::Log;
using platform::SettingsStore;

namespace {

// The expected log text "read the 120 values it holds" spells this number out, so the two have to
// change together.
constexpr int kSaveKeys = 120;  // about what the game writes in one save

// Pads the number to three digits, so key(4, "f") is "f004". The raw SQL in the round-trip test
// names keys in that form.
std::string key(int i, const char* prefix = "key") {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%03d", prefix, i);
  return buf;
}

struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp replaces the X's inside this buffer, which is why it is a writable string and not a
    // literal.
    std::string tmpl = (fs::temp_directory_path() / "lanefire-store-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  // Tests take write permission away from this folder, and its entries can't be deleted until it
  // is back. Only the top folder is reopened here, so a test that locks a nested one has to
  // restore it itself. The error_code overloads keep the destructor from throwing.
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  std::string file(const char* name = "save.sqlite") const { return (path / name).string(); }
};

struct QuietLog : Log {
  // Only the presence of the variable counts, so STORE_LOG=0 shows the lines as well.
  QuietLog() { echoToStderr = std::getenv("STORE_LOG") != nullptr; }  // STORE_LOG=1 shows the lines
};

// A second, independent connection: sees only what reached the file.
struct Raw {
  sqlite3* db = nullptr;
  explicit Raw(const std::string& p) { sqlite3_open(p.c_str(), &db); }
  ~Raw() { sqlite3_close(db); }
  // A failed ASSERT returns from this function only; the calling test is marked failed but carries
  // on.
  void exec(const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  std::string text(const char* sql, const std::string& arg = {}) {
    sqlite3_stmt* s = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
      if (!arg.empty()) sqlite3_bind_text(s, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
      int rc = sqlite3_step(s);
      if (rc == SQLITE_ROW)
        out = sqlite3_column_text(s, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "NULL";
      if (rc == SQLITE_DONE) out = "<none>";
    }
    // Also ends the read. In WAL mode an open statement would hold this connection to its old
    // snapshot, and a later query could miss a commit made in between. Finalizing the null
    // statement of a failed prepare does nothing.
    sqlite3_finalize(s);
    return out;
  }
};

// A file that is missing or can't be opened reads as an empty string, so restore its permissions
// before comparing.
std::string readBytes(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the
// bytes are in the file when this returns.
void writeBytes(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The store is gone by the time this returns, so callers can read or damage the bytes with no
// store holding the file.
void writeSave(const std::string& p, int generation) {
  QuietLog log;
  SettingsStore store(p, log);
  for (int i = 0; i < kSaveKeys; ++i) store.SetInt(key(i), generation);
  store.commit();
}

std::vector<std::string> brokenFiles(const TempDir& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir.path))
    if (e.path().filename().string().find(".broken-") != std::string::npos) out.push_back(e.path().string());
  return out;
}

// Root ignores file modes, which would make a read-only folder a fiction in this test. Dropping
// the two capabilities that let it do so (for this thread, until the guard goes) makes the modes
// bind root the way they bind a player.
class FileModesBindRoot {
 public:
  FileModesBindRoot() {
    if (geteuid() != 0) return;
    syscall(SYS_capget, &header_, saved_);
    // Version 3 of the header uses two 32-bit sets. Both capabilities have numbers below 32, so
    // their bits are in the first one. Only the effective set is reduced; the permitted set keeps
    // them, which is what allows the destructor to raise them again.
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
    ok_ = active_;
  }
  ~FileModesBindRoot() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  bool ok() const { return ok_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
  // Stays true for an ordinary user, whom file modes bind already. It turns false only when root
  // could not drop the capabilities, and the tests then skip.
  bool ok_ = true;
};

}  // namespace

TEST(SettingsStore, ValuesRoundTripBitForBit) {
  const int ints[] = {0, 1, -1, 120, INT_MAX, INT_MIN};
  const float floats[] = {0.0f,
                          -0.0f,
                          0.1f,
                          1.5f,
                          3.0f,  // integral, must still come back as a float
                          FLT_MAX,
                          -FLT_MAX,
                          FLT_MIN,
                          std::numeric_limits<float>::denorm_min(),
                          -1e-40f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  TempDir dir;
  QuietLog log;
  auto intKey = [](int i) { return key(i, "i"); };
  auto floatKey = [](int i) { return key(i, "f"); };
  // The default of 42 is in neither table, so a lost key can't look like a stored value. Floats
  // are compared as bits because -0.0f == 0.0f would hide a lost sign.
  auto check = [&](SettingsStore& store, const char* when) {
    for (int i = 0; i < static_cast<int>(std::size(ints)); ++i) EXPECT_EQ(store.GetInt(intKey(i), 42), ints[i]) << when;
    for (int i = 0; i < static_cast<int>(std::size(floats)); ++i)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(floatKey(i), 42.0f)),
                std::bit_cast<std::uint32_t>(floats[i]))
          << when << ": " << floats[i];
  };
  {
    SettingsStore store(dir.file(), log);
    EXPECT_TRUE(store.persistent());
    for (int i = 0; i < static_cast<int>(std::size(ints)); ++i) store.SetInt(intKey(i), ints[i]);
    for (int i = 0; i < static_cast<int>(std::size(floats)); ++i) store.SetFloat(floatKey(i), floats[i]);
    check(store, "same frame");
    store.commit();
    check(store, "after commit");
  }
  SettingsStore reopened(dir.file(), log);
  check(reopened, "after reopening");
  Raw raw(dir.file());
  EXPECT_EQ(raw.text("SELECT typeof(value) FROM settings WHERE key = 'i000'"), "integer");
  // Entry 4 is 3.0f, the value that would turn into an integer if the column or the store
  // converted whole numbers.
  EXPECT_EQ(raw.text("SELECT typeof(value) FROM settings WHERE key = 'f004'"), "real");
  EXPECT_TRUE(log.lines().empty());
}

TEST(SettingsStore, ReadOfTheWrongTypeGivesTheDefault) {
  TempDir dir;
  {
    Raw raw(dir.file());
    // The value column has no declared type, so SQLite keeps each literal as written: 3.0 stays a
    // real and 'hello' stays text.
    raw.exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
    raw.exec(
        "INSERT INTO settings VALUES ('int', 7), ('float', 3.0), ('text', 'hello'), ('blob', x'00ff'),"
        " ('hugeInt', 1099511627776), ('hugeReal', 1e300)");
  }
  QuietLog log;
  SettingsStore store(dir.file(), log);
  // HasKey is true for values that neither getter can return. The two huge ones have the right
  // kind but the wrong size: 1099511627776 is 2 to the 40th, beyond int, and 1e300 is beyond
  // FLT_MAX. The default -5 is stored nowhere, so getting it back proves the fallback.
  struct Case {
    const char* key;
    bool has;
    int asInt;
    float asFloat;
  } const cases[] = {
      {"int", true, 7, -5.0f},       {"float", true, -5, 3.0f},    {"text", true, -5, -5.0f},
      {"blob", true, -5, -5.0f},     {"hugeInt", true, -5, -5.0f}, {"hugeReal", true, -5, -5.0f},
      {"missing", false, -5, -5.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store.HasKey(c.key), c.has) << c.key;
    EXPECT_EQ(store.GetInt(c.key, -5), c.asInt) << c.key;
    EXPECT_EQ(store.GetFloat(c.key, -5.0f), c.asFloat) << c.key;
  }
  // A key changes type when the game writes the other kind.
  store.SetFloat("int", 0.5f);
  EXPECT_EQ(store.GetInt("int", -5), -5);
  EXPECT_EQ(store.GetFloat("int"), 0.5f);
}

TEST(SettingsStore, DeleteKeyAndDeleteAllReachTheFile) {
  TempDir dir;
  QuietLog log;
  {
    SettingsStore store(dir.file(), log);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetFloat("c", 3.0f);
    store.commit();
    store.DeleteKey("a");
    store.DeleteKey("c");
    store.SetFloat("c", 4.0f);  // deleted and written again in one frame: the write wins
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    store.commit();
  }
  {
    SettingsStore store(dir.file(), log);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(store.GetFloat("c"), 4.0f);
    // The write that follows in the same frame must survive the wipe, so the order of calls within
    // a frame counts.
    store.DeleteAll();
    store.SetInt("d", 5);
    EXPECT_FALSE(store.HasKey("b"));
    store.commit();
  }
  SettingsStore store(dir.file(), log);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("d"), 5);
  Raw raw(dir.file());
  // Counts rows in the file itself, which shows that "b" and "c" were erased and not merely hidden
  // by the store.
  EXPECT_EQ(raw.text("SELECT count(*) FROM settings"), "1");
}

TEST(SettingsStore, NanIsRefusedAndTheRestOfTheFrameSaved) {
  TempDir dir;
  QuietLog log;
  {
    SettingsStore store(dir.file(), log);
    store.SetFloat("volume", 0.75f);
    store.commit();
    for (int frame = 0; frame < 10; ++frame) {  // a bug that writes NaN every frame
      // The refused value must neither replace the 0.75 already saved nor hold back "coins" in the
      // same commit.
      store.SetFloat("volume", std::nanf(""));
      store.SetInt("coins", frame);
      store.commit();
    }
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    // A refused NaN must not stay behind as a pending change, or the store would look unsaved for
    // good.
    EXPECT_FALSE(store.hasUnsavedChanges());
  }
  // Ten bad frames give a single line.
  EXPECT_EQ(log.count("NaN"), 1u);
  EXPECT_TRUE(log.contains("\"volume\""));
  SettingsStore store(dir.file(), log);
  EXPECT_EQ(store.GetFloat("volume"), 0.75f);
  EXPECT_EQ(store.GetInt("coins"), 9);
}

TEST(SettingsStore, FrameWritesReachOtherConnectionsOnlyAtCommit) {
  TempDir dir;
  writeSave(dir.file(), 1);
  QuietLog log;
  SettingsStore store(dir.file(), log);
  Raw other(dir.file());
  for (int i = 0; i < kSaveKeys; ++i) store.SetInt(key(i), 2);
  EXPECT_EQ(store.GetInt(key(0)), 2);  // the frame sees its own writes
  EXPECT_TRUE(store.hasUnsavedChanges());
  // All 120 rows still hold the old generation, so nothing of the open frame has leaked into the
  // file.
  EXPECT_EQ(other.text("SELECT count(*) FROM settings WHERE value = 1"), std::to_string(kSaveKeys));
  store.commit();
  EXPECT_FALSE(store.hasUnsavedChanges());
  EXPECT_EQ(other.text("SELECT count(*) FROM settings WHERE value = 2"), std::to_string(kSaveKeys));
  EXPECT_EQ(other.text("PRAGMA journal_mode"), "wal");
}

TEST(SettingsStore, BadFileIsMovedAsideAndAFreshSaveStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  // Saves a good file and then cuts it to keep bytes, or to half its size when keep is 0. Fifty
  // bytes end inside SQLite's 100-byte header; half a file keeps the header but loses pages.
  auto truncatedSave = [](std::size_t keep) {
    return [keep](const std::string& p) {
      writeSave(p, 3);
      std::string bytes = readBytes(p);
      ASSERT_GT(bytes.size(), 4096u);
      writeBytes(p, bytes.substr(0, keep ? keep : bytes.size() / 2));
    };
  };
  const Case cases[] = {
      {"garbage",
       [](const std::string& p) {
         std::string junk;
         for (int i = 0; i < 5000; ++i) junk += static_cast<char>(i * 7 % 251);
         writeBytes(p, junk);
       }},
      {"cut inside the header", truncatedSave(50)},
      {"a header naming a schema format SQLite does not know",
       [](const std::string& p) {
         writeSave(p, 3);
         std::string bytes = readBytes(p);
         ASSERT_GT(bytes.size(), 48u);
         // These four bytes are the schema format number, highest byte first. They now read
         // 0x00402020, while SQLite knows only formats 1 to 4.
         bytes[44] = 0, bytes[45] = 0x40, bytes[46] = 0x20, bytes[47] = 0x20;  // as a fuzzer found it
         writeBytes(p, bytes);
       }},
      {"a header whose write version forbids writing",
       [](const std::string& p) {
         writeSave(p, 3);
         std::string bytes = readBytes(p);
         ASSERT_GT(bytes.size(), 20u);
         // Byte 18 is the write version. SQLite opens a file with a value above 2 there as
         // read-only, so reads alone would not reveal the problem.
         bytes[18] = static_cast<char>(0xFB);  // as a fuzzer found it: every save went nowhere
         writeBytes(p, bytes);
       }},
      {"cut in half", truncatedSave(0)},
      {"settings table of another shape",
       [](const std::string& p) { Raw(p).exec("CREATE TABLE settings(name TEXT, v INT, extra)"); }},
      {"another program's database",
       [](const std::string& p) { Raw(p).exec("CREATE TABLE scores(player TEXT, points INT)"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file();
    c.make(path);
    // Taken after the damage is done, since the file moved aside must match the damaged bytes
    // exactly.
    const std::string original = readBytes(path);
    QuietLog log;
    const auto before = std::time(nullptr);
    {
      SettingsStore store(path, log);
      EXPECT_TRUE(store.persistent());
      // Nothing is carried over, even from the cases that began as a good save holding this key.
      EXPECT_FALSE(store.HasKey(key(0)));
      store.SetInt("fresh", 1);
      store.commit();
    }
    auto broken = brokenFiles(dir);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(readBytes(broken[0]), original);
    // The name ends in the time of the move in seconds. The search runs from the end because the
    // temp folder's own name has dashes too.
    const std::string stamp = broken[0].substr(broken[0].rfind('-') + 1);
    EXPECT_NEAR(std::stoll(stamp), before, 5);
    EXPECT_EQ(log.count("moved it aside to " + broken[0]), 1u) << testing::PrintToString(log.lines());

    SettingsStore reopened(path, log);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    // Opening the fresh save again must not move anything else aside.
    EXPECT_EQ(brokenFiles(dir).size(), 1u);
  }
}

TEST(SettingsStore, UnopenablePathRunsInMemoryWithOneLogLine) {
  struct Case {
    const char* name;
    const char* relative;
    bool makeFolder;
  } const cases[] = {
      {"folder missing", "missing/save.sqlite", false},
      {"path is a folder", "save.sqlite", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = (dir.path / c.relative).string();
    if (c.makeFolder) fs::create_directory(path);
    QuietLog log;
    {
      SettingsStore store(path, log);
      EXPECT_FALSE(store.persistent());
      // Runs well past kRetryCommits, so a store that logged each failed attempt would leave more
      // than one line.
      for (int frame = 0; frame < 3 * SettingsStore::kRetryCommits; ++frame) {
        store.SetInt("frame", frame);
        store.commit();
      }
      EXPECT_EQ(store.GetInt("frame"), 3 * SettingsStore::kRetryCommits - 1);
      // Changes that have no file to go to stay unsaved, unlike in a store opened as ":memory:",
      // where commit() clears them.
      EXPECT_TRUE(store.hasUnsavedChanges());
    }
    EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(path));
    EXPECT_EQ(fs::is_directory(path), c.makeFolder);  // a folder is never moved aside
    EXPECT_TRUE(brokenFiles(dir).empty());
  }
}

TEST(SettingsStore, ReadOnlySaveIsLoadedAndLeftUntouched) {
  struct Case {
    const char* name;
    bool folderReadOnly;
    bool fileReadOnly;
  } const cases[] = {
      {"read-only folder", true, false},
      {"read-only file", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file();
    writeSave(path, 7);
    const std::string before = readBytes(path);
    QuietLog log;
    {
      if (c.fileReadOnly) fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
      if (c.folderReadOnly) fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
      // Made before the store and so destroyed after it, which keeps the modes binding while the
      // store closes. GTEST_SKIP returns from the whole test, not just from this case.
      FileModesBindRoot modes;
      if (!modes.ok()) GTEST_SKIP() << "can't drop CAP_DAC_OVERRIDE, so root would write anyway";
      SettingsStore store(path, log);
      EXPECT_FALSE(store.persistent());
      EXPECT_EQ(store.GetInt(key(0)), 7);
      EXPECT_EQ(store.GetInt(key(kSaveKeys - 1)), 7);
      for (int frame = 0; frame < 2 * SettingsStore::kRetryCommits; ++frame) {
        store.SetInt(key(0), frame);
        store.commit();
      }
      EXPECT_EQ(store.GetInt(key(0)), 2 * SettingsStore::kRetryCommits - 1);
    }
    fs::permissions(dir.path, fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("can't write " + path));
    EXPECT_EQ(readBytes(path), before);
  }
}

// A save copied (or left by a crash) with its latest frames still in the -wal and no -shm, in a
// folder that can't be written: SQLite can't make the -shm it needs to read the WAL there. The
// player's progress is read anyway, the log says what happened, and the files stay as they were.
// A save that can't be read at all is said to be so, and left alone too.
TEST(SettingsStore, SaveInAFolderThatCannotBeWrittenIsReadWithItsWalAndLeftAlone) {
  struct Case {
    const char* name;
    bool fileReadable;
    int expected;  // key(0) as read
    const char* says;
  } const cases[] = {
      {"the -wal is read too", true, 7, "read the 120 values it holds and left it as it is"},
      {"nothing can be read", false, 0, "could not read it either"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // A nested folder keeps the writer's live files out of the locked one, so the listing at the
    // end counts only the copied save and its -wal.
    const fs::path folder = dir.path / "profile";
    fs::create_directory(folder);
    const std::string path = (folder / "save.sqlite").string();
    {
      // Copied while the game that wrote it still runs: every value is in the -wal, none yet in the file.
      QuietLog writerLog;
      SettingsStore writer(dir.file("live.sqlite"), writerLog);
      for (int i = 0; i < kSaveKeys; ++i) writer.SetInt(key(i), 7);
      writer.commit();
      // The copy has to happen while the writer is open: when the last connection closes, SQLite
      // moves the WAL into the main file and deletes it.
      fs::copy_file(dir.file("live.sqlite"), path);
      fs::copy_file(dir.file("live.sqlite-wal"), path + "-wal");
    }
    // With an empty -wal the first case would no longer test reading it.
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    const std::string before = readBytes(path), walBefore = readBytes(path + "-wal");
    // Write permission alone makes the file unreadable. The bytes to compare with were read just
    // above, while that was still possible.
    if (!c.fileReadable) fs::permissions(path, fs::perms::owner_write);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    QuietLog log;
    {
      FileModesBindRoot modes;
      if (!modes.ok()) GTEST_SKIP() << "can't drop CAP_DAC_OVERRIDE, so root would write anyway";
      SettingsStore store(path, log);
      EXPECT_FALSE(store.persistent());
      EXPECT_EQ(store.GetInt(key(0)), c.expected);
      EXPECT_EQ(store.GetInt(key(kSaveKeys - 1)), c.expected);
      store.SetInt(key(0), 8);  // the session goes on in memory
      store.commit();
      EXPECT_EQ(store.GetInt(key(0)), 8);
    }
    fs::permissions(folder, fs::perms::owner_all);
    // Needed before the comparison below, because readBytes gives an empty string for a file it
    // can't open.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("can't write " + path + " (its folder can't be written)"))
        << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(c.says)) << testing::PrintToString(log.lines());
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(readBytes(path + "-wal"), walBefore);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), 2u) << testing::PrintToString(names);  // nothing moved aside, nothing added
  }
}

TEST(SettingsStore, SaveFailingDuringPlayIsLoggedOnceAndCatchesUp) {
  TempDir dir;
  const fs::path folder = dir.path / "profile";
  fs::create_directory(folder);
  const std::string path = (folder / "save.sqlite").string();
  QuietLog log;
  {
    SettingsStore store(path, log);
    store.SetInt("a", 1);
    store.commit();

    fs::remove_all(folder);  // the player's profile folder vanishes mid-run
    store.SetInt("a", 2);
    store.commit();
    for (int frame = 0; frame < 3 * SettingsStore::kRetryCommits; ++frame) {
      // Mixes commits that bring new changes with commits that have none while the folder is gone.
      if (frame % 7 == 0) store.SetInt("b", frame);
      store.commit();
    }
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(store.GetInt("a"), 2);
    EXPECT_EQ(log.count("can't save to " + path), 1u) << testing::PrintToString(log.lines());

    fs::create_directory(folder);
    // One commit with a new write is enough to catch up: "a" and "b", changed while the folder was
    // gone, must reach the file along with "c".
    store.SetInt("c", 3);
    store.commit();
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(log.count("saved to " + path + " again"), 1u);
  }
  Raw raw(path);
  EXPECT_EQ(raw.text("SELECT value FROM settings WHERE key = 'a'"), "2");
  // The last frame is 3 * kRetryCommits - 1, and this rounds down to the last multiple of 7. Were
  // kRetryCommits 60, frames would end at 179 and the last write would be 175. The formula holds
  // only while kRetryCommits is not itself a multiple of 7.
  EXPECT_EQ(raw.text("SELECT value FROM settings WHERE key = 'b'"),
            std::to_string(3 * SettingsStore::kRetryCommits / 7 * 7));
  EXPECT_EQ(raw.text("SELECT value FROM settings WHERE key = 'c'"), "3");
}

// The process file-size limit makes the kernel refuse the save's writes mid-commit, the same path a
// full disk takes (SQLite reports it as an I/O error instead of SQLITE_FULL).
TEST(SettingsStore, WriteRefusedMidCommitKeepsThePreviousSaveWhole) {
  TempDir dir;
  const std::string path = dir.file();
  QuietLog log;
  SettingsStore store(path, log);
  for (int i = 0; i < kSaveKeys; ++i) store.SetInt(key(i), 1);
  store.commit();

  std::error_code ec;
  const auto walSize = fs::file_size(path + "-wal", ec);
  // The limit applies to each file separately, so the larger size stops either from growing past
  // it. A failed file_size returns the largest possible number, hence the 0 when there is no -wal.
  const auto limit = std::max<std::uintmax_t>(fs::file_size(path), ec ? 0 : walSize);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // By default this signal ends the process. When it is ignored, the write fails with an error
  // that SQLite can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit capped = old;
  // Only the soft limit is lowered; with the hard limit untouched, the process may raise it again
  // without privileges.
  capped.rlim_cur = limit;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
  for (int i = 0; i < kSaveKeys; ++i) store.SetInt(key(i), 2);
  store.commit();
  for (int frame = 0; frame < 2 * SettingsStore::kRetryCommits; ++frame) store.commit();
  // Kept for checking after the limit is lifted, because the limit also covers test output that
  // goes to a file.
  const bool unsaved = store.hasUnsavedChanges();
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(unsaved);
  EXPECT_EQ(store.GetInt(key(0)), 2);
  EXPECT_EQ(log.count("can't save to " + path), 1u) << testing::PrintToString(log.lines());
  {
    Raw raw(path);
    EXPECT_EQ(raw.text("SELECT count(*) FROM settings WHERE value = 1"), std::to_string(kSaveKeys));
  }
  for (int frame = 0; frame < SettingsStore::kRetryCommits; ++frame) store.commit();  // no new writes: retried anyway
  EXPECT_FALSE(store.hasUnsavedChanges());
  EXPECT_EQ(log.count("saved to " + path + " again"), 1u);
  Raw raw(path);
  EXPECT_EQ(raw.text("SELECT count(*) FROM settings WHERE value = 2"), std::to_string(kSaveKeys));
  EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
}

TEST(SettingsStore, SaveDeletedWhileRunningIsWrittenAgainInFull) {
  TempDir dir;
  const std::string path = dir.file();
  writeSave(path, 5);
  // Text can't be written through SetInt or SetFloat, so this row shows that a rewrite also
  // preserves values the store has no setter for.
  Raw(path).exec("INSERT INTO settings VALUES ('note', 'from a later version')");
  QuietLog log;
  {
    SettingsStore store(path, log);
    // On Linux a deleted file lives on for whoever has it open, so the store's writes could
    // succeed and still be lost. The store has to notice that the path no longer leads to its
    // file.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    store.SetInt(key(0), 6);
    store.commit();
    EXPECT_FALSE(store.hasUnsavedChanges());
  }
  EXPECT_EQ(log.count("deleted or replaced"), 1u) << testing::PrintToString(log.lines());
  Raw raw(path);
  // Only key(0) changed, so 119 rows with the old value mean that the store wrote everything it
  // holds, not just the pending change.
  EXPECT_EQ(raw.text("SELECT count(*) FROM settings WHERE value = 5"), std::to_string(kSaveKeys - 1));
  EXPECT_EQ(raw.text("SELECT value FROM settings WHERE key = ?1", key(0)), "6");
  EXPECT_EQ(raw.text("SELECT value FROM settings WHERE key = 'note'"), "from a later version");
}

// A child saves 120 keys per frame, each save writing its generation into every key, and is killed
// with SIGKILL at a different moment each round: the first rounds while it opens the store, the
// rest a growing time after it is ready, in steps that fall at a different point of a save each
// time. The file must then hold one whole save: the last one the child saw commit, or the one it
// was writing.
TEST(SettingsStore, KilledMidSaveLeavesOneWholeSave) {
  constexpr int kRounds = 20, kStartupRounds = 4;
  TempDir dir;
  const std::string path = dir.file();
  int lastInFile = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      QuietLog log;
      SettingsStore store(path, log);
      int ready = 0;
      // Tells the parent that the store is open. The parent takes the maximum of what it reads, so
      // this 0 can't be taken for a saved generation. _exit skips the exit handlers inherited from
      // the test process.
      if (write(pipeFds[1], &ready, sizeof ready) != sizeof ready) _exit(3);
      for (int g = store.GetInt(key(0)) + 1;; ++g) {
        for (int i = 0; i < kSaveKeys; ++i) store.SetInt(key(i), g);
        store.commit();
        // Sent only after commit() returns, so each number in the pipe stands for a finished save.
        if (write(pipeFds[1], &g, sizeof g) != sizeof g) _exit(3);
      }
    }
    // Without this the parent would hold a write end itself, and the draining loop below would
    // wait forever instead of seeing the end of the pipe.
    close(pipeFds[1]);
    int g = 0;
    if (round < kStartupRounds) {
      // Kills after 0, 500, 1000 and 1500 microseconds without waiting for the ready message.
      // Later rounds wait for it and then add 733 per round, from 0 in round 4 to 10995 in round
      // 19.
      std::this_thread::sleep_for(std::chrono::microseconds(round * 500));
    } else {
      ASSERT_EQ(read(pipeFds[0], &g, sizeof g), static_cast<ssize_t>(sizeof g));
      std::this_thread::sleep_for(std::chrono::microseconds((round - kStartupRounds) * 733));
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;

    // Starts from the previous round's result, because a child killed before its first commit must
    // leave that save in place.
    int committed = lastInFile;
    while (read(pipeFds[0], &g, sizeof g) == sizeof g) committed = std::max(committed, g);
    close(pipeFds[0]);

    Raw raw(path);
    EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    // An early kill can come before the table exists, and selecting from it would then give
    // "<error>" instead of a count.
    const bool hasTable = raw.text("SELECT count(*) FROM sqlite_schema WHERE name = 'settings'") == "1";
    const std::string count = hasTable ? raw.text("SELECT count(*) FROM settings") : "0";
    if (committed == 0 && count == "0") continue;  // killed before its first save
    EXPECT_EQ(count, std::to_string(kSaveKeys));
    const int low = std::stoi(raw.text("SELECT min(value) FROM settings"));
    const int high = std::stoi(raw.text("SELECT max(value) FROM settings"));
    EXPECT_EQ(low, high) << "a save half written";
    EXPECT_GE(high, committed) << "a save the child saw commit was lost";
    // The kill can land after a commit but before its number is sent, so the file may be one
    // generation ahead of the pipe, never more.
    EXPECT_LE(high, committed + 1);
    lastInFile = high;
  }
  EXPECT_GT(lastInFile, 0) << "no round got as far as a save; the test proved nothing";
  // What a killed process leaves behind must not be taken for a damaged file.
  EXPECT_TRUE(brokenFiles(dir).empty());
}

TEST(SettingsStore, MemoryStoreKeepsNothingOnDisk) {
  QuietLog log;
  SettingsStore store(":memory:", log);
  EXPECT_FALSE(store.persistent());
  store.SetInt("a", 1);
  store.commit();
  EXPECT_FALSE(store.hasUnsavedChanges());
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_FALSE(fs::exists(":memory:"));
  EXPECT_TRUE(log.lines().empty());
}
