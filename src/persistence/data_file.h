// The persistence object: the text format of data and work files, the two-pass
// loader that rebuilds the atom and bond tables from the current work file,
// and the work files themselves (two alternating model files, the backup, the
// reaction log) with the passes that rewrite them.
//
// The work file is the model: orbitals, electrons and bond partners exist only
// as orbital terms in it. Every structural change rewrites it (into the other
// work file, which then becomes current, so one Undo is always possible) and
// the caller reloads with ClearModel + LoadWorkFile.
//
// Files are bytes: lines are written with CR LF, CR is dropped on reading, any
// other byte (the bonded mark 0xE5 included) passes through.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/bond_orbital.h"
#include "persistence/document_state.h"
#include "persistence/orbital_index.h"
#include "storage/text_stream.h"
#include "storage/work_history.h"
#include "ui/translate.h"
#include "ui/ui.h"

namespace wkalv {

class DisplayModel;
class TextReader;
class TextWriter;
struct DocumentState;
struct WorkChangeState;
struct WorkImage;
struct OrbitalFields;

// One side of a rewriting pass: the orbital of `atom` named `orbital` gets
// `electrons` and `state`.
struct OrbitalRewrite {
  int atom = 0;
  std::string_view orbital;
  std::string_view state;
  int electrons = 0;
};

enum class LocationKind { kNone = 0, kLong = 1, kShort = 2 };

// Names of the files kept in the work directory.
inline constexpr char kWorkFile1[] = "WKALV1.TMP";
inline constexpr char kWorkFile2[] = "WKALV2.TMP";
inline constexpr char kBackupFile[] = "WKALV3.TMP";
inline constexpr char kReactionLog[] = "KALV.COM";
inline constexpr char kSpareTextFile[] = "WKALV.TXT";
// The status line after Backup.
inline constexpr char kBackupKeptText[] =
    WKALV_TR_NOOP("Message", "The model is backed up; Restore brings it back.");
// The status line after a save whose reaction log could not be emptied.
inline constexpr char kLogKeptText[] = WKALV_TR_NOOP(
    "Message", "Saved. The reaction log keeps its lines: the work folder refused to empty it.");
// Held by the running program so that a second one in the same folder stops.
inline constexpr char kLockFileName[] = "WKALV.LCK";

// The orbital name that selects every orbital of atom A bonded to B in
// RewriteOrbitals, and the one that makes the pass drop empty orbitals.
inline constexpr char kAnyOrbital[] = "any";
inline constexpr char kFilledOnly[] = "filled";

// No model file of ours is larger: 511 atoms of a location line and nine
// orbital terms each, every line at its longest, come to well under a
// megabyte. A larger file is refused before a byte of it is read, so a huge
// file cannot hold the program up.
inline constexpr uintmax_t kMaxModelFileBytes = uintmax_t{4} << 20;
// Empty when `path` is small enough to be one of our model files (or cannot
// be measured; opening it says why), else the message that refuses it with
// its size.
std::string ModelFileSizeProblem(const std::filesystem::path& path);

class DataFile {
 public:
  // `work_dir` holds the work files: the current directory in the program, a
  // temporary one in tests. Relative file names given to any operation are
  // taken in it as well.
  DataFile(std::filesystem::path work_dir, DisplayModel& model, Ui& ui);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  const std::filesystem::path& work_dir() const { return work_dir_; }
  std::filesystem::path PathOf(const std::filesystem::path& name) const;
  // Whether `path` is one of the files the program keeps in its work folder.
  bool IsWorkFile(const std::filesystem::path& path) const;

  // -------------------------------------------------------- checked writes --

