#include "services/save.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "services/data_files.h"
#include "services/file_text.h"

namespace {

constexpr int FORMAT_VERSION = 1;
constexpr size_t TOP_LEVEL_ROOM = 64;

std::filesystem::path with_suffix(const std::filesystem::path& p, const char* suffix) {
  std::filesystem::path out = p;
  out += suffix;
  return out;
}

// The parsed document of a text: null when it is not valid JSON or nests
// too deeply (either is damage).
Record parse_document(const std::string& text) {
  Record parsed = record::parse(text);
  return parsed.is_discarded() ? Record() : parsed;
}

bool is_version_one(const Record& doc) {
  if (!doc.is_object()) return false;
  auto v = doc.find("v");
  return v != doc.end() && v->is_number() && v->get<double>() == FORMAT_VERSION;
}

}  // namespace

std::filesystem::path Save::path_for_args(const std::filesystem::path& folder,
                                          const std::vector<std::string>& args) {
  std::filesystem::path chosen = folder / "save.json";
  // A scripted run that must go on from the last one (killed and restarted)
  // keeps its test file.
  const bool keep = std::find(args.begin(), args.end(), KEEP_SAVE) != args.end();
  for (const auto& arg : args) {
    const char* name = nullptr;
    if (arg.starts_with("--shot=")) name = "shot_save.json";
    if (arg.starts_with("--demo=")) name = "qa_save.json";
    if (!name) continue;
    chosen = folder / name;
    if (keep) continue;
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
  const int64_t start_bank = fields.integer_in("start_bank", 0, data_files::MAX_AMOUNT);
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

void Save::recover_tmp() {
  std::error_code ec;
  const auto tmp = tmp_path();
  const bool no_save = !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  if (!no_save || !std::filesystem::exists(std::filesystem::symlink_status(tmp, ec))) return;
  const FileText spare = read_file_text(tmp);
  if (spare.status == FileText::Status::unreadable) return;  // a folder: left for the player
  if (spare.status == FileText::Status::ok && !parse_document(spare.text).is_null()) {
    // A write cut off after the temporary file was complete, before the
    // rename: it is the newest save there is.
    std::filesystem::rename(tmp, path, ec);
    return;
  }
  // Empty, cut short or not a file at all, with no save beside it: a first
  // write that never happened. Nothing the player owned is in it.
  std::filesystem::remove(tmp, ec);
}

void Save::read() {
  _read_problem.clear();
  std::error_code ec;
  const auto tmp = tmp_path();
  recover_tmp();
  const FileText file = read_file_text(path);
  if (file.status == FileText::Status::missing) {
    replace(defaults());
    return;
  }
  if (file.status == FileText::Status::unreadable) {
    // Not damage: the save may be whole behind a permission or a failing
    // disk. It stays where it is, and this run never writes over it.
    refuse_writes("cannot read " + path.string() + " (" + file.why + ")");
    replace(defaults());
    return;
  }
  Record loaded = file.status == FileText::Status::ok ? parse_document(file.text) : Record();
  if (!loaded.is_object() && std::filesystem::exists(tmp, ec)) {
    const FileText spare = read_file_text(tmp);
    Record from_tmp = parse_document(spare.text);
    if (spare.status == FileText::Status::ok && is_version_one(from_tmp))
      loaded = std::move(from_tmp);
  }
  if (!is_version_one(loaded) || !balance_readable(loaded)) {
    std::filesystem::rename(path, bad_path(), ec);
    if (ec) {
      // Writing now would destroy the only copy of what the player owned.
      refuse_writes("cannot move the damaged " + path.string() + " aside (" + ec.message() + ")");
    } else {
      const std::string why = file.status == FileText::Status::ok ? "" : " (" + file.why + ")";
      std::fprintf(stderr, "Save: %s is damaged%s, moved aside to %s\n", path.c_str(), why.c_str(),
                   bad_path().c_str());
    }
    replace(defaults());
    return;
  }
  Record merged = defaults();
  for (auto& [key, value] : loaded.items()) merged[key] = record::ints(std::move(value));
  replace(std::move(merged));
}

bool Save::balance_readable(Record& doc) const {
  auto it = doc.find("glomb");
  if (it == doc.end()) return true;  // a document without one starts at the start bank
  if (!it->is_number()) {
    std::fprintf(stderr, "Save: the balance in %s is %s, not a number\n", path.c_str(),
                 it->dump().c_str());
    return false;
  }
  if (!record::is_whole(*it)) {
    // A fraction of a glomb cannot be staked or paid: what is whole is kept.
    const double figure = it->get<double>();
    const double kept = std::floor(figure);
    std::fprintf(stderr, "Save: the balance %s in %s is not whole; %.0f kept\n", it->dump().c_str(),
                 path.c_str(), kept);
    *it = kept;
  }
  return true;
}

void Save::refuse_writes(const std::string& why) {
  _read_problem = why;
  std::fprintf(stderr, "Save: %s; nothing is saved this run\n", why.c_str());
}

void Save::replace(Record document) {
  data = std::move(document);
  ++_generation;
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
  if (batch > 0) return;
  flush();
  // Taken out first: what runs here may start batches of its own.
  std::vector<std::function<void()>> then = std::move(_after_batch);
  _after_batch.clear();
  for (auto& f : then) f();
}

void Save::after_batch(std::function<void()> then) {
  if (batch == 0) {
    then();
    return;
  }
  _after_batch.push_back(std::move(then));
}

void Save::flush() {
  if (!_read_problem.empty()) return;  // never over a save this run could not read
  if (!_writer) {
    _writer = std::make_unique<SaveWriter>(path);
    _writer->set_disk(_disk);
  }
  // The text is taken now, on the caller's thread, so the writer never reads
  // the live document.
  _writer->submit(++_version, data.dump());
  if (_wait == Wait::yes) _writer->finish();
}

void Save::finish() {
  if (_writer) _writer->finish();
}

void Save::set_sync(SaveWriter::Sync sync) {
  _stand_in_disk = true;
  _disk.sync = sync;
  if (_writer) _writer->set_sync(std::move(sync));
}

void Save::set_disk(atomic_file::Disk disk) {
  _stand_in_disk = true;
  _disk = disk;
  if (_writer) _writer->set_disk(std::move(disk));
}

std::string Save::problem_words(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "DISK FULL";
    case EROFS:
      return "DISK READ-ONLY";
    case EACCES:
    case EPERM:
      return "NO PERMISSION";
    case ENOENT:
    case ENOTDIR:
      return "FOLDER MISSING";
    case EISDIR:
      return "A FOLDER IS IN THE WAY";
    default:
      return "DISK ERROR";
  }
}

std::string Save::write_problem() const {
  if (!_writer) return "";
  const atomic_file::Outcome outcome = _writer->outcome();
  return outcome.ok() ? "" : problem_words(outcome.error);
}

bool Save::retry() {
  if (write_problem().empty() || !landed(_version)) return false;
  flush();
  return true;
}
