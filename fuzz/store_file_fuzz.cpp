// Fuzz target: the store file and the log and shared memory a crash leaves
// beside it. Any bytes are put where the game keeps its save and opened as
// the game opens it, then written, kept aside and opened again. A file that
// is no sound store must be moved aside or refused with a message, never
// crash the game or lose the next write.
//
// An input that begins with "WAL!" holds three files: after the marker, two
// 16-bit lengths (little-endian, each taken modulo what is left), then
// prefs.db, prefs.db-wal and, in what remains, prefs.db-shm; an empty one is
// not written. Any other input is prefs.db alone.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/platform/sqlite_preferences.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, emptied before each input.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "cove-store-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

void Empty(const fs::path& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

void RemoveFolder() {
  std::error_code ec;
  fs::remove_all(Folder(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cove;
  const fs::path& dir = Folder();
  Empty(dir);
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string files[3] = {input, {}, {}};
  if (input.rfind("WAL!", 0) == 0 && size >= 8) {
    std::string rest = input.substr(8);
    const size_t db = (data[4] | size_t{data[5]} << 8) % (rest.size() + 1);
    const size_t wal = (data[6] | size_t{data[7]} << 8) % (rest.size() - db + 1);
    files[0] = rest.substr(0, db);
    files[1] = rest.substr(db, wal);
    files[2] = rest.substr(db + wal);
  }
  const char* suffixes[3] = {"", "-wal", "-shm"};
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && files[i].empty()) continue;
    std::ofstream out(dir / (std::string(SqlitePreferences::kFileName) + suffixes[i]), std::ios::binary);
    out.write(files[i].data(), static_cast<std::streamsize>(files[i].size()));
  }
  SqlitePreferences::Options options;
  options.log = [](const std::string&) {};
  std::string notice;
  bool saved = false;
  try {
    auto prefs = SqlitePreferences::Open(dir, &notice, options);
    for (const PrefEntry& e : prefs->Entries()) (void)prefs->HasKey(e.key);
    prefs->SetInt("Level", 2);
    prefs->KeepCopyAside();
    prefs->DeleteAll();
    prefs->SetString("QuitTime", "03/07/2026 12:00:00");
    saved = prefs->SaveFailure().empty();
  } catch (const std::runtime_error&) {
    // Refused with a message: the game stops before its first frame.
    return 0;
  }
  if (!saved) return 0;
  // Whatever the file was, the store left behind is sound and holds exactly
  // the last writes.
  auto again = SqlitePreferences::Open(dir, &notice, options);
  if (!notice.empty() || again->GetString("QuitTime") != "03/07/2026 12:00:00" || again->Entries().size() != 1) {
    std::abort();
  }
  return 0;
}