  // Every write of a work file goes through here. `fill` writes the whole new
  // content of the work file `name` into a temporary file beside it, which
  // takes the file's place only when it is complete; a link of that name is
  // replaced, never followed. A write that fails (a full or read-only work
  // folder, the file-size limit) leaves the file as it was, returns false and
  // fails the change in progress (WorkChange); after that no further write of
  // the change is tried.
  bool WriteWorkFile(std::string_view name, const std::function<void(TextWriter&)>& fill);
  // Adds `bytes` at the end of the work file `name` (the reaction log), so
  // that the cost does not grow with the file. A write that fails takes the
  // file back to its old length and fails as WriteWorkFile fails, and a
  // change that fails takes it back as well. Where the file cannot simply be
  // appended to (none yet, a link, a file of other names or one the folder
  // lets us replace but not write) it is written whole through WriteWorkFile.
  bool AppendWorkFile(std::string_view name, std::string_view bytes);
  // Runs after every write of a work file, every change of which one is
  // current, and when a failed change has put the files back.
  std::function<void()> on_work_files_changed;
  // Whether a change is in progress and one of its writes has failed.
  bool change_failed() const { return change_failed_; }
  // The one message of a failed change.
  std::string WriteFailedMessage() const;
  // The system's error number of the last work-file write that failed; 0 if none has.
  int last_write_error() const { return write_error_; }
  // Why the last SaveToFile or WriteShortFormat failed: the file, its folder
  // and the system's reason; empty after one that succeeded.
  const std::string& save_failure() const { return save_failure_; }
  // Removes our temporary files in `dir` that are older than this run.
  void RemoveStaleTempFiles(const std::filesystem::path& dir) const;

  // ---------------------------------------------------------------- terms --

  // Reads a location line (short or long form) into the parse fields below.
  LocationKind ParseLocation(std::string_view text);
  // True when `text` is an orbital term of an atom 1..511; fills atom(),
  // orbital(), electrons(), state(), partner(). With `apply` the term also sets
  // the atom's symbol, mass, bond angle, charge and bond partner.
  bool ParseOrbitalTerm(std::string_view text, bool apply);
  // The same for a term whose fields are read already.
  bool TakeOrbitalTerm(const OrbitalFields& fields, bool apply);
  // The location line of atom `i` from the atom table, without a line end.
  std::string FormatLocation(int i, LocationKind kind) const;

  // Rebuilds the tables from the current work file; the caller has cleared
  // the model. Ends with total_mass the sum of the real masses in use. Atoms
  // numbered outside 1..511 are left out (the model's batch says so once).
  void LoadWorkFile();
  // Whether `name` can be opened as a model: it holds an atom of the table
  // (a location line or an orbital term), or nothing at all.
  bool IsModelFile(const std::filesystem::path& name);
  // Fills up to nine slots per atom, in file order, from the orbital terms of
  // atoms `a` and `b` of the current work file. The caller clears the slots.
  // The terms are parsed once and kept until a file is written, another work
  // file becomes current or the model is reloaded.
  void ReadOrbitals(int a, int b, OrbitalSlots& slots_a, OrbitalSlots& slots_b);
  // The orbital list of one atom for the information box, one line per orbital.
  std::string DescribeOrbitals(int atom);
  // Writes the short form of atoms 1 .. next_atom - 1 to `name`, replacing
  // the file only once it is complete. 1 if written, else 0.
  [[nodiscard]] int WriteShortFormat(const std::filesystem::path& name);

  // The same reading passes over any text: the operations above are these
  // over the current work file, so tests and fuzzers can run them in memory.
  void Load(TextReader& in);
  void ReadOrbitals(TextReader& in, int a, int b, OrbitalSlots& slots_a, OrbitalSlots& slots_b);
  std::string DescribeOrbitals(TextReader& in, int atom);

  // Parse fields: the values of the last term parsed by any operation.
  int16_t atom() const { return atom_; }
  int16_t pos_x() const { return pos_x_; }
  int16_t pos_y() const { return pos_y_; }
  int16_t pos_z() const { return pos_z_; }
  double radius() const { return radius_; }  // position units
  double orient_a() const { return orient_a_; }
  double orient_b() const { return orient_b_; }
  double orient_c() const { return orient_c_; }
  int16_t color() const { return color_; }
  int16_t group() const { return group_; }
  const std::string& symbol() const { return symbol_; }  // short lines only
  int16_t charge() const { return charge_; }             // short lines only
  const std::string& orbital() const { return orbital_; }
  int16_t electrons() const { return electrons_; }
  const std::string& state() const { return state_; }
  int16_t partner() const { return partner_; }

  // ---------------------------------------------------------------- ticks --

