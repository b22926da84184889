#include "platform/store/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace platform {
namespace {

constexpr std::string_view kMemoryPath = ":memory:";

// The one table of a save. A later version may add tables next to it; this one ignores them.
constexpr const char* kCreateTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

int primary(int rc) { return rc & 0xff; }

bool isDamage(int rc) { return primary(rc) == SQLITE_CORRUPT || primary(rc) == SQLITE_NOTADB; }

// While the file is first read (the check, its shape, its values), a plain SQLITE_ERROR can only come
// from what the file holds: a header naming a format this SQLite does not know, a schema it cannot
// parse. Such a file is no save we can use, like a damaged one; treating it as merely unwritable
// would leave it in place and lose every later save.
bool isDamageOnRead(int rc) { return isDamage(rc) || primary(rc) == SQLITE_ERROR; }

// Runs a prepared statement to its end; the statement is ready to run again afterwards.
int run(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// A one-off statement whose first column of the first row is wanted as text ("" when no row).
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    out.clear();
    if (rc == SQLITE_ROW) {
      if (auto* t = sqlite3_column_text(s, 0)) out.assign(reinterpret_cast<const char*>(t));
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(s);
  return rc;
}

std::string describe(sqlite3* db, int rc) {
  const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return detail && *detail ? detail : sqlite3_errstr(rc);
}

// Whether the folder holding `file` refuses new files to this process (its effective rights, so
// a root that dropped its overriding capabilities is told the truth).
bool folderIsReadOnly(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

bool fileExists(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

// "file:" URI for opening read-only; SQLite URIs need '?', '#' and '%' escaped in the path.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + query;
}

}  // namespace

void SettingsStore::ValueFree::operator()(sqlite3_value* v) const { sqlite3_value_free(v); }

SettingsStore::SettingsStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {
  std::string why;
  if (path_.empty() || path_ == kMemoryPath) {
    backing_ = Backing::MemoryDb;
    if (openDatabase(false, why) != Verdict::Ok) {
      backing_ = Backing::None;
      log_.print("Settings store: can't open an in-memory database (", why, "); settings live in memory only.");
    }
    return;
  }

  backing_ = Backing::File;
  Verdict v = openDatabase(true, why);
  if (v == Verdict::Broken) {
    closeDatabase();
    values_.clear();
    if (moveAside(why)) {
      v = openDatabase(true, why);
    } else {
      // Left in place and not readable as a save: nothing to load, nothing to write over.
      backing_ = Backing::None;
      return;
    }
  }
  if (v == Verdict::Ok) return;

  closeDatabase();
  values_.clear();
  backing_ = Backing::None;
  // SQLite's own words for this ("unable to open database file") do not tell the player where to look.
  if (folderIsReadOnly(path_)) why = "its folder can't be written";
  std::string readWhy;
  const ReadBack read = loadReadOnly(readWhy);
  const std::string head = "Settings store: can't write " + path_ + " (" + why + ")";
  const std::string count = std::to_string(values_.size());
  switch (read) {
    case ReadBack::NoFile:
      log_.print(head, "; the game goes on, but this session's settings live in memory only and won't be saved.");
      break;
    case ReadBack::All:
      log_.print(head, "; read the ", count, " values it holds and left it as it is. The game goes on with them, ",
                 "but this session's changes won't be saved.");
      break;
    case ReadBack::CheckpointedOnly:
      log_.print(head, "; read ", count, " values and left it as it is, but its latest changes (in ", path_,
                 "-wal) could not be read (", readWhy, "). The game goes on with what was read, ",
                 "but this session's changes won't be saved.");
      break;
    case ReadBack::Unreadable:
      log_.print(head, " and could not read it either (", readWhy, "); it was left as it is. The game goes on, ",
                 "but this session's settings live in memory only and won't be saved.");
      break;
  }
}

SettingsStore::~SettingsStore() {
  // Quitting between frames: whatever the last frame changed still belongs in the save.
  if (pending_ && backing_ != Backing::None) save();
  closeDatabase();
}

// ---- opening ---------------------------------------------------------------------------------

SettingsStore::Verdict SettingsStore::openDatabase(bool loadValues, std::string& why) {
  const char* name = backing_ == Backing::MemoryDb ? kMemoryPath.data() : path_.c_str();
  int rc = sqlite3_open_v2(name, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    why = describe(db_, rc);
    closeDatabase();
    return Verdict::Unavailable;
  }
  sqlite3_extended_result_codes(db_, 1);
  // SQLite quietly falls back to read-only when the file's mode forbids writing.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file is read-only";
    return Verdict::Unavailable;
  }

  // Reading the file for the first time: garbage and truncated files fail here or in the check.
  std::string check;
  rc = queryText(db_, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) {
    why = describe(db_, rc);
    return isDamageOnRead(rc) ? Verdict::Broken : Verdict::Unavailable;
  }
  if (check != "ok") {
    why = "damaged: " + check;
    return Verdict::Broken;
  }
  // Now that the header has been read: a file we may write whose header forbids writing (a write
  // version past any SQLite's) would take every save and keep none. It is no save we can use.
  if (backing_ == Backing::File && sqlite3_db_readonly(db_, "main") == 1 && ::access(path_.c_str(), W_OK) == 0) {
    why = "its header allows only reading";
    return Verdict::Broken;
  }

  bool exists = false;
  if (Verdict v = checkShape(db_, exists, why); v != Verdict::Ok) return v;

  if (backing_ == Backing::File) {
    std::string mode;
    rc = queryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) {
      why = describe(db_, rc);
      return isDamage(rc) ? Verdict::Broken : Verdict::Unavailable;
    }
    // Still atomic in another journal mode, only slower; worth a line but not worth failing.
    if (mode != "wal") log_.print("Settings store: ", path_, " stays in journal mode '", mode, "' (WAL refused).");
  }
  rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && !exists) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    why = describe(db_, rc);
    return isDamage(rc) ? Verdict::Broken : Verdict::Unavailable;
  }

  if (loadValues && exists) {
    Verdict v = loadFrom(db_, why);
    if (v != Verdict::Ok) return v;
  }

  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } const statements[] = {
      {&st_.begin, "BEGIN IMMEDIATE"},
      {&st_.commit, "COMMIT"},
      {&st_.rollback, "ROLLBACK"},
      {&st_.upsert,
       "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&st_.erase, "DELETE FROM settings WHERE key = ?1"},
      {&st_.eraseAll, "DELETE FROM settings"},
  };
  for (const auto& s : statements) {
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) {
      why = describe(db_, rc);
      return isDamage(rc) ? Verdict::Broken : Verdict::Unavailable;
    }
  }

  if (backing_ == Backing::File) {
    struct stat st;
    if (stat(path_.c_str(), &st) == 0) {
      fileDevice_ = st.st_dev;
      fileInode_ = st.st_ino;
    }
  }
  return Verdict::Ok;
}

