// The SQLite preferences store: opening and checking the file, moving a damaged
// one aside, and write-through of every change.
#include "engine/platform/sqlite_preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/local_clock.h"

namespace cove {

namespace {

namespace fs = std::filesystem;
using ValueMap = PrefMap;

// Stored in the type column; the value column has no declared type so SQLite
// keeps each value exactly as bound.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// A save's identity, in its header: the game's application id and, in the
// user version, a number drawn when the save was made.
constexpr uint32_t kApplicationId = 0x43436f76;  // "CCov"

// What every commit of the store writes again, so that page 1 and the
// save's identity are in each commit's frames of the log.
std::string IdentitySql(uint32_t id) {
  return "PRAGMA user_version = " + std::to_string(static_cast<int32_t>(id));
}

// Suffixes of the files SQLite keeps beside a database; they belong to it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

struct Stmt {
  sqlite3_stmt* p = nullptr;
  Stmt() = default;
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  ~Stmt() { sqlite3_finalize(p); }
};

struct Db {
  sqlite3* p = nullptr;
  Db() = default;
  Db(Db&& o) noexcept : p(std::exchange(o.p, nullptr)) {}
  Db& operator=(Db&& o) noexcept {
    Close();
    p = std::exchange(o.p, nullptr);
    return *this;
  }
  ~Db() { Close(); }
  void Close() {
    if (p) sqlite3_close_v2(p);
    p = nullptr;
  }
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int sys = db ? sqlite3_system_errno(db) : 0;
  if (sys != 0) text += std::string(" (") + std::strerror(sys) + ")";
  const int primary = rc & 0xff;
  if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM) {
    text += "; check that the folder and the file are writable";
  }
  return text;
}

// SQLite's integrity report spans lines; a notice must stay one line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return text;
}

[[noreturn]] void Fail(const fs::path& file, const std::string& why) {
  throw std::runtime_error("cannot open the preferences store " + file.string() + ": " + why);
}

std::string StampNow() {
  const DateTime now = SystemClock().Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second());
  return buf;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// The first free name <file>.damaged-<stamp>[-n], free for its companions too.
fs::path AsideName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + StampNow();
  fs::path target = base;
  auto taken = [](const fs::path& t) {
    if (Exists(t)) return true;
    for (const char* c : kCompanions) {
      if (Exists(WithSuffix(t, c))) return true;
    }
    return false;
  };
  for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);
  return target;
}

// Renames the file and its companions to AsideName; returns the new name of
// the file itself.
fs::path MoveAside(const fs::path& file) {
  const fs::path target = AsideName(file);
  auto move = [&](const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
      Fail(file, "it is damaged and could not be moved aside to " + to.string() + " (" +
                     ec.message() + ")");
    }
  };
  move(file, target);
  // A stale log left beside a fresh file would be replayed into it, so the
  // companions must go along or the open must stop.
  for (const char* c : kCompanions) {
    if (Exists(WithSuffix(file, c))) move(WithSuffix(file, c), WithSuffix(target, c));
  }
  return target;
}

// Copies the file and its companions, as they are, to AsideName; returns the
// name of the copy of the file itself. fail gets the reason when a copy
// cannot be made, and must throw.
fs::path CopyAside(const fs::path& file, const std::function<void(const std::string&)>& fail) {
  const fs::path target = AsideName(file);
  auto copy = [&](const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) fail("a copy could not be kept as " + to.string() + " (" + ec.message() + ")");
  };
  copy(file, target);
  // The log holds the latest writes; the copy is of no use without it.
  for (const char* c : kCompanions) {
    if (Exists(WithSuffix(file, c))) copy(WithSuffix(file, c), WithSuffix(target, c));
  }
  return target;
}

// A row whose key or value this store cannot read. Its key is kept as SQLite
// holds it, so that the row can be deleted whatever the key's kind.
struct UnreadableRow {
  std::optional<std::string> name;  // for the notice; none for a key that is not text
  sqlite3_value* key = nullptr;
  UnreadableRow(std::optional<std::string> n, const sqlite3_value* k)
      : name(std::move(n)), key(sqlite3_value_dup(k)) {}
  UnreadableRow(UnreadableRow&& o) noexcept
      : name(std::move(o.name)), key(std::exchange(o.key, nullptr)) {}
  UnreadableRow(const UnreadableRow&) = delete;
  UnreadableRow& operator=(const UnreadableRow&) = delete;
  UnreadableRow& operator=(UnreadableRow&&) = delete;
  ~UnreadableRow() { sqlite3_value_free(key); }
};