  // The writes of one dynamics tick, from BeginTick to EndTick: one user
  // action, so Undo goes back over the whole tick in one step. With `in_memory` the bond passes,
  // reloads, orbital reads and reaction lines of the tick work on the current work file's text held
  // in memory, and EndTick puts the work files and the log on disk as the same passes on disk would
  // have left them; any other operation on the files puts them there first. The tick's changes are
  // then one change: a write that fails there puts everything back as it was before the tick's
  // first bond.
  void BeginTick(bool in_memory);
  void EndTick();
  // Whether changes made in memory wait to be put on disk.
  bool HasHeldChanges() const { return held_passes_ > 0 || !held_log_.empty(); }

  // ----------------------------------------------------------- work files --

  std::string CurrentWorkFile() const;
  std::string OtherWorkFile() const;
  // KALV.COM while the text window shows the reaction log, else the current work file.
  std::string TextSourceFile() const;
  std::filesystem::path CurrentWorkPath() const { return PathOf(CurrentWorkFile()); }
  std::filesystem::path TextSourcePath() const { return PathOf(TextSourceFile()); }

  void SetTextSource(int v) { text_source_ = static_cast<int16_t>(v); }
  int text_source() const { return text_source_; }
  int second_is_current() const { return second_is_current_; }
  int log_lines() const { return log_lines_; }

  void SwapWorkFiles();
  // Empties WKALV.TXT and the reaction log. True if both were written.
  [[nodiscard]] bool ResetAuxFiles();
  // Makes the other work file current and empties it, then the aux files.
  // True if done; otherwise nothing changed.
  [[nodiscard]] bool ResetWorkFiles();

  // Copies `source` to `destination` (emptying the reaction log on the way).
  // 1 if copied, else 0.
  [[nodiscard]] int CopyTextFile(const std::filesystem::path& destination,
                                 const std::filesystem::path& source);
  // The chosen file becomes the current work file.
  [[nodiscard]] int LoadFromFile(const std::filesystem::path& name);
  // The current work file is written to `name` through a temporary file in the
  // same directory, which replaces `name` only when complete. 1 if saved, else
  // 0, and then the file that was there is unchanged.
  [[nodiscard]] int SaveToFile(const std::filesystem::path& name);
  // Adds the atoms of `name` behind the model's atoms, in a new group base.
  void AppendFile(const std::filesystem::path& name);
  // Refreshes, reloads and copies the current work file to WKALV3.TMP.
  [[nodiscard]] int Backup();
  // The backup becomes the current work file; 0, with nothing touched,
  // when there is no backup.
  [[nodiscard]] int Restore();
  // The current work file goes back to the state before the newest change
  // (with no history kept, to the other work file) and the other file holds
  // the same; the caller swaps and reloads when the result is 1.
  [[nodiscard]] int Undo();
  // The state the last Undo left comes back, in the same way; 0 when there is none.
  [[nodiscard]] int Redo();
  // The states Undo and Redo step through; every change that replaces the
  // work file keeps the state it replaced.
  WorkHistory& history() { return history_; }
  const WorkHistory& history() const { return history_; }
  // The file the model belongs to and its unsaved flag (the workbench's),
  // which Undo and Redo set from the state they bring back.
  void set_document(DocumentState* document) { document_ = document; }
  // The current work file is what the user's file `name` holds now (after
  // an Open or a Save): a state is unsaved exactly when it differs from it.
  void MarkSynced(const std::string& name);
  // Whether the current work file would be lost: it differs from what its
  // file `name` holds, or (without a name) it holds any atom.
  bool WorkWouldBeLost(const std::string& name);

  // Writes the positions of the atom table into the current work file in
  // place, when any differs from the file's; no state is kept. For a reload
  // that must not lose what the mouse or the dynamics moved (a new view size).
  void StorePositions();
  // The same for atoms a drag has just moved: the move is a change of the
  // action around it, which Undo takes back. True when the file changed.
  [[nodiscard]] bool StoreMovedPositions();