// The table must be ours: a database from some other program is not ours to write into.
// `exists` tells whether the settings table is there yet (a new or empty file has none).
SettingsStore::Verdict SettingsStore::checkShape(sqlite3* db, bool& exists, std::string& why) {
  std::string type, others;
  int rc = queryText(db, "SELECT type FROM sqlite_schema WHERE name = 'settings'", type);
  if (rc == SQLITE_OK) rc = queryText(db, "SELECT count(*) FROM sqlite_schema WHERE tbl_name <> 'settings'", others);
  if (rc == SQLITE_OK && type.empty()) {
    exists = false;
    if (others == "0") return Verdict::Ok;
    why = "it holds other tables and no settings";
    return Verdict::Broken;
  }
  exists = true;
  if (rc == SQLITE_OK && type != "table") {
    why = "'settings' is a " + type;
    return Verdict::Broken;
  }
  sqlite3_stmt* s = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('settings')", -1, &s, nullptr);
  int columns = 0;
  bool shapeOk = true;
  while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    auto* col = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    int pk = sqlite3_column_int(s, 1);
    bool expected = col && (columns == 0 ? sqlite3_stricmp(col, "key") == 0 && pk == 1
                                         : sqlite3_stricmp(col, "value") == 0 && pk == 0);
    shapeOk = shapeOk && expected;
    ++columns;
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK) {
    why = describe(db, rc);
    return isDamageOnRead(rc) ? Verdict::Broken : Verdict::Unavailable;
  }
  if (!shapeOk || columns != 2) {
    why = "the settings table has other columns";
    return Verdict::Broken;
  }
  return Verdict::Ok;
}