// What opening an existing file found: either a usable store with its values,
// or the reason the file is not one.
struct Examined {
  Db db;
  ValueMap values;
  std::optional<std::string> damage;
  std::vector<UnreadableRow> unreadable;
  fs::path copy;  // where the file was copied, when some rows were unreadable
  uint32_t identity = 0;  // the save's, written again by every commit
};

// Steps a statement over its rows; a damage code becomes the returned reason,
// any other failure is an error for the caller.
class Reader {
 public:
  Reader(sqlite3* db, const fs::path& file) : db_(db), file_(file) {}

  // Returns false (with damage set) when the file is not a sound database.
  bool Prepare(const char* sql, Stmt& stmt) {
    const int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt.p, nullptr);
    return Check(rc);
  }
  // SQLITE_ROW: true with *row; SQLITE_DONE: true with !*row.
  bool Step(Stmt& stmt, bool* row) {
    const int rc = sqlite3_step(stmt.p);
    *row = rc == SQLITE_ROW;
    return rc == SQLITE_ROW || rc == SQLITE_DONE || Check(rc);
  }

  std::optional<std::string> damage;

 private:
  bool Check(int rc) {
    if (rc == SQLITE_OK) return true;
    if (IsDamage(rc)) {
      damage = (rc & 0xff) == SQLITE_NOTADB ? "is not a database"
                                             : "is damaged (" + ErrorText(db_, rc) + ")";
      return false;
    }
    Fail(file_, ErrorText(db_, rc));
  }

  sqlite3* db_;
  const fs::path& file_;
};

std::string ColumnText(sqlite3_stmt* s, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col)))
              : std::string();
}

// Decodes one stored value; no value for a row this store never writes.
std::optional<PrefValue> DecodeValue(sqlite3_stmt* s) {
  const int64_t type = sqlite3_column_int64(s, 1);
  const int storage = sqlite3_column_type(s, 2);
  if (type == kTypeInt && storage == SQLITE_INTEGER) {
    const int64_t v = sqlite3_column_int64(s, 2);
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return PrefValue(static_cast<int32_t>(v));
  }
  if (type == kTypeFloat && storage == SQLITE_FLOAT) {
    const double d = sqlite3_column_double(s, 2);
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::nullopt;
    return PrefValue(static_cast<float>(d));
  }
  if (type == kTypeFloat && storage == SQLITE_INTEGER) {
    // A NaN, kept as its bit pattern since SQLite turns a bound NaN into NULL.
    const int64_t bits = sqlite3_column_int64(s, 2);
    if (bits < 0 || bits > UINT32_MAX) return std::nullopt;
    return PrefValue(std::bit_cast<float>(static_cast<uint32_t>(bits)));
  }
  if (type == kTypeString && storage == SQLITE_TEXT) return PrefValue(ColumnText(s, 2));
  return std::nullopt;
}

// Deletes the unreadable rows in one transaction, so the next start finds
// the store sound.
void DeleteRows(sqlite3* db, const fs::path& file, const std::vector<UnreadableRow>& rows, uint32_t id) {
  Stmt del;
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, IdentitySql(id).c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &del.p, nullptr);
  for (size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
    sqlite3_bind_value(del.p, 1, rows[i].key);
    rc = sqlite3_step(del.p) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    sqlite3_reset(del.p);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const std::string error = ErrorText(db, rc);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    Fail(file, "cannot remove its unreadable values (" + error + ")");
  }
}

// A key from the file as it may go into a one-line notice.
std::string KeyForNotice(const std::optional<std::string>& key) {
  if (!key) return "a key that is not text";
  constexpr size_t kLongest = 40;
  std::string out;
  for (unsigned char c : key->substr(0, kLongest)) {
    out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  }
  if (key->size() > kLongest) out += "...";
  return "\"" + out + "\"";
}

std::string UnreadableNotice(const fs::path& file, const Examined& found) {
  constexpr size_t kNamed = 5;
  const size_t n = found.unreadable.size();
  std::string keys;
  for (size_t i = 0; i < n && i < kNamed; ++i) {
    keys += (i ? ", " : "") + KeyForNotice(found.unreadable[i].name);
  }
  if (n > kNamed) keys += " and " + std::to_string(n - kNamed) + " more";
  return "The preferences file " + file.string() + " held " + std::to_string(n) +
         (n == 1 ? " value" : " values") + " it could not read (" + keys +
         "); they start again from their defaults, everything else is kept, and a copy of the "
         "file was kept as " + found.copy.string() + ".";
}