  // The rewriting pass: every location line is taken from the atom table, and
  // the orbital of A named a.orbital (or, for "any", each one bonded to B)
  // and the orbital of B named b.orbital get the new electrons, state and
  // partner. With both sides empty it is the refresh; with A's orbital
  // "filled" it also drops orbitals without electrons.
  void RewriteOrbitals(const OrbitalRewrite& a, const OrbitalRewrite& b);
  void Refresh() { RewriteOrbitals({}, {}); }
  // The rewriting, the deleting and the appending pass from `in` to `out`:
  // the file operations around them read the current work file and write the
  // other one (or append to the current one).
  void RewriteOrbitals(TextReader& in, TextWriter& out, const OrbitalRewrite& a,
                       const OrbitalRewrite& b);
  void DeleteAtom(TextReader& in, TextWriter& out, int a);
  void AppendFrom(TextReader& in, TextWriter& out);
  // Removes atom `a` from the work file, renumbers the atoms behind it and
  // frees the orbitals bonded to it. The caller reloads.
  void DeleteAtom(int a);
  // Appends one line to the reaction log and scrolls the text window to its
  // last lines. 1 if written, else 0.
  [[nodiscard]] int LogReaction(std::string_view text);
  // Appends text to the current work file, each "\n" written as a line end
  // (for the builders that add terms). True if written.
  [[nodiscard]] bool AppendToWorkFile(std::string_view text);
  // A whole new model: `text` (each "\n" a line end) is written into the
  // other work file, which becomes current only when written completely, so
  // the model it replaces stays behind for Undo. True if written.
  [[nodiscard]] bool ReplaceWorkFile(std::string_view text);

 private:
  friend class WorkChange;
  friend class UserAction;
  void BeginAction(const DocumentState* document);
  void EndAction();
  // Undo (back) or Redo.
  int StepHistory(bool back);
  // A work file replaced during the change in progress, and where its
  // previous content waits until the change ends.
  struct KeptFile {
    std::string name;
    std::filesystem::path keep;  // empty: there was no such file
    // The length the file had when the change first appended to it; the
    // change puts it back to that (after the kept content, if any).
    int64_t appended_from = -1;
    // `keep` has a leftover's name: held, no sweep of the folder takes it.
    HeldFile held;
  };
  // Fails the change in progress for a write that failed with `error`; false.
  bool WriteFailed(int error);
  [[nodiscard]] bool KeepForChange(std::string_view name);
  // Where the content `name` had when the change in progress began waits
  // (an empty path when there was no such file, or no change is open).
  std::filesystem::path KeptOriginal(std::string_view name) const;
  void EndChange(bool failed);
  void NotifyWorkFilesChanged() {
    if (on_work_files_changed) on_work_files_changed();
  }

  // Shows the hourglass while a file operation runs.
  class WaitCursor {
   public:
    explicit WaitCursor(CursorSet& cursors) : cursors_(cursors) { cursors_.ShowWaitCursor(); }
    ~WaitCursor() { cursors_.RestoreCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

   private:
    CursorSet& cursors_;
  };

  // The symbol of record i of the atom table; empty outside the table.
  std::string TableSymbol(int i) const;
  // Writes a kept state of the history into the other work file.
  WorkHistory::PutState PutInOther();
  // Keeps the state a change replaced, with a word in the status line when it cannot.
  void KeepReplaced(const std::filesystem::path& replaced);
  // A step could not be kept: the status line says what Undo can still do.
  void ReportHistoryUnwritten();
  // Whether every location line of the current work file reads as the table has it.
  bool PositionsMatchFile();
  // StorePositions; `as_change`: the positions are the action's own change,
  // not the state it begins with. True when the file changed.
  bool WritePositions(bool as_change);
  // A location line rewritten from the atom table.
  std::string RefreshedLocation(const std::string& line, LocationKind kind);

  // The values of the parse fields, so that a reading of our own leaves
  // them as the operations left them.
  struct ParseFields {
    int16_t atom, pos_x, pos_y, pos_z, color, partner, group, electrons;
    double radius, orient_a, orient_b, orient_c;
    std::string symbol, orbital, state;
  };
  ParseFields SaveParseFields() const;
  void RestoreParseFields(const ParseFields& f);

