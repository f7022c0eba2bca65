/*
 * Rebuilds a checks data set by reading its data file as raw slots, building a fresh store under
 * temporary names and swapping it in through the journal of data_set_swap.h. The old file's shape
 * is checked first, deleted slots are skipped, the first control record is carried into a new one,
 * and in new-year mode cleared items are dropped. The new store is read back through both keys and
 * its file size is checked before CommitAndSwap may replace the old one. Any failure before the
 * commit removes the temporary files and the backup. RecoverInterruptedRebuild is the start-up
 * side of the same journal.
 */
#include "maintenance/rebuild_checks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/control_record.h"
#include "core/state.h"
#include "maintenance/backups.h"
#include "maintenance/data_set_swap.h"
#include "maintenance/file_ops.h"
#include "platform/drawing.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace vantrel {
namespace {

using Slot = RecordImage<CheckRecord>;
constexpr int kChecksKeys = 2;
constexpr std::size_t kHeaderSize = 34;
constexpr std::size_t kEndMarkerSize = 6;
constexpr char kEndMarker[] = "/*EOF";
constexpr char kDeletedMark[] = "***DE";
constexpr const char kUnchanged[] = "\n\nNothing was changed: the old data set is as it was.";

// What the old data file holds that matters to the rebuild.
struct OldRegister {
  std::vector<Slot> kept;
  // Only the first control record found is held; any later one is neither kept nor carried.
  std::optional<CheckRecord> control;
};

std::int16_t Int16At(const std::uint8_t* p) {
  // Little-endian: the bytes 0x02 0x00 give 2.
  return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// A data file of whole 121-byte slots after a header that says so, closed by
// the end marker. Anything else is refused rather than half copied.
bool CheckShape(const std::string& file, const std::vector<std::uint8_t>& bytes,
                std::string& error) {
  const std::size_t size = bytes.size();
  // The size test comes first, so the header reads and the subtraction below cannot run past a
  // short file; the header's first two 16-bit values must be the record size and the key count.
  if (size < kHeaderSize + kEndMarkerSize || Int16At(&bytes[0]) != CheckRecord::kSize ||
      Int16At(&bytes[2]) != kChecksKeys) {
    error = Quoted(file) + " is not a checks data set: its header does not describe records of " +
            std::to_string(CheckRecord::kSize) + " bytes with two keys.";
    return false;
  }
  // What lies between header and marker must be whole records, e.g. 34 + 3 × kSize + 6 bytes for
  // three slots; sizeof kEndMarker is six, so the last six bytes must be the five marker
  // characters and a zero byte.
  if ((size - kHeaderSize - kEndMarkerSize) % CheckRecord::kSize != 0 ||
      std::memcmp(&bytes[size - kEndMarkerSize], kEndMarker, sizeof kEndMarker) != 0) {
    error = Quoted(file) + " is damaged: it does not end with the end marker after whole records.";
    return false;
  }
  return true;
}

bool ReadOldRegister(const std::string& file, RebuildMode mode, OldRegister& old,
                     std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(file, bytes, error) || !CheckShape(file, bytes, error))
    return false;
  const std::size_t end = bytes.size() - kEndMarkerSize;
  for (std::size_t at = kHeaderSize; at < end; at += CheckRecord::kSize) {
    const std::uint8_t* p = &bytes[at];
    // A deleted slot is recognised by its first five bytes alone and is never decoded.
    if (std::memcmp(p, kDeletedMark, 5) == 0)
      continue;
    Slot slot;
    std::memcpy(slot.data(), p, slot.size());
    const CheckRecord item = Decode<CheckRecord>(slot);
    // Control records never enter kept, whatever the mode, as the new store gets its own from
    // CarriedControl.
    if (IsControlRecord(item)) {
      if (!old.control)
        old.control = item;
    } else if (KeepsItem(mode, item)) {
      old.kept.push_back(slot);
    }
  }
  return true;
}

// The new ControlRecord, dated today, carrying the old one's running state.
CheckRecord CarriedControl(const std::optional<CheckRecord>& old, std::string_view date) {
  ControlRecord control = ControlRecord::Fresh(date);
  // Without an old control record the fresh one keeps its defaults, so the balance and counters
  // start afresh.
  if (old) {
    const ControlRecord carried(*old);
    control.set_balance(carried.balance());
    control.set_item_counter(carried.item_counter());
    control.set_next_check(carried.next_check());
    control.set_next_olb(carried.next_olb());
    control.set_triggers_on(carried.triggers_on());
  }
  return control.record();
}

std::string ItemFailure(const Slot& slot, Status status, int system_error) {
  const CheckRecord item = Decode<CheckRecord>(slot);
  char amount[32];
  // The amount is shown with two decimals, e.g. 12.5 as 12.50.
  std::snprintf(amount, sizeof amount, "%.2f", item.amount);
  std::string text = "Item " + item.number.str() + " (" + item.payee.str() + ", " + amount + ", " +
                     item.date.str() +
                     ") could not be stored in the new checks data set: " + StatusText(status);
  if (system_error != 0)
    text += std::string(" (") + std::strerror(system_error) + ")";
  return text + ".";
}

bool BuildNewRegister(const std::string& base, const CheckRecord& control,
                      const std::vector<Slot>& kept, const RebuildProgress& progress,
                      std::string& error) {
  StoreHandle h{};
  // Only the kept slots are stored below; the control record is handed to the creation call, and
  // VerifyNewRegister expects it among the records.
  Status s = CreateChecksStore(progress.line, base, control, h);
  if (s != ISAM_OK) {
    error =
        "The new checks data set " + Quoted(base) + " could not be made: " + StatusText(s) + ".";
    return false;
  }
  progress.clear();
  progress.line(25, "Rebuilding Check Data, Please wait...");
  for (const Slot& slot : kept) {
    char line[64];
    // "%-04d": the zero flag means nothing beside "-", so "%-4d" writes the same.
    std::snprintf(line, sizeof line, "Restoring %-4d%-10s", Int16At(&slot[62]), " ");
    progress.line(50, line);
    // errno is cleared so that a nonzero value after the store call comes from that call and can
    // be added to the message.
    errno = 0;
    s = STOREISAM(&h, slot.data());
    if (s != ISAM_OK) {
      error = ItemFailure(slot, s, errno);
      // The half-built temporary files stay in place; the caller's Abandon removes them.
      CloseAfterUse(h);
      return false;
    }
  }
  // The close result is checked too, since the store is verified afterwards by reopening its
  // files.
  s = CloseDataSet(h);
  if (s != ISAM_OK)
    error =
        "The new checks data set " + Quoted(base) + " could not be closed: " + StatusText(s) + ".";
  return s == ISAM_OK;
}

std::string KeyText(const Slot& slot, std::size_t offset, std::size_t length) {
  const char* text = reinterpret_cast<const char*>(slot.data()) + offset;
  // strnlen caps the text at the key's length, so a key field with no zero byte is taken whole.
  return std::string(text, ::strnlen(text, length));
}

// Reads the whole store back through one key and checks that it returns
// exactly the expected records, each once and byte for byte.
bool ReadsBackThrough(StoreHandle& h, int key, const std::vector<const Slot*>& expected,
                      std::string& error) {
  // Keys are numbered from 1 and the layout table from 0.
  const KeyLayout layout = ChecksLayout().keys[static_cast<std::size_t>(key - 1)];
  const auto offset = static_cast<std::size_t>(layout.offset);
  const auto length = static_cast<std::size_t>(layout.length);
  std::unordered_map<std::string, const Slot*> by_key;
  // Each expected record is filed under its key text; erasing it on a match means a record
  // returned twice fails the second time.
  for (const Slot* slot : expected)
    by_key.emplace(KeyText(*slot, offset, length), slot);
  const std::string where = " through key " + std::to_string(key);
  Slot got;
  Status s = READFIRSTISAM(&h, static_cast<std::int16_t>(key), "", got.data());
  std::size_t count = 0;
  // Only records returned by READNEXTISAM are compared and counted.
  while (s == ISAM_OK &&
         (s = READNEXTISAM(&h, static_cast<std::int16_t>(key), got.data())) == ISAM_OK) {
    const auto found = by_key.find(KeyText(got, offset, length));
    if (found == by_key.end() || *found->second != got) {
      error = "item " + KeyText(got, 0, 4) + " read back" + where + " is not the item stored";
      return false;
    }
    by_key.erase(found);
    ++count;
  }
  // The walk must end at end-of-file having met every expected record, or the message reads e.g.
  // "3 of 4 items read back through key 2".
  if (s != ISAM_END_OF_FILE || count != expected.size()) {
    error = std::to_string(count) + " of " + std::to_string(expected.size()) + " items read back" +
            where + (s == ISAM_END_OF_FILE ? "" : " (" + StatusText(s) + ")");
    return false;
  }
  return true;
}

// Checks the new store before it may replace the old one: its data file
// holds exactly the records stored, and both keys lead to each of them.
bool VerifyNewRegister(const std::string& base, const CheckRecord& control,
                       const std::vector<Slot>& kept, std::string& error) {
  // The control record is expected first, so with three kept slots four records are sought, and
  // the data file must be 34 + 4 × kSize + 6 bytes.
  const Slot control_image = Encode(control);
  std::vector<const Slot*> expected{&control_image};
  for (const Slot& slot : kept)
    expected.push_back(&slot);
  std::error_code ec;
  const auto size = std::filesystem::file_size(base + ".IDT", ec);
  const auto wanted = kHeaderSize + kEndMarkerSize + expected.size() * CheckRecord::kSize;
  std::string problem;
  StoreHandle h{};
  Status s = OpenDataSet(h, base);
  bool sound = s == ISAM_OK;
  if (!sound) {
    problem = StatusText(s);
  } else {
    sound = ReadsBackThrough(h, 1, expected, problem) && ReadsBackThrough(h, 2, expected, problem);
    CloseAfterUse(h);
  }
  // The size is judged only after both keys read back, so a read-back problem takes the message
  // first.
  if (sound && (ec || size != wanted)) {
    problem = "its data file does not hold exactly " + std::to_string(expected.size()) + " records";
    sound = false;
  }
  if (!sound)
    error = "The new checks data set " + Quoted(base) + " did not check out: " + problem + ".";
  return sound;
}

// Removes the temporary files and the backup after a failure; a failure to
// do so is added to the message, as the next start will try again.
void Abandon(const SwapPlan& plan, RebuildReport& report) {
  std::string error;
  report.message += kUnchanged;
  // The backup is removed along with the temporaries, so the report names no folder.
  report.backup.clear();
  if (!AbandonBuild(plan, error))
    report.message += "\n\n" + error;
}

}  // namespace