// SQLite reads the missing end of a cut file as zeros, and its checks may
// find nothing wrong: the last values would quietly read as 0. A database
// file is always a whole number of its pages, so any other size is damage.
std::optional<std::string> WrongSize(const fs::path& file) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) return std::nullopt;  // no file yet
  // A store file is never shorter than its header: SQLite would take an
  // empty or nearly empty one for a new store and write over it without a
  // word. Whatever it held is gone, which is damage like any other.
  if (size == 0) return "is empty (0 bytes)";
  if (size < 100) return "is cut short inside its header (" + std::to_string(size) + (size == 1 ? " byte)" : " bytes)");
  std::ifstream in(file, std::ios::binary);
  unsigned char header[100] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  static constexpr char kMagic[] = "SQLite format 3";  // with its final zero
  // Anything else is not a database, which SQLite itself reports.
  if (in.gcount() < static_cast<std::streamsize>(sizeof kMagic) ||
      std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  // Big-endian; 1 stands for 65536. A size that is no page size is SQLite's to report.
  const uintmax_t raw = (uintmax_t{header[16]} << 8) | header[17];
  const uintmax_t page = raw == 1 ? 65536 : raw;
  if (page < 512 || (page & (page - 1)) != 0) return std::nullopt;
  if (size % page == 0) return std::nullopt;
  return "is damaged: its size (" + std::to_string(size) + " bytes) is not a whole number of its " +
         std::to_string(page) + "-byte pages, so part of it is missing";
}

// What a -wal beside the store holds, read as SQLite's documented format
// before SQLite replays it: a 32-byte header (magic, version, page size,
// checkpoint number, two salts, a checksum of the first 24 bytes), then
// frames of a 24-byte header (page, size after a commit, the two salts, a
// running checksum) and one page each.
enum class WalVerdict { None, Sound, Foreign, Damaged };

uint32_t Big32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The running checksum over `n` bytes (a multiple of 8), in the byte order
// the header's magic gives.
void WalChecksum(bool bigEndian, const unsigned char* p, size_t n, uint32_t& s0, uint32_t& s1) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    const uint32_t a = bigEndian ? Big32(p + i) : (uint32_t{p[i + 3]} << 24 | uint32_t{p[i + 2]} << 16 | uint32_t{p[i + 1]} << 8 | p[i]);
    const uint32_t b = bigEndian ? Big32(p + i + 4)
                                 : (uint32_t{p[i + 7]} << 24 | uint32_t{p[i + 6]} << 16 | uint32_t{p[i + 5]} << 8 | p[i + 4]);
    s0 += a + s1;
    s1 += b + s0;
  }
}

// Whether the file begins as every SQLite database does.
bool HasMagic(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[16] = {};
  in.read(magic, sizeof magic);
  return in.gcount() == sizeof magic && std::memcmp(magic, "SQLite format 3", sizeof magic) == 0;
}

// The page size of the store file, or 0 when it has none to read.
uint32_t StorePageSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[18] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (in.gcount() < static_cast<std::streamsize>(sizeof header)) return 0;
  const uint32_t raw = (uint32_t{header[16]} << 8) | header[17];
  return raw == 1 ? 65536 : raw;
}

// The identity a page 1 carries. The log's format ties a log to no
// database, so every commit of this store writes page 1 again (the same user
// version), and every commit in a log of this save carries the identity. A
// file of an older build has none yet.
std::optional<uint32_t> IdentityIn(const unsigned char* page1) {
  const uint32_t id = Big32(page1 + 60);
  if (Big32(page1 + 68) != kApplicationId || id == 0) return std::nullopt;
  return id;
}

std::optional<uint32_t> StoreIdentity(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[100] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (in.gcount() < static_cast<std::streamsize>(sizeof header)) return std::nullopt;
  return IdentityIn(header);
}

std::string IdentityText(uint32_t id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", id);
  return buf;
}