  // The held text of the current work file, read from disk when it is not
  // held yet or the file changed since; null when the file cannot be held.
  WorkImage* HeldImage();
  bool BuildImage(WorkImage& image);
  // Re-reads one line of the image after its text changed; false when it no
  // longer reads alone as in its place. `written_here`: a location line
  // FormatLocation wrote for the line's atom.
  bool ParseImageLine(WorkImage& image, int index, bool written_here = false);
  // The operations on the held text; false when they must go to disk.
  bool HeldRewrite(const OrbitalRewrite& a, const OrbitalRewrite& b);
  bool HeldLoad();
  bool HeldReadOrbitals(int a, int b, OrbitalSlots& slots_a, OrbitalSlots& slots_b);
  // Writes what is held to disk; the tick goes on on disk.
  void PutHeldOnDisk();

  DisplayModel& model_;
  Ui& ui_;
  CursorSet cursors_;

  bool in_tick_ = false;
  bool tick_action_ = false;  // the tick's action is open
  bool holding_ = false;      // the tick works in memory
  int held_passes_ = 0;
  std::string held_log_;
  std::unique_ptr<WorkImage> image_;
  // The change the tick's bonds make together, open until EndTick.
  std::unique_ptr<WorkChangeState> held_change_;

  // The orbital terms of work file kept_file_ as they were when the count of
  // file writes was kept_writes_.
  bool orbitals_kept_ = false;
  std::string kept_file_;
  uint64_t kept_writes_ = 0;
  OrbitalIndex orbital_index_;
  std::filesystem::path work_dir_;
  WorkHistory history_;
  std::filesystem::file_time_type started_;
  DocumentState* document_ = nullptr;
  // What each user's file held when it was last opened or saved here.
  std::map<std::string, std::string> synced_;
  int action_depth_ = 0;
  // The file the model belonged to when the outermost action began: the
  // name of the state that action's step keeps.
  std::string action_file_name_;

  int16_t second_is_current_ = 0;
  int16_t text_source_ = 1;
  int log_lines_ = 0;

  int change_depth_ = 0;
  bool change_failed_ = false;
  int write_error_ = 0;
  std::string save_failure_;
  // Writes whose failure costs nothing the user made: they fail alone.
  bool soft_writes_ = false;
  std::vector<KeptFile> kept_;

  int16_t atom_ = 0;
  int16_t pos_x_ = 0, pos_y_ = 0, pos_z_ = 0;
  int16_t color_ = 0;
  int16_t partner_ = 0;
  int16_t group_ = 0;
  int16_t charge_ = 0;
  int16_t electrons_ = 0;
  double radius_ = 0;
  double orient_a_ = 0, orient_b_ = 0, orient_c_ = 0;
  std::string symbol_;
  std::string orbital_;
  std::string state_;
};

// One user action's changes to the work files, the model and the unsaved
// flag. While it is open, every work file that a write replaces keeps its
// previous content aside. If a write fails, the rest of the change is not
// written, and when the change ends the work files, the choice of the current
// one, the model and the document (file name and unsaved flag) are put back
// as they were when it began, the view and the text window are repainted and
// the user is told once. Changes nest: an inner one joins the outermost.
// One user action, however many changes it makes: Undo goes back over it in
// one step, and an action that leaves the work file as it was is no step.
// Every outermost WorkChange is an action of its own; a command or a gesture
// that runs several opens one around them.
class UserAction {
 public:
  explicit UserAction(DataFile& file, const DocumentState* document = nullptr);
  ~UserAction();
  UserAction(const UserAction&) = delete;
  UserAction& operator=(const UserAction&) = delete;

 private:
  DataFile& file_;
};

class WorkChange {
 public:
  using Saved = WorkChangeState;
  enum class Report { kMessage, kQuiet };
  explicit WorkChange(DataFile& file, DocumentState* document = nullptr,
                      Report report = Report::kMessage);
  ~WorkChange();
  WorkChange(const WorkChange&) = delete;
  WorkChange& operator=(const WorkChange&) = delete;

  // False once a write of the change has failed.
  bool ok() const { return !file_.change_failed(); }
  // Ends the outermost change that kept `saved`.
  static void End(DataFile& file, std::unique_ptr<Saved> saved);

 private:
  DataFile& file_;
  std::unique_ptr<Saved> saved_;  // only the outermost change keeps the state
};

}  // namespace wkalv