SettingsStore::Verdict SettingsStore::loadFrom(sqlite3* db, std::string& why) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &s, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string_view k(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    Value& v = slot(k);
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_INTEGER:
        v.kind = Value::Kind::Int;
        v.integer = sqlite3_column_int64(s, 1);
        break;
      case SQLITE_FLOAT:
        v.kind = Value::Kind::Real;
        v.real = sqlite3_column_double(s, 1);
        break;
      default:
        v.kind = Value::Kind::Foreign;
        v.foreign.reset(sqlite3_value_dup(sqlite3_column_value(s, 1)));
        if (!v.foreign) v.kind = Value::Kind::Deleted;  // out of memory: better missing than NULL
        break;
    }
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  if (rc == SQLITE_DONE) return Verdict::Ok;
  values_.clear();
  why = describe(db, rc);
  return isDamageOnRead(rc) ? Verdict::Broken : Verdict::Unavailable;
}

SettingsStore::ReadBack SettingsStore::loadReadOnly(std::string& why) {
  struct stat st;
  if (stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return ReadBack::NoFile;
  // A read-only open reads the -wal too, when SQLite can open or make the -shm beside it.
  if (readFile(path_, "?mode=ro", why)) return ReadBack::All;
  struct stat wal;
  const bool hasWal = stat((path_ + "-wal").c_str(), &wal) == 0 && wal.st_size > 0;
  if (hasWal && readCopy(why)) return ReadBack::All;
  // Last, the main file as it stands: everything up to the last checkpoint.
  std::string immutableWhy;
  if (readFile(path_, "?immutable=1", immutableWhy)) return hasWal ? ReadBack::CheckpointedOnly : ReadBack::All;
  if (why.empty()) why = immutableWhy;
  return ReadBack::Unreadable;
}

bool SettingsStore::readFile(const std::string& file, const char* query, std::string& why) {
  values_.clear();
  sqlite3* db = nullptr;
  const std::string uri = fileUri(file, query);
  bool exists = false;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  bool ok =
      rc == SQLITE_OK && checkShape(db, exists, why) == Verdict::Ok && (!exists || loadFrom(db, why) == Verdict::Ok);
  if (rc != SQLITE_OK) why = describe(db, rc);
  sqlite3_close_v2(db);
  if (!ok) values_.clear();
  return ok;
}

bool SettingsStore::readCopy(std::string& why) {
  // SQLite reads a -wal only through a -shm, which it can't make in a folder it can't write. A copy
  // of the save and its -wal in a private temporary folder reads in full; the save is not touched.
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string tmpl = (fs::temp_directory_path(ec) / "lanefire-save-XXXXXX").string();
  if (ec || !mkdtemp(tmpl.data())) {
    why = "no temporary folder to read a copy in";
    return false;
  }
  const fs::path folder = tmpl;
  const fs::path copy = folder / "save.sqlite";
  bool ok = fs::copy_file(path_, copy, ec) && fs::copy_file(path_ + "-wal", copy.string() + "-wal", ec);
  if (!ok)
    why = "could not copy it to read it: " + ec.message();
  else
    ok = readFile(copy.string(), "?mode=ro", why);
  fs::remove_all(folder, ec);
  return ok;
}

void SettingsStore::closeDatabase() {
  for (sqlite3_stmt** s : {&st_.begin, &st_.commit, &st_.rollback, &st_.upsert, &st_.erase, &st_.eraseAll}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SettingsStore::moveAside(std::string_view why) {
  // A file that can't be moved stays bad at every retry: say so once.
  const unsigned damagedBit = 1u << static_cast<unsigned>(Failure::Damaged);
  const bool quiet = loggedFailures_ & damagedBit;
  struct stat st;
  if (stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    loggedFailures_ |= damagedBit;
    if (!quiet)
      log_.print("Settings store: ", path_, " is not a valid save (", why,
                 ") and not a plain file, so it was left alone; settings live in memory only this session.");
    return false;
  }
  const std::string base = path_ + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  for (int n = 2; fileExists(target); ++n) target = base + "-" + std::to_string(n);
  if (std::rename(path_.c_str(), target.c_str()) != 0) {
    loggedFailures_ |= damagedBit;
    if (!quiet)
      log_.print("Settings store: ", path_, " is not a valid save (", why, ") and could not be moved aside (",
                 std::string_view(std::strerror(errno)), "); settings live in memory only this session.");
    return false;
  }
  // A journal left next to a fresh database would be replayed into it: it goes with its file.
  for (const char* suffix : {"-wal", "-journal"})
    if (fileExists(path_ + suffix)) std::rename((path_ + suffix).c_str(), (target + suffix).c_str());
  std::remove((path_ + "-shm").c_str());
  log_.print("Settings store: ", path_, " is not a valid save (", why, "); moved it aside to ", target,
             " and started a fresh save.");
  return true;
}

bool SettingsStore::fileWasReplaced() const {
  struct stat st;
  if (stat(path_.c_str(), &st) != 0) return true;
  return static_cast<std::uint64_t>(st.st_dev) != fileDevice_ || static_cast<std::uint64_t>(st.st_ino) != fileInode_;
}

// ---- values ----------------------------------------------------------------------------------

SettingsStore::Value* SettingsStore::find(std::string_view key) {
  auto it = values_.find(key);
  return it == values_.end() || it->second.kind == Value::Kind::Deleted ? nullptr : &it->second;
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() || it->second.kind == Value::Kind::Deleted ? nullptr : &it->second;
}

SettingsStore::Value& SettingsStore::slot(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
  return it->second;
}

void SettingsStore::changed(Value& v) {
  v.dirty = true;
  pending_ = true;
  changedSinceFailure_ = true;
}

bool SettingsStore::HasKey(std::string_view key) const { return find(key) != nullptr; }

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* v = find(key);
  if (!v || v->kind != Value::Kind::Int || v->integer < INT_MIN || v->integer > INT_MAX) return defaultValue;
  return static_cast<int>(v->integer);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = find(key);
  if (!v || v->kind != Value::Kind::Real) return defaultValue;
  // A REAL written by someone else may not fit a float; converting it would be undefined.
  if (std::isfinite(v->real) && std::fabs(v->real) > FLT_MAX) return defaultValue;
  return static_cast<float>(v->real);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Value& v = slot(key);
  if (v.kind == Value::Kind::Int && v.integer == value) return;
  v.kind = Value::Kind::Int;
  v.integer = value;
  v.foreign.reset();
  changed(v);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    if (lastNanKey_ != key) {
      lastNanKey_ = key;
      log_.print("Settings store: SetFloat(\"", key, "\", NaN) refused; the key keeps its previous value.");
    }
    return;
  }
  Value& v = slot(key);
  double d = value;  // every float, denormals and -0 included, is exact as a double
  if (v.kind == Value::Kind::Real && std::bit_cast<std::uint64_t>(v.real) == std::bit_cast<std::uint64_t>(d)) return;
  v.kind = Value::Kind::Real;
  v.real = d;
  v.foreign.reset();
  changed(v);
}

void SettingsStore::DeleteKey(std::string_view key) {
  Value* v = find(key);
  if (!v) return;
  v->kind = Value::Kind::Deleted;
  v->foreign.reset();
  changed(*v);
}

void SettingsStore::DeleteAll() {
  values_.clear();
  wipe_ = true;
  pending_ = true;
  changedSinceFailure_ = true;
}

void SettingsStore::markAllDirty() {
  for (auto it = values_.begin(); it != values_.end();) {
    if (it->second.kind == Value::Kind::Deleted) {
      it = values_.erase(it);
    } else {
      it->second.dirty = true;
      ++it;
    }
  }
  wipe_ = true;
}

// ---- saving ----------------------------------------------------------------------------------

void SettingsStore::commit() {
  if (!pending_ || backing_ == Backing::None) return;
  // A failing save is not hammered every frame: it is retried when there is something new to
  // save, or now and then so a freed disk is noticed.
  if (failing_ && !changedSinceFailure_ && --retryIn_ > 0) return;
  changedSinceFailure_ = false;
  Failure f = save();
  if (f == Failure::None) {
    if (loggedFailures_ != 0) log_.print("Settings store: saved to ", path_, " again; nothing was lost.");
    loggedFailures_ = 0;
    failing_ = false;
    return;
  }
  failing_ = true;
  retryIn_ = kRetryCommits;
}

SettingsStore::Failure SettingsStore::save() {
  // Once more after a file that went bad during play has been moved aside.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (Failure f = reattach(); f != Failure::None) return f;
    int rc = writeTransaction();
    if (rc == SQLITE_OK) {
      for (auto it = values_.begin(); it != values_.end();) {
        if (it->second.kind == Value::Kind::Deleted) {
          it = values_.erase(it);
        } else {
          it->second.dirty = false;
          ++it;
        }
      }
      wipe_ = false;
      pending_ = false;
      return Failure::None;
    }
    if (attempt == 0 && backing_ == Backing::File && isDamage(rc)) {
      closeDatabase();
      if (moveAside(describe(nullptr, rc))) continue;
    }
    reportFailure(failureFor(rc), rc);
    return failureFor(rc);
  }
  return Failure::Damaged;
}