// Sound: SQLite may replay it. Foreign: not a log of this store (no log
// header, pages of another size, commits that do not carry this save's
// identity). Damaged: a frame of this log fails its checksum while later
// frames of the same log follow it, so SQLite would stop there and drop
// every commit after it without a word. A torn last frame is what a kill in
// the middle of a write leaves, and loses nothing that was committed.
WalVerdict CheckWal(const fs::path& file, std::string* why) {
  const fs::path wal = WithSuffix(file, "-wal");
  std::error_code ec;
  const uintmax_t size = fs::file_size(wal, ec);
  if (ec || size == 0) return WalVerdict::None;
  std::ifstream in(wal, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (static_cast<uintmax_t>(in.gcount()) != size) {
    *why = "cannot be read";
    return WalVerdict::Foreign;
  }
  if (size < 32) {
    *why = "is cut short inside its header";
    return WalVerdict::Foreign;
  }
  const unsigned char* h = bytes.data();
  const uint32_t magic = Big32(h);
  if (magic != 0x377f0682 && magic != 0x377f0683) {
    *why = "is not a database log";
    return WalVerdict::Foreign;
  }
  const bool bigEndian = magic & 1;
  uint32_t s0 = 0, s1 = 0;
  WalChecksum(bigEndian, h, 24, s0, s1);
  if (s0 != Big32(h + 24) || s1 != Big32(h + 28)) {
    *why = "has a header that fails its checksum";
    return WalVerdict::Foreign;
  }
  const uint32_t page = Big32(h + 8);
  if (const uint32_t own = StorePageSize(file); own != 0 && own != page) {
    *why = "holds pages of " + std::to_string(page) + " bytes where the store's are " + std::to_string(own) +
           ": it belongs to another database";
    return WalVerdict::Foreign;
  }
  if (page < 512 || (page & (page - 1)) != 0) {
    *why = "names no page size";
    return WalVerdict::Foreign;
  }
  const size_t frame = 24 + size_t{page};
  const size_t frames = (static_cast<size_t>(size) - 32) / frame;
  // What each commit SQLite would replay says on its page 1: no value for a
  // commit without page 1, none inside for a page 1 without an identity.
  std::vector<std::optional<std::optional<uint32_t>>> commits;
  std::optional<std::optional<uint32_t>> pageOne;
  std::string damage;
  bool broken = false;
  for (size_t i = 0; i < frames; ++i) {
    const unsigned char* f = h + 32 + i * frame;
    const bool ours = Big32(f + 8) == Big32(h + 16) && Big32(f + 12) == Big32(h + 20);
    // A frame of another run of the log (before a checkpoint reset it)
    // ends this one, as SQLite reads it.
    if (!ours) break;
    if (broken) {
      damage = "has a frame (" + std::to_string(i) + " of " + std::to_string(frames) +
               ") that fails its checksum with later frames behind it";
      break;
    }
    WalChecksum(bigEndian, f, 8, s0, s1);
    WalChecksum(bigEndian, f + 24, page, s0, s1);
    if (s0 != Big32(f + 16) || s1 != Big32(f + 20)) {
      broken = true;
      continue;
    }
    if (Big32(f) == 1) pageOne = IdentityIn(f + 24);
    if (Big32(f + 4) != 0) {  // the last frame of a commit
      commits.push_back(pageOne);
      pageOne.reset();
    }
  }
  // Whatever SQLite would replay must be this save's: its first commit is
  // this store's and carries the identity, and no commit carries another. A
  // later commit without page 1 is another program's edit of the live save,
  // or an older build's. A file of an older build has no identity to
  // compare: its log is replayed as that build would have, and the file gets
  // one at this open, checkpointed into it at once; so a log beside such a
  // file carries an identity only in its last commit, the one that gave it.
  const std::optional<uint32_t> own = StoreIdentity(file);
  for (size_t i = 0; i < commits.size(); ++i) {
    const bool fits = own ? (commits[i] ? *commits[i] == own : i > 0)
                          : !commits[i] || !*commits[i] || i + 1 == commits.size();
    if (fits) continue;
    const uint32_t theirs = commits[i] ? commits[i]->value_or(0) : 0;
    *why = "is the log of another save: its commit " + std::to_string(i + 1) + " of " +
           std::to_string(commits.size()) + (theirs ? " carries the identity " + IdentityText(theirs) : " carries none") +
           (own ? " where this save's is " + IdentityText(*own) : " where this save has none yet");
    return WalVerdict::Foreign;
  }
  if (!damage.empty()) {
    *why = damage;
    return WalVerdict::Damaged;
  }
  return WalVerdict::Sound;
}

// The identity the store as SQLite reads it carries (its log replayed), or
// a new one for a store that has none: a new save, or one of an older build.
uint32_t IdentityOf(sqlite3* db, const fs::path& file) {
  auto read = [&](const char* sql) {
    Stmt stmt;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt.p, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt.p) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(db);
    if (rc != SQLITE_OK) Fail(file, "cannot be read (" + ErrorText(db, rc) + ")");
    return static_cast<uint32_t>(sqlite3_column_int64(stmt.p, 0));
  };
  const uint32_t id = read("PRAGMA user_version");
  if (read("PRAGMA application_id") == kApplicationId && id != 0) return id;
  std::random_device random;
  uint32_t drawn = 0;
  while (drawn == 0) drawn = random();
  return drawn;
}

