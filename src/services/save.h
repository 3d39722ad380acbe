#pragma once
// The save document: one JSON object in the user folder holding the whole of
// the player's progress. Read once at start (recovering from a cut-off write
// or a damaged file), shared live with every owner of a sub-record, and
// written whole through a temporary file and one rename. The document changes
// at once; its writes run on a writer thread, in order, and each new version
// has a number, so that a screen can show a result once it is on disk.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/record.h"
#include "services/save_writer.h"

class Save {
 public:
  /// The argument that keeps the test save (and settings) of an earlier run.
  static constexpr const char* KEEP_SAVE = "--keep-save";
  /// The save file's name in the user folder, given the command line's user
  /// arguments: "shot_save.json" after "--shot=...", "qa_save.json" after
  /// "--demo=...", else "save.json". The test files named are deleted (only
  /// the save file itself, not its .tmp or .bad), unless "--keep-save" is
  /// among the arguments too; the later argument wins.
  static std::filesystem::path path_for_args(const std::filesystem::path& folder,
                                             const std::vector<std::string>& args);

  /// A store over `path`; nothing is read until `read()`.
  explicit Save(std::filesystem::path path);

  /// Tells which games this build can resume an open hand of (the app asks
  /// its screen list); without it every game that keeps hands counts.
  void set_resumable(std::function<bool(std::string_view game)> resumable) {
    _resumable = std::move(resumable);
  }
  /// Whether this build can resume an open hand of `game`.
  bool resumable(std::string_view game) const { return !_resumable || _resumable(game); }

  /// Supplies the fresh workshop record for every fresh document.
  void set_fresh_workshop(std::function<Record()> fresh) { _fresh_workshop = std::move(fresh); }

  /// Loads `data` from the save file, recovering from its .tmp or moving a
  /// damaged save aside to .bad (with a line on stderr). Anything but a
  /// regular file of a few MB under the save's name (a pipe, a link to a
  /// device) is damage; a balance that is not a number is damage too. A save that exists
  /// but cannot be read (no permission, an I/O error) is left alone: play
  /// starts from a fresh document and nothing is written this run. Never
  /// writes the document.
  void read();

  /// Why this run does not write the save ("" when it does): the save could
  /// not be read, or a damaged one could not be moved aside.
  const std::string& read_problem() const { return _read_problem; }

  /// A fresh document: version 1, the start balance, empty records.
  Record defaults() const;

  /// Makes `document` the live one (the settings screen's wipe passes
  /// `defaults()`) and starts a new generation; nothing is written.
  void replace(Record document);
  /// Raised by every `replace`: an owner that kept a sub-record from an
  /// earlier generation (a screen open across a wipe) must not write it back.
  uint64_t generation() const { return _generation; }

  /// Hands the document to the writer thread now, or at the end of the
  /// outermost batch; it never waits on the disk.
  void write();

  /// Runs `change` as a batch: the document is written once, when the
  /// outermost batch ends, whether or not anything inside asked to write.
  void commit(const std::function<void()>& change);
  /// Runs `then` once the outermost batch has ended and handed its write
  /// over (at once outside any batch): what a change announces waits for the
  /// whole batch, so no listener sees half of it.
  void after_batch(std::function<void()> then);

  /// The live document; owners change their sub-records in place.
  Record data = Record::object();
  /// The save file's path.
  const std::filesystem::path path;
  /// Depth of nested batches; 0 outside any batch.
  int batch = 0;

  // ---- the writes ----
  /// The number of the newest version handed to the disk (each write and each
  /// outermost batch makes one); 0 before the first.
  int64_t version() const { return _version; }
  /// Whether the write of `v` has ended: on disk, or failed and logged (play
  /// goes on from memory then). A version replaced by a newer one before its
  /// turn ends with that one.
  bool landed(int64_t v) const { return !_writer || _writer->settled() >= v; }
  /// Blocks until every version handed over has landed: on quit, when the app
  /// goes to the background, and where a test reads the file.
  void finish();
  /// Completed writes since start.
  int64_t writes() const { return _writer ? _writer->writes() : 0; }
  /// Replaces the call that makes a file's bytes durable (fsync), for tests
  /// and benchmarks that slow the disk down.
  void set_sync(SaveWriter::Sync sync);
  /// Replaces the calls a write makes on its files: a test's full disk or
  /// failing close.
  void set_disk(atomic_file::Disk disk);
  /// Whether writes go to the system's own disk calls (no test's stand-in
  /// sync or disk): a harness can then wait for them as a fast disk would land.
  bool on_system_disk() const { return !_stand_in_disk; }

  // ---- a disk that refuses ----
  /// Why the newest write that has ended did not reach the disk, in the
  /// player's words ("DISK FULL"); "" once a write has landed, and before
  /// any has ended. While it is not "", no new stake may be taken: what it
  /// would win or lose could not be kept.
  std::string write_problem() const;
  /// Hands the document to the disk once more when the newest write failed
  /// and none is on its way; true when it did. The app calls it every few
  /// seconds while the problem lasts.
  bool retry();
  /// The player's words for a system error of a write.
  static std::string problem_words(int error);
  /// With `Wait::yes` every write blocks until it has landed, as if the disk
  /// were instant: the test harness steps screens frame by frame that way.
  enum class Wait { no, yes };
  void set_wait(Wait wait) { _wait = wait; }

  std::filesystem::path tmp_path() const;
  std::filesystem::path bad_path() const;

 private:
  uint64_t _generation = 0;
  void flush();
  /// With no save, takes a whole temporary file as the save, or discards one
  /// that holds no document (a first write cut short).
  void recover_tmp();
  /// False (with a line on stderr) when the document's balance is not a
  /// number; a fraction is floored in place, also with a line.
  bool balance_readable(Record& doc) const;
  /// Stops every write for the rest of the run, with a line on stderr.
  void refuse_writes(const std::string& why);

  std::function<Record()> _fresh_workshop;
  std::function<bool(std::string_view)> _resumable;
  std::string _read_problem;
  int64_t _version = 0;
  Wait _wait = Wait::no;
  atomic_file::Disk _disk = atomic_file::Disk::system();
  bool _stand_in_disk = false;
  // Made with the first write; held by pointer so that a store can be moved.
  std::unique_ptr<SaveWriter> _writer;
  /// What waits for the end of the outermost batch (`after_batch`).
  std::vector<std::function<void()>> _after_batch;
};