// Makes sure the connection still writes to the file at path(): a save deleted or swapped while
// the game runs would otherwise swallow every later save into an unlinked inode.
SettingsStore::Failure SettingsStore::reattach() {
  if (backing_ != Backing::File) return Failure::None;
  if (db_ && fileWasReplaced()) {
    log_.print("Settings store: ", path_, " was deleted or replaced while the game ran; writing the whole save again.");
    closeDatabase();
  }
  if (db_) return Failure::None;

  std::string why;
  Verdict v = openDatabase(false, why);
  if (v == Verdict::Broken) {
    closeDatabase();
    if (moveAside(why)) v = openDatabase(false, why);
  }
  if (v != Verdict::Ok) {
    int rc = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
    closeDatabase();
    Failure f = v == Verdict::Broken ? Failure::Damaged : failureFor(rc);
    if (f == Failure::None) f = Failure::NotWritable;  // refused without an error code: opened read-only
    if (!(loggedFailures_ & (1u << static_cast<unsigned>(f)))) {
      loggedFailures_ |= 1u << static_cast<unsigned>(f);
      log_.print("Settings store: can't save to ", path_, " (", why,
                 "). The game goes on; changes are kept in memory and saved as soon as the file can be written.");
    }
    return f;
  }
  // The memory is the truth now: the new file gets all of it.
  markAllDirty();
  return Failure::None;
}