// A store that opens but cannot write (a -shm file it cannot use, a full
// disk) would let a whole session play unsaved, so the open writes once, as
// every save does: the header's identity. A save without one gets it here,
// and while the file itself holds none a checkpoint puts it there, so that
// the next log found beside the file can be told from another save's.
// Another program holding the file for a moment is no fault of the store.
void TryAWrite(sqlite3* db, const fs::path& file, uint32_t id, bool checkpoint) {
  auto exec = [&](const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); };
  int rc = exec("BEGIN IMMEDIATE");
  if ((rc & 0xff) == SQLITE_BUSY) return;
  if (rc == SQLITE_OK) rc = exec("PRAGMA application_id = " + std::to_string(static_cast<int32_t>(kApplicationId)));
  if (rc == SQLITE_OK) rc = exec(IdentitySql(id));
  if (rc == SQLITE_OK) rc = exec("COMMIT");
  if (rc != SQLITE_OK) {
    const std::string error = ErrorText(db, rc);
    if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
    Fail(file, "cannot be written (" + error + ")");
  }
  // Should it fail, the file keeps no identity until the next open tries
  // again, and its log is replayed as an older build's would be.
  if (checkpoint) exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Checks the file and loads every value, before anything is written to it, so
// that a damaged file is moved aside exactly as it was found.
Examined Examine(const fs::path& file, const SqlitePreferences::Options& options) {
  Examined out;
  if (std::optional<std::string> wrong = WrongSize(file)) {
    out.damage = std::move(wrong);
    return out;
  }
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(file.c_str(), &out.db.p, flags, nullptr);
  if (rc != SQLITE_OK) Fail(file, ErrorText(out.db.p, rc));
  sqlite3* db = out.db.p;
  sqlite3_extended_result_codes(db, 1);
  // SQLite quietly opens a write-protected file read-only; every save would fail.
  if (sqlite3_db_readonly(db, "main") == 1) Fail(file, "the file is read-only");
  sqlite3_busy_timeout(db, static_cast<int>(options.busyTimeout.count()));
  // Closing the last connection would otherwise fold the -wal into the file and
  // delete it: a damaged store must be moved aside untouched, log included.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  Reader reader(db, file);
  auto damaged = [&](std::string reason) {
    out.damage = std::move(reason);
    return std::move(out);
  };
  bool row = false;
  {
    Stmt check;
    if (!reader.Prepare("PRAGMA quick_check", check) || !reader.Step(check, &row)) {
      return damaged(*reader.damage);
    }
    const std::string verdict = row ? ColumnText(check.p, 0) : "no answer";
    if (verdict != "ok") return damaged("failed its integrity check (" + verdict + ")");
  }

  int otherObjects = 0;
  {
    Stmt objects;
    if (!reader.Prepare("SELECT count(*) FROM sqlite_master "
                        "WHERE substr(name, 1, 7) <> 'sqlite_' AND name <> 'prefs'",
                        objects) ||
        !reader.Step(objects, &row)) {
      return damaged(*reader.damage);
    }
    otherObjects = row ? sqlite3_column_int(objects.p, 0) : 0;
  }

  std::vector<std::string> columns;
  {
    Stmt info;
    if (!reader.Prepare("SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid",
                        info)) {
      return damaged(*reader.damage);
    }
    while (true) {
      if (!reader.Step(info, &row)) return damaged(*reader.damage);
      if (!row) break;
      columns.push_back(ColumnText(info.p, 0) + " " + ColumnText(info.p, 1) + " " +
                        std::to_string(sqlite3_column_int(info.p, 2)));
    }
  }
  const std::vector<std::string> expected = {"key TEXT 1", "type INTEGER 0", "value  0"};
  if (columns.empty() && otherObjects > 0) return damaged("holds no preferences table");
  if (!columns.empty() && columns != expected) {
    return damaged("has a preferences table of the wrong shape");
  }

  if (!columns.empty()) {
    Stmt rows;
    if (!reader.Prepare("SELECT key, type, value FROM prefs", rows)) {
      return damaged(*reader.damage);
    }
    while (true) {
      if (!reader.Step(rows, &row)) return damaged(*reader.damage);
      if (!row) break;
      std::optional<PrefValue> value = DecodeValue(rows.p);
      const bool textKey = sqlite3_column_type(rows.p, 0) == SQLITE_TEXT;
      if (!textKey || !value) {
        // One unreadable value (an edit, a foreign tool) costs only its own
        // key, which starts again from the game's default.
        out.unreadable.emplace_back(
            textKey ? std::optional<std::string>(ColumnText(rows.p, 0)) : std::nullopt,
            sqlite3_column_value(rows.p, 0));
        continue;
      }
      out.values.insert_or_assign(ColumnText(rows.p, 0), std::move(*value));
    }
  }
  // Kept before anything is written, exactly as it was found.
  if (!out.unreadable.empty()) {
    out.copy = CopyAside(file, [&](const std::string& why) {
      Fail(file, "some of its values are unreadable and " + why);
    });
  }

  // From here on the file is ours and may be written.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  {
    Stmt wal;
    if (!reader.Prepare("PRAGMA journal_mode=WAL", wal) || !reader.Step(wal, &row)) {
      return damaged(*reader.damage);
    }
    if (!row || ColumnText(wal.p, 0) != "wal") {
      Fail(file, "cannot keep a write-ahead log beside it (is the folder writable?)");
    }
  }
  // NORMAL: a commit survives a killed process without waiting for the disk.
  for (const char* sql : {"PRAGMA synchronous=NORMAL", kCreateTable}) {
    char* err = nullptr;
    const int step = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (step != SQLITE_OK) {
      const std::string text = err ? err : sqlite3_errstr(step);
      sqlite3_free(err);
      if (IsDamage(step)) return damaged("is damaged (" + text + ")");
      Fail(file, text);
    }
  }
  out.identity = IdentityOf(db, file);
  TryAWrite(db, file, out.identity, StoreIdentity(file) != out.identity);
  if (!out.unreadable.empty()) DeleteRows(db, file, out.unreadable, out.identity);
  return out;
}

