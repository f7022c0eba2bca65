// Message boxes and the test hook that answers them.
#include "platform/msgbox.h"

#include <QMessageBox>
#include <QPushButton>

#include "core.h"
#include "platform/messages.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace plat {
namespace {

// Test hook. When set, it answers every box instead of a dialog being shown.
std::function<int(const test::MessageBoxCall&)>& hook() {
  static std::function<int(const test::MessageBoxCall&)> h;
  return h;
}
// Every call is recorded, whether hooked or shown, until clear_message_box_calls.
std::vector<test::MessageBoxCall>& calls() {
  static std::vector<test::MessageBoxCall> c;
  return c;
}

struct ButtonChoice {
  QMessageBox::StandardButton qt;
  int id;
};

// Unknown button codes fall back to a single OK button. The last entry of each list is the one
// that cancels.
std::vector<ButtonChoice> buttons_for(std::uint32_t flags) {
  using B = QMessageBox;
  switch (flags & mb::buttons_mask) {
    case mb::ok_cancel:
      return {{B::Ok, id::ok}, {B::Cancel, id::cancel}};
    case mb::abort_retry_ignore:
      return {{B::Abort, id::abort}, {B::Retry, id::retry}, {B::Ignore, id::ignore}};
    case mb::yes_no_cancel:
      return {{B::Yes, id::yes}, {B::No, id::no}, {B::Cancel, id::cancel}};
    case mb::yes_no:
      return {{B::Yes, id::yes}, {B::No, id::no}};
    case mb::retry_cancel:
      return {{B::Retry, id::retry}, {B::Cancel, id::cancel}};
    default:
      return {{B::Ok, id::ok}};
  }
}

QMessageBox::Icon icon_for(std::uint32_t flags) {
  switch (flags & mb::icon_mask) {
    case mb::icon_stop:
      return QMessageBox::Critical;
    case mb::icon_question:
      return QMessageBox::Question;
    case mb::icon_exclamation:
      return QMessageBox::Warning;
    case mb::icon_information:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int message_box(Hwnd owner, std::string_view text, std::string_view caption, std::uint32_t flags) {
  detail::ensure_app();
  test::MessageBoxCall call{owner, std::string(text), std::string(caption), flags};
  // Recorded before the hook runs, so tests see the call even when the hook decides the answer.
  calls().push_back(call);
  if (hook())
    return hook()(call);
  // The dialog is parented to the owner's top-level widget when there is one.
  detail::Window* ow = detail::top_of(owner);
  QMessageBox box(icon_for(flags), from_cp1252(caption), from_cp1252(text), QMessageBox::NoButton,
                  ow && ow->widget ? ow->widget.data() : nullptr);
  std::vector<ButtonChoice> choices = buttons_for(flags);
  std::map<QAbstractButton*, int> ids;
  for (const ButtonChoice& s : choices)
    ids[box.addButton(s.qt)] = s.id;
  // The second button becomes the default only when the flag asks for it and a second button
  // exists. With a single OK button the flag is ignored.
  size_t def = (flags & mb::default_button2) && choices.size() > 1 ? 1 : 0;
  box.setDefaultButton(static_cast<QPushButton*>(box.button(choices[def].qt)));
  // Closing the box answers like its cancelling button.
  box.setEscapeButton(box.button(choices.back().qt));
  int escape_id = choices.back().id;
  box.exec();
  // A box closed without a button press, by Escape or the close box, gives the escape id. A yes_no
  // box closed this way answers id::no.
  auto it = ids.find(box.clickedButton());
  return it == ids.end() ? escape_id : it->second;
}

namespace test {

void set_message_box_hook(std::function<int(const MessageBoxCall&)> h) {
  hook() = std::move(h);
}
const std::vector<MessageBoxCall>& message_box_calls() {
  return calls();
}
void clear_message_box_calls() {
  calls().clear();
}

}  // namespace test
}  // namespace plat