int SettingsStore::writeTransaction() {
  int rc = run(st_.begin);
  if (rc != SQLITE_OK) return rc;
  if (wipe_) rc = run(st_.eraseAll);
  for (auto it = values_.begin(); rc == SQLITE_OK && it != values_.end(); ++it) {
    const std::string& key = it->first;
    const Value& v = it->second;
    if (!v.dirty) continue;
    sqlite3_stmt* s = v.kind == Value::Kind::Deleted ? st_.erase : st_.upsert;
    // The key lives in the map node for the whole statement: no copy needed.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    switch (v.kind) {
      case Value::Kind::Int:
        sqlite3_bind_int64(s, 2, v.integer);
        break;
      case Value::Kind::Real:
        sqlite3_bind_double(s, 2, v.real);
        break;
      case Value::Kind::Foreign:
        sqlite3_bind_value(s, 2, v.foreign.get());
        break;
      case Value::Kind::Deleted:
        break;
    }
    rc = run(s);
  }
  if (rc == SQLITE_OK) rc = run(st_.commit);
  // A failed COMMIT may leave the transaction open (busy) or already rolled back (full disk).
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) run(st_.rollback);
  return rc;
}

SettingsStore::Failure SettingsStore::failureFor(int rc) const {
  switch (primary(rc)) {
    case SQLITE_OK:
      return Failure::None;
    case SQLITE_FULL:
      return Failure::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return Failure::NotWritable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Failure::Busy;
    case SQLITE_IOERR:
      return Failure::Io;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Failure::Damaged;
    default:
      return Failure::Other;
  }
}

void SettingsStore::reportFailure(Failure f, int rc) {
  unsigned bit = 1u << static_cast<unsigned>(f);
  if (loggedFailures_ & bit) return;
  loggedFailures_ |= bit;
  const char* what = "an unexpected error";
  switch (f) {
    case Failure::DiskFull:
      what = "the disk is full";
      break;
    case Failure::NotWritable:
      what = "the file or its folder can't be written";
      break;
    case Failure::Busy:
      what = "another program holds the file";
      break;
    case Failure::Io:
      what = "an I/O error";
      break;
    case Failure::Damaged:
      what = "the file is damaged";
      break;
    case Failure::None:
    case Failure::Other:
      break;
  }
  log_.print("Settings store: can't save to ", path_, ": ", what, " (", sqlite3_errstr(rc),
             "). The game goes on; changes are kept in memory and saved as soon as the file can be written.");
}

}  // namespace platform