sqlite3_stmt* PrepareOrFail(sqlite3* db, const fs::path& file, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    Fail(file, ErrorText(db, rc));
  }
  return stmt;
}

int Run(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc;
}

// One game at a time writes a save: two would each write their own
// changes, and the last writer of each key would win, mixing the two games
// without a word. The lock is the kernel's, so a killed game drops it.
// Returns the open lock file; throws naming the other game when it is held.
int LockTheSave(const fs::path& dataDir) {
  const fs::path lock = dataDir / (std::string(SqlitePreferences::kFileName) + ".lock");
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw std::runtime_error("cannot open the save's lock " + lock.string() + ": " + std::strerror(errno));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    char held[32] = {};
    const ssize_t n = ::pread(fd, held, sizeof held - 1, 0);
    ::close(fd);
    std::string who = "another Corsair Cove";
    if (n > 0) {
      std::string pid(held, static_cast<size_t>(n));
      while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
      if (!pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos) who += " (process " + pid + ")";
    }
    if (error == EWOULDBLOCK) {
      throw std::runtime_error("the save in " + dataDir.string() + " is in use by " + who +
                               "; quit it first, or give this one another --data-dir");
    }
    throw std::runtime_error("cannot lock the save " + lock.string() + ": " + std::strerror(error));
  }
  // Who holds it, for the message of the next one that tries.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return fd;
}

}  // namespace

fs::path DataDirFrom(const char* xdgDataHome, const char* home) {
  // Relative values are ignored, as the XDG rules ask.
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
    return fs::path(xdgDataHome) / "corsair-cove";
  }
  if (home && *home && fs::path(home).is_absolute()) {
    return fs::path(home) / ".local" / "share" / "corsair-cove";
  }
  throw std::runtime_error(
      "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set to an absolute "
      "path; give one with --data-dir");
}

