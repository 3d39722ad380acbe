#include "services/save.h"

#include "services/in_play.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "services/data_files.h"

namespace {

constexpr int FORMAT_VERSION = 1;
constexpr size_t TOP_LEVEL_ROOM = 64;

std::filesystem::path with_suffix(const std::filesystem::path& p, const char* suffix) {
  std::filesystem::path out = p;
  out += suffix;
  return out;
}

Record parse_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return Record();  // null: not an object
  std::stringstream text;
  text << in.rdbuf();
  Record parsed = Record::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  return parsed.is_discarded() ? Record() : parsed;
}

bool is_version_one(const Record& doc) {
  if (!doc.is_object()) return false;
  auto v = doc.find("v");
  return v != doc.end() && v->is_number() && v->get<double>() == FORMAT_VERSION;
}

// Writes all of `text` to `fd`, retrying short writes.
bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// After a rename the new directory entry is only durable once the folder
// itself is synced; without it a power cut can bring back the old name.
bool sync_folder(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::filesystem::path Save::path_for_args(const std::filesystem::path& folder,
                                          const std::vector<std::string>& args) {
  std::filesystem::path chosen = folder / "save.json";
  for (const auto& arg : args) {
    const char* name = nullptr;
    if (arg.starts_with("--shot=")) name = "shot_save.json";
    if (arg.starts_with("--demo=")) name = "qa_save.json";
    if (!name) continue;
    chosen = folder / name;
    std::error_code ignored;
    std::filesystem::remove(chosen, ignored);
  }
  return chosen;
}

Save::Save(std::filesystem::path save_path) : path(std::move(save_path)) {}

std::filesystem::path Save::tmp_path() const {
  return with_suffix(path, ".tmp");
}
std::filesystem::path Save::bad_path() const {
  return with_suffix(path, ".bad");
}

Record Save::defaults() const {
  auto economy = data_files::load_as("economy.json", data_files::Top::object);
  if (!economy.ok()) data_files::fail(economy.error);
  Fields fields("economy.json", *economy.value);
  const int64_t start_bank = fields.integer("start_bank");
  if (!fields.ok()) data_files::fail(fields.error());

  Record doc = Record::object();
  doc["v"] = FORMAT_VERSION;
  doc["glomb"] = start_bank;
  doc["best"] = start_bank;
  doc["ledger"] = Record::object();
  doc["in_play"] = nullptr;
  doc["yard"] = {{"level", 1}, {"last", 0}};
  doc["goals"] = {{"s", Record::object()}};
  doc["workshop"] = _fresh_workshop ? _fresh_workshop() : Record::object();
  doc["daily"] = {{"gift", ""}, {"box", ""}};
  return doc;
}

void Save::read() {
  std::error_code ec;
  const auto tmp = tmp_path();
  // A write cut off after the temporary file was complete, before the rename.
  if (!std::filesystem::exists(path, ec) && std::filesystem::exists(tmp, ec)) {
    std::filesystem::rename(tmp, path, ec);
  }
  if (!std::filesystem::exists(path, ec)) {
    replace(defaults());
    return;
  }
  Record loaded = parse_file(path);
  if (!loaded.is_object() && std::filesystem::exists(tmp, ec)) {
    Record from_tmp = parse_file(tmp);
    if (is_version_one(from_tmp)) loaded = std::move(from_tmp);
  }
  if (!is_version_one(loaded)) {
    std::filesystem::rename(path, bad_path(), ec);
    replace(defaults());
    return;
  }
  Record merged = defaults();
  for (auto& [key, value] : loaded.items()) merged[key] = record::ints(std::move(value));
  replace(std::move(merged));
}

void Save::replace(Record document) {
  data = std::move(document);
  // The document's keys live in one growable list: a key added later (an
  // owner's first use) would move every sub-record and leave a reference held
  // by a caller dangling. Room reserved up front, beyond the keys a loaded
  // document already holds, keeps them where they are.
  if (data.is_object()) {
    auto& keys = data.get_ref<Record::object_t&>();
    keys.reserve(keys.size() + TOP_LEVEL_ROOM);
  }
}

void Save::write() {
  if (batch > 0) return;  // the outermost batch writes at its end
  flush();
}

void Save::commit(const std::function<void()>& change) {
  ++batch;
  change();
  --batch;
  if (batch == 0) flush();
}

void Save::flush() {
  const auto tmp = tmp_path();
  const std::string text = data.dump();
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::fprintf(stderr, "Save: cannot write %s\n", tmp.c_str());
    return;
  }
  // The bytes must be on disk before the rename makes them the save;
  // otherwise a power cut can leave an empty or garbled file under the name.
  const bool written = write_all(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    std::fprintf(stderr, "Save: cannot write %s\n", tmp.c_str());
    return;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "Save: cannot rename onto %s\n", path.c_str());
    return;
  }
  if (!sync_folder(path)) {
    std::fprintf(stderr, "Save: cannot write %s\n", path.parent_path().c_str());
    return;
  }
  ++writes;
}

std::string Save::in_play_game() {
  return InPlay(*this).game();
}