bool KeepsItem(RebuildMode mode, const CheckRecord& item) {
  // Only new-year mode drops items, and only those with cleared 1 and a positive item_no;
  // reorganise keeps every item.
  return !(mode == RebuildMode::new_year && item.cleared == 1 && item.item_no > 0);
}

RebuildReport RebuildChecksData(RebuildMode mode, const RebuildProgress& progress,
                                std::time_t now) {
  ProgramState& st = state();
  const std::string old_base = ChecksBaseName();
  const std::string temp_base = st.account.data_path + "~temp" + st.account.checks_name;
  RebuildReport report;
  OldRegister old;
  // The old file is read before any journal is written, so a failure here leaves nothing to undo.
  if (!ReadOldRegister(old_base + ".IDT", mode, old, report.message)) {
    report.message += kUnchanged;
    return report;
  }
  const std::string dir = DirectoryOf(old_base);
  const SwapPlan plan{PairStoreFiles(temp_base, old_base, kChecksKeys),
                      NewBackupFolder(dir, st.account.checks_name, now)};
  report.backup = plan.backup;
  const CheckRecord control = CarriedControl(old.control, st.current_date);
  // BeginBuild comes before MakeBackup, so the "building" journal already names the backup folder,
  // and an interruption during the copy throws the folder away at the next start.
  if (!BeginBuild(plan, report.message) ||
      !MakeBackup(StoreFiles(old_base, kChecksKeys), plan.backup, report.message) ||
      !BuildNewRegister(temp_base, control, old.kept, progress, report.message) ||
      !VerifyNewRegister(temp_base, control, old.kept, report.message)) {
    Abandon(plan, report);
    return report;
  }
  // A failure before the commit point is abandoned like any other; once committed, the new data
  // set stands even if some renames wait for the next start.
  switch (CommitAndSwap(plan, report.message)) {
    case SwapResult::not_committed:
      Abandon(plan, report);
      return report;
    case SwapResult::committed_unfinished:
      report.result = RebuildReport::Result::finish_at_start;
      break;
    case SwapResult::done:
      report.result = RebuildReport::Result::done;
      break;
  }
  // Pruning runs only after a commit, never while the build may still be abandoned.
  PruneBackups(JoinPath(dir, kBackupsFolder), st.account.checks_name);
  report.kept = static_cast<int>(old.kept.size());
  report.had_control = old.control.has_value();
  // The in-memory control record and counters follow the new data set in both committed cases.
  st.check_record = control;
  ControlRecord(control).LoadCounters(st.account);
  if (report.result == RebuildReport::Result::done) {
    progress.line(75, "Reorganization completed...");
    if (!report.had_control)
      progress.line(95,
                    "The old data set had no control record: balance and counters start afresh");
  }
  return report;
}