fs::path DefaultDataDir() { return DataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const fs::path& dataDir,
                                                           std::string* notice,
                                                           Options options) {
  if (notice) notice->clear();
  const fs::path file = dataDir / kFileName;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    throw std::runtime_error("cannot create the data folder " + dataDir.string() + ": " +
                             ec.message());
  }
  if (!fs::is_directory(dataDir, ec)) {
    throw std::runtime_error("the data folder " + dataDir.string() + " is not a folder");
  }

  struct Lock {
    int fd;
    ~Lock() {
      if (fd >= 0) ::close(fd);
    }
  } lock{LockTheSave(dataDir)};
  // The only writer is gone, and a clean close leaves no log: one left
  // behind is a crash's. Checked before SQLite replays it, since SQLite
  // takes any log for the store's own and stops without a word at the first
  // frame it cannot read.
  std::string walNotice;
  std::string walWhy;
  // A store file that is itself damaged goes aside whole, its log with it.
  const bool storeLooksSound = !Exists(file) || (!WrongSize(file) && StorePageSize(file) != 0 && HasMagic(file));
  if (const WalVerdict wal = storeLooksSound ? CheckWal(file, &walWhy) : WalVerdict::None;
      wal == WalVerdict::Foreign || wal == WalVerdict::Damaged) {
    const fs::path walFile = WithSuffix(file, "-wal");
    const fs::path copy = Exists(file) ? CopyAside(file, [&](const std::string& why) { Fail(file, why); })
                                       : AsideName(file);
    if (!Exists(file)) {
      std::error_code ec;
      fs::copy_file(walFile, WithSuffix(copy, "-wal"), ec);
      if (ec) Fail(file, "its log could not be kept aside (" + ec.message() + ")");
    }
    if (wal == WalVerdict::Foreign) {
      // Never replayed: the store opens as it was at its last checkpoint.
      for (const char* c : {"-wal", "-shm"}) {
        std::error_code ec;
        fs::remove(WithSuffix(file, c), ec);
        if (ec) Fail(file, "its foreign log could not be set aside (" + ec.message() + ")");
      }
      walNotice = "The log " + walFile.string() + " " + walWhy + "; it was kept aside with the store as " +
                  copy.string() + "-wal and not replayed.";
    } else {
      walNotice = "The log " + walFile.string() + " " + walWhy + "; the store and its log were kept as " +
                  copy.string() + " and what comes before the damage was recovered.";
    }
  }
  Examined found = Examine(file, options);
  if (found.damage) {
    const std::string reason = OneLine(*found.damage);
    found.db.Close();
    const fs::path moved = MoveAside(file);
    found = Examine(file, options);
    if (found.damage) Fail(file, "a fresh store " + *found.damage);
    if (notice) {
      *notice = "The preferences file " + file.string() + " " + reason + "; it was moved to " +
                moved.string() + " and a fresh store was started.";
    }
  } else if (!found.unreadable.empty() && notice) {
    *notice = UnreadableNotice(file, found);
  }
  if (!walNotice.empty() && notice) *notice = notice->empty() ? walNotice : walNotice + " " + *notice;

  std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences(
      file, std::exchange(found.db.p, nullptr), std::move(options), std::move(found.values)));
  sqlite3* db = prefs->db_;
  prefs->begin_ = PrepareOrFail(db, file, "BEGIN IMMEDIATE");
  prefs->commit_ = PrepareOrFail(db, file, "COMMIT");
  prefs->rollback_ = PrepareOrFail(db, file, "ROLLBACK");
  prefs->upsert_ = PrepareOrFail(db, file,
                                 "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET "
                                 "type = excluded.type, value = excluded.value");
  prefs->delete_ = PrepareOrFail(db, file, "DELETE FROM prefs WHERE key = ?1");
  prefs->deleteAll_ = PrepareOrFail(db, file, "DELETE FROM prefs");
  prefs->identity_ = PrepareOrFail(db, file, IdentitySql(found.identity).c_str());
  prefs->lockFd_ = std::exchange(lock.fd, -1);
  return prefs;
}

SqlitePreferences::SqlitePreferences(fs::path path, sqlite3* db, Options options,
                                     ValueMap values)
    : path_(std::move(path)), db_(db), options_(std::move(options)), values_(std::move(values)) {
  if (!options_.log) {
    options_.log = [](const std::string& line) { std::cerr << line << '\n'; };
  }
}

