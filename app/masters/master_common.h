// Pieces the master-data windows share: the action button and its steps,
// the commands they answer alike, the typing limits of their edit fields,
// enabling and clearing a set of fields at once, and reading the entry chosen
// in a drop-down list.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "core/dialog_frame.h"
#include "platform/types.h"

namespace vantrel {

inline constexpr const char kNothingToRetrieve[] = "Nothing entered to retrieve";
inline constexpr const char kRetrieveCaption[] = "Retrieve";
inline constexpr const char kAddCaption[] = "  Add   ";
inline constexpr const char kModifyCaption[] = " Modify ";

// The step the action button of a record window stands at: it retrieves the
// typed key, adds a record not on file, or modifies (or deletes) the one read.
enum class RecordStep { retrieve = 1, add = 2, modify = 3 };

// A record window's action button and its step; there is one per window.
class ActionButton {
 public:
  explicit constexpr ActionButton(int id) : id_(id) {}
  // Moves to `step` and shows its caption on the button.
  void Set(plat::Hwnd dialog, RecordStep step);
  RecordStep step() const { return step_; }
  // Returns the window to the retrieve step: each of `check_boxes` unmarked
  // and disabled, the key field emptied, enabled and focused.
  void Restart(plat::Hwnd dialog, int key_id, std::initializer_list<int> check_boxes);

 private:
  int id_;
  RecordStep step_ = RecordStep::retrieve;
};

// What the action button does with a record of a window; add, modify and
// remove give the status text, or nullopt when a refused field leaves the
// form as typed so the user can correct it.
struct RecordActions {
  void (*lookup)(plat::Hwnd);
  std::optional<std::string> (*add)(plat::Hwnd);
  std::optional<std::string> (*modify)(plat::Hwnd);
  std::optional<std::string> (*remove)(plat::Hwnd);
};

// Runs the step the action button stands at: the lookup at retrieve, else
// add, or remove when `delete_id` is marked and modify when it is not. A
// status text goes to the status line and `reset` clears the form.
void RunRecordAction(DialogFrame& frame, plat::Hwnd dialog, const ActionButton& button,
                     int delete_id, const RecordActions& actions, void (*reset)(plat::Hwnd));

// The commands the account, payee and automatic windows answer alike: Cancel
// shows the frame's cancel text and resets the form, the action button runs
// `action`, and each of `check_boxes` swaps its mark. False for any other
// command, which the window handles itself.
bool HandleRecordCommand(DialogFrame& frame, plat::Hwnd dialog, int id, int action_id,
                         void (*reset)(plat::Hwnd), void (*action)(plat::Hwnd),
                         std::initializer_list<int> check_boxes);

// Sets how many characters the user may type into each edit field, given as
// pairs of control id and character count.
void LimitEditFields(plat::Hwnd dialog, std::initializer_list<std::pair<int, int>> limits);

// Clears each field and enables or disables it.
void ClearFields(plat::Hwnd dialog, std::initializer_list<int> ids, bool enable);
void EnableFields(plat::Hwnd dialog, std::initializer_list<int> ids, bool enable);

// The text of the list entry chosen in a combo box, or the text of its edit
// part when no entry is selected.
std::string ChosenEntry(plat::Hwnd dialog, int combo_id);

// Posts the action button's click, so that a lookup runs once the current
// notification is done.
void PostAction(plat::Hwnd dialog, int action_id);

}  // namespace vantrel