bool RecoverInterruptedRebuild(std::uintptr_t owner) {
  std::string error;
  if (FinishInterruptedRebuild(error))
    return true;
  // Returning false tells the caller to end without opening any data set; the journal stays for
  // the next start.
  plat::message_box(owner,
                    "An earlier rebuild of a checks data set was interrupted, and it could not be "
                    "finished: " +
                        error +
                        "\n\nVantrel ends without opening any data set. Make the files "
                        "named writable, then start Vantrel again.",
                    "Error", plat::mb::ok | plat::mb::icon_stop);
  return false;
}

void RebuildChecks(RebuildMode mode, const ProgressSink& progress,
                   const std::function<void()>& cleared) {
  const plat::Hwnd main = state().main_window;
  // The clear step runs the caller's callback first, then paints the main window's client area
  // white; with no main window, only the callback runs.
  RebuildProgress where{progress, [main, cleared] {
                          if (cleared)
                            cleared();
                          if (!main)
                            return;
                          const plat::Hdc dc = plat::get_dc(main);
                          plat::fill_rect(dc, plat::get_client_rect(main),
                                          plat::get_stock_object(plat::StockObject::white_brush));
                          plat::release_dc(main, dc);
                        }};
  const RebuildReport report = RebuildChecksData(mode, where, std::time(nullptr));
  switch (report.result) {
    case RebuildReport::Result::done:
      return;
    case RebuildReport::Result::unchanged:
      plat::message_box(main, report.message, "Error", plat::mb::ok | plat::mb::icon_stop);
      return;
    case RebuildReport::Result::finish_at_start:
      plat::message_box(main,
                        "The new checks data set is complete, but not all of its files could be "
                        "put in place: " +
                            report.message +
                            "\n\nVantrel will now end; it puts the rest in place when it starts "
                            "next.",
                        "Error", plat::mb::ok | plat::mb::icon_stop);
      // Ending the program lets FinishInterruptedRebuild complete the renames at the next start,
      // before any data set is opened.
      plat::post_quit_message(1);
      return;
  }
}

}  // namespace vantrel
