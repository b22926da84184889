// The settings store: the game's save, a set of named ints and floats kept in one SQLite file
// (`CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)`, WAL journal,
// synchronous=NORMAL). ":memory:" (or "") gives a store that lives and dies with the object, for tests.
//
// How it behaves:
// - Every value is held in memory; reads never touch the disk. Set/Delete change memory at once,
//   so reads in the same frame see them.
// - One transaction per frame: the engine calls commit() at the end of every frame, and everything
//   changed since the last commit goes to the file in one transaction. A crash or a kill leaves the
//   file holding the previous save or the new one, never part of each, and no other process sees
//   a frame's writes before commit(). A commit with nothing changed costs nothing; setting a key to
//   the value it already holds is not a change. The destructor commits what is still pending.
// - Types: ints are stored as INTEGER, floats as REAL, bit for bit (-0, denormals, infinities).
//   A read of the wrong type returns the default, as does an INTEGER outside int's range. NaN is
//   refused and logged, and the key keeps its previous value: SQLite would store NaN as NULL, and a
//   NaN volume or price would poison every later save. Values of other types found in the file
//   (text, blobs) are kept as they are, count for HasKey and read as the default.
// - At open the file is checked (PRAGMA quick_check, then the table's shape). A file that is not a
//   valid save (not a database, truncated or damaged, a format this SQLite cannot read or write, a settings
//   table of another shape, or another program's database) is renamed to `<path>.broken-<unix time>`
//   (its -wal along with it), the move is logged, and a fresh save starts at the path. The game
//   never stops on a bad save.
// - A file that cannot be written from the start (missing folder, the path is a folder, read-only
//   file or folder): the values already in it are loaded if it can be read (its -wal too: in a
//   folder where SQLite can't make the -shm it needs, from a copy in a temporary folder), and the
//   session runs in memory (persistent() is false). One log line says what was read, or that the
//   file could not be read. The file is left untouched, never moved aside.
// - A save that fails during play (disk full, I/O error, another program holding the file, the
//   folder gone): one log line per kind of failure until a save succeeds again, which is logged
//   too. The changes stay in memory (hasUnsavedChanges()), the previous save on disk stays whole,
//   and the save is retried at the next commit with new changes, or after kRetryCommits commits.
// - The file deleted or replaced while the game runs: logged, and the next save writes the whole
//   session to a new file at the path.
// - One store per file, used from the main thread. Two processes saving to one file at once is not
//   supported (each keeps its own view in memory; the last writer wins, key by key).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/log.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace platform {

class SettingsStore {
 public:
  // Commits quietly skipped between retries of a failing save (about a second at 60 fps).
  static constexpr int kRetryCommits = 60;

  SettingsStore(std::string path, Log& log);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Ends the frame's transaction: writes everything changed since the last commit.
  void commit();

  const std::string& path() const { return path_; }
  // True when this session saves to the file at path(); false for ":memory:" and when the file
  // could not be opened for writing (the session then runs in memory only).
  bool persistent() const { return backing_ == Backing::File; }
  // True while some change has not reached the database: before the frame's commit(), after a
  // failed save, and after any change in a memory-only session.
  bool hasUnsavedChanges() const { return pending_; }

 private:
  enum class Backing : std::uint8_t { File, MemoryDb, None };
  enum class Verdict : std::uint8_t { Ok, Broken, Unavailable };
  // Kinds of failing save, each logged once until a save succeeds again.
  enum class Failure : std::uint8_t { None, DiskFull, NotWritable, Busy, Io, Damaged, Other };

  struct ValueFree {
    void operator()(sqlite3_value* v) const;
  };
  struct Value {
    enum class Kind : std::uint8_t { Int, Real, Foreign, Deleted };
    Kind kind = Kind::Deleted;
    bool dirty = false;
    std::int64_t integer = 0;
    double real = 0;
    std::unique_ptr<sqlite3_value, ValueFree> foreign;  // Kind::Foreign: the value as found
  };
  struct Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
  };

  Verdict openDatabase(bool loadValues, std::string& why);
  void closeDatabase();
  bool moveAside(std::string_view why);
  // Loads what an unwritable save holds, so the player still sees their progress this session.
  enum class ReadBack : std::uint8_t { NoFile, All, CheckpointedOnly, Unreadable };
  ReadBack loadReadOnly(std::string& why);
  bool readFile(const std::string& file, const char* query, std::string& why);
  bool readCopy(std::string& why);
  static Verdict checkShape(sqlite3* db, bool& exists, std::string& why);
  Verdict loadFrom(sqlite3* db, std::string& why);
  bool fileWasReplaced() const;

  Value* find(std::string_view key);
  const Value* find(std::string_view key) const;
  Value& slot(std::string_view key);
  void changed(Value& v);
  void markAllDirty();

  Failure save();
  Failure reattach();
  int writeTransaction();
  Failure failureFor(int rc) const;
  void reportFailure(Failure f, int rc);

  std::string path_;
  Log& log_;
  Backing backing_ = Backing::None;

  std::map<std::string, Value, std::less<>> values_;
  bool wipe_ = false;     // DeleteAll() not yet written
  bool pending_ = false;  // something in values_ or wipe_ not yet written

  bool failing_ = false;
  bool changedSinceFailure_ = false;
  int retryIn_ = 0;
  unsigned loggedFailures_ = 0;  // bit per Failure
  std::string lastNanKey_;       // so a NaN written every frame is logged once, not 60 times a second

  sqlite3* db_ = nullptr;
  Statements st_;
  std::uint64_t fileDevice_ = 0;
  std::uint64_t fileInode_ = 0;
};

}  // namespace platform
