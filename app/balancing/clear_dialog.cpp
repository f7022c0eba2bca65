#include "balancing/clear_dialog.h"

#include <string>

#include "balancing/open_items.h"
#include "balancing/report_lines.h"
#include "core/dialog_frame.h"
#include "core/state.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace vantrel {
namespace {

using namespace clear_dlg;

// There is at most one clearing window; its walk and whether it shows an item.
OpenItemWalk g_walk;
bool g_showing = false;

DialogFrame& Frame() {
  static DialogFrame frame({WindowKind::clearing,
                            "CLEARING",
                            nullptr,
                            0,
                            ControlWriteBack::none,
                            {{kStatus, plat::rgb(255, 0, 0)}, {kTaxItem, plat::rgb(0, 0, 255)}},
                            {}});
  return frame;
}

// "%-4d": the number left-aligned in four places.
std::string LeftAligned(std::string text, std::size_t width) {
  if (text.size() < width)
    text.append(width - text.size(), ' ');
  return text;
}

void ShowItem(plat::Hwnd d, const CheckRecord& item) {
  plat::set_dlg_item_text(d, kNumber, LeftAligned(std::to_string(item.item_no), 4));
  plat::set_dlg_item_text(d, kPayee, item.payee.view());
  plat::set_dlg_item_text(d, kDate, item.date.view());
  plat::set_dlg_item_text(d, kAmount, LeftAligned(FormatAmount(item.amount, 0), 8));
  plat::set_dlg_item_text(d, kMemo, item.memo.view());
  plat::set_dlg_item_text(d, kCategory, std::string(item.category ? 1 : 0, item.category));
  plat::set_dlg_item_text(d, kTaxItem, item.tax_item == 1 ? kTaxItemText : "");
}

// Shows the walk's next open item; false when none is left.
bool ShowNextOpenItem(plat::Hwnd d) {
  g_showing = NextOpenItem(g_walk) == 0;
  if (g_showing)
    ShowItem(d, g_walk.item());
  return g_showing;
}

void Init(plat::Hwnd d) {
  FocusItem(d, kClear);
  g_walk.Open(ChecksBaseName());
  g_walk.Start();
  if (ShowNextOpenItem(d))
    return;
  Frame().SetStatus(kNoOpenItems);
  plat::enable_window(plat::get_dlg_item(d, kClear), false);
  plat::enable_window(plat::get_dlg_item(d, kSkip), false);
}

// Clear or Skip on the item shown, then on to the next open item; after the
// last one the window closes by itself.
void Act(plat::Hwnd d, int id) {
  if (id == kClear) {
    const Status s = g_walk.ClearItem();
    Frame().SetStatus(s == ISAM_OK ? kItemCleared : StatusText(s));
  } else {
    Frame().SetStatus(kItemSkipped);
  }
  g_walk.AdvancePast(g_walk.item().number.view());
  if (!ShowNextOpenItem(d))
    plat::send_message(d, plat::msg::close, 0, 0);
}

}  // namespace

plat::LResult CLEARWNDPROC(plat::Hwnd d, plat::Msg m, plat::WParam w, plat::LParam l) {
  if (m == plat::msg::close || m == plat::msg::destroy) {
    g_walk.Close();
    g_showing = false;
  }
  plat::LResult result = 0;
  if (Frame().Handle(d, m, w, l, result))
    return result;
  switch (m) {
    case plat::msg::init_dialog:
      Init(d);
      return 1;
    case plat::msg::command: {
      const int id = plat::loword(w);
      if ((id == kClear || id == kSkip) && g_showing)
        Act(d, id);
      return 1;
    }
    default:
      return 0;
  }
}

plat::Hwnd CreateClearingWindow(plat::Hwnd owner) {
  return CreateFromTemplate(kClearTemplateName, &ClearTemplate, owner, CLEARWNDPROC);
}

}  // namespace vantrel