SqlitePreferences::~SqlitePreferences() {
  // Statements exist only once Open got past preparing them.
  if (identity_) Flush();
  for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, delete_, deleteAll_, identity_}) {
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(db_);
  // Closing drops the lock, after the last write.
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SqlitePreferences::HasKey(std::string_view key) const { return values_.contains(key); }

int32_t SqlitePreferences::GetInt(std::string_view key, int32_t fallback) const {
  return PrefOr<int32_t>(values_, key, fallback);
}

float SqlitePreferences::GetFloat(std::string_view key, float fallback) const {
  return PrefOr<float>(values_, key, fallback);
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view fallback) const {
  return PrefOr<std::string>(values_, key, fallback);
}

std::optional<PrefValue> SqlitePreferences::Find(std::string_view key) const { return FindAnyPref(values_, key); }

void SqlitePreferences::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void SqlitePreferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void SqlitePreferences::Put(std::string_view key, PrefValue value) {
  PutPref(values_, key, std::move(value));
  if (!dirty_.contains(key)) dirty_.emplace(key);
  if (depth_ == 0) Flush();
}

void SqlitePreferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (!dirty_.contains(key)) dirty_.emplace(key);
  if (depth_ == 0) Flush();
}

void SqlitePreferences::DeleteAll() {
  values_.clear();
  dirty_.clear();
  wipePending_ = true;
  if (depth_ == 0) Flush();
}

void SqlitePreferences::Transaction(const std::function<void()>& body) {
  // Nothing reaches the disk during the body, so restoring memory is the rollback.
  struct Before {
    ValueMap values;
    decltype(dirty_) dirty;
    bool wipe;
  };
  RunTransaction(
      depth_, body, [&] { return Before{values_, dirty_, wipePending_}; },
      [&](Before& before) {
        values_ = std::move(before.values);
        dirty_ = std::move(before.dirty);
        wipePending_ = before.wipe;
      },
      [&] { Flush(); });
}

std::vector<PrefEntry> SqlitePreferences::Entries() const { return PrefEntries(values_); }

std::string SqlitePreferences::KeepCopyAside() {
  // Whatever waits in memory goes to the file first, if it can; inside a
  // transaction the file holds the store as it was before it, which is
  // what a copy should keep.
  if (depth_ == 0) Flush();
  // No transaction is open between calls, so the file and its log are a
  // whole store.
  return CopyAside(path_, [&](const std::string& why) {
           throw std::runtime_error("cannot keep a copy of the preferences store " + path_.string() +
                                    ": " + why);
         }).string();
}

void SqlitePreferences::Flush() {
  if (!HasUnsavedChanges()) return;
  if (!WritePending()) return;
  dirty_.clear();
  wipePending_ = false;
  if (!failure_.empty()) {
    failure_.clear();
    options_.log("The preferences store " + path_.string() + " is saved again.");
  }
}

bool SqlitePreferences::WritePending() {
  int rc = Run(begin_);
  bool ok = rc == SQLITE_DONE;
  if (ok) {
    rc = Run(identity_);
    ok = rc == SQLITE_DONE;
  }
  if (ok && wipePending_) {
    rc = Run(deleteAll_);
    ok = rc == SQLITE_DONE;
  }
  for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
    const auto it = values_.find(*key);
    sqlite3_stmt* stmt = it == values_.end() ? delete_ : upsert_;
    sqlite3_bind_text64(stmt, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
    if (it != values_.end()) {
      const PrefValue& v = it->second;
      if (const auto* i = std::get_if<int32_t>(&v)) {
        sqlite3_bind_int(stmt, 2, kTypeInt);
        sqlite3_bind_int(stmt, 3, *i);
      } else if (const auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(stmt, 2, kTypeFloat);
        if (std::isnan(*f)) {
          sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
        } else {
          sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        }
      } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_int(stmt, 2, kTypeString);
        sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
    }
    rc = Run(stmt);
    ok = rc == SQLITE_DONE;
  }
  if (ok) {
    rc = Run(commit_);
    ok = rc == SQLITE_DONE;
  }
  if (!ok) {
    const std::string error = ErrorText(db_, rc);
    if (!sqlite3_get_autocommit(db_)) Run(rollback_);
    ReportFailure(error);
  }
  return ok;
}

void SqlitePreferences::ReportFailure(const std::string& what) {
  const bool first = failure_.empty();
  failure_ = "could not save " + path_.string() + " (" + OneLine(what) + ")";
  if (!first) return;
  options_.log("Could not save the preferences store " + path_.string() + " (" + OneLine(what) +
               "); keeping the values in memory and trying again with the next change.");
}

}  // namespace cove
