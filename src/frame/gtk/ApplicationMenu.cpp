/*
 * Builds a popover serving as the application menu: a column of command buttons, a side stack that
 * switches between an empty recent documents page and a print submenu page, and an exit button at
 * the bottom. Every button runs a window action by name and closes the popover when clicked.
 * Pointer motion over the commands, the W key and ShowPrintSubmenu pick the side page; each
 * showing starts on the recent page.
 */
#include "frame/gtk/ApplicationMenu.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/image.h>
#include <gtkmm/separator.h>

#include "frame/gtk/FrameActions.h"
#include "frame/gtk/Mnemonic.h"

namespace {

// Page names of the side stack; every set_visible_child call must use these same strings.
constexpr const char* kRecentPage = "recent";
constexpr const char* kPrintPage = "print";

// A left-aligned heading label, owned by whichever box it is appended to.
Gtk::Label* Heading(const char* text) {
  auto* label = Gtk::make_managed<Gtk::Label>(text);
  label->set_xalign(0);
  label->add_css_class("app-menu-heading");
  label->set_margin_bottom(4);
  return label;
}

}  // namespace

CApplicationMenu::CApplicationMenu() {
  add_css_class("app-menu");
  set_has_arrow(false);
  set_child(m_content);
  m_content.append(m_columns);
  m_content.append(m_bottom);
  m_columns.append(m_commands);
  m_columns.append(m_side);
  m_commands.set_size_request(200, -1);
  m_side.add_css_class("app-menu-side");
  // The recent documents list is 300 wide; it stays empty because browser
  // windows are never files.
  m_side.set_size_request(300, -1);
  m_side.set_hexpand(true);
  m_side.set_margin_start(4);

  // The buttons are kept so that OnKey and the motion handlers can reach them.
  m_pNew = AddCommand(m_commands, "新規作成(&N)", "document-new", frame_action::kFileNew,
                      "新しいブラウザー ウィンドウを開きます\n新規作成");
  m_pPrint = AddCommand(m_commands, "印刷", "document-print", frame_action::kFilePrint,
                        "作業中のページを印刷します\n印刷");
  // An arrow tells that Print has more beside it.
  auto* arrow = Gtk::make_managed<Gtk::Image>();
  arrow->set_from_icon_name("pan-end-symbolic");
  arrow->set_hexpand(true);
  arrow->set_halign(Gtk::Align::END);
  // The arrow goes into the row AddCommand placed in the button; were that child not a Box, the
  // arrow would be left out.
  if (auto* row = dynamic_cast<Gtk::Box*>(m_pPrint->get_child())) row->append(*arrow);
  m_commands.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
  m_pClose = AddCommand(m_commands, "閉じる(&C)", "window-close", frame_action::kFileClose,
                        "作業中のブラウザー ウィンドウを閉じます\n閉じる");

  m_recent.append(*Heading("最近使ったドキュメント"));
  m_printMenu.append(*Heading("ドキュメントのプレビューと印刷"));
  m_pQuickPrint = AddSubCommand("クイック印刷(&Q)", "作業中のドキュメントを現在のオプションで印刷",
                                frame_action::kFilePrintDirect);
  m_pPreview = AddSubCommand("印刷プレビュー(&V)", "印刷されるページを文書ビューアーで表示",
                             frame_action::kFilePrintPreview);
  m_pPrintSetup = AddSubCommand("印刷設定(&U)", "用紙の大きさと向き、余白を変更",
                                frame_action::kFilePrintSetup);
  m_side.add(m_recent, kRecentPage);
  m_side.add(m_printMenu, kPrintPage);
  m_side.set_visible_child(kRecentPage);

  m_bottom.set_halign(Gtk::Align::END);
  m_bottom.set_margin_top(4);
  // Exit is built apart from AddCommand: a plain mnemonic caption, no icon, in the bottom row.
  m_pExit = Gtk::make_managed<Gtk::Button>(ToMnemonic("アプリケーションの終了(&X)"), true);
  m_pExit->set_action_name(FrameAction(frame_action::kAppExit));
  m_pExit->set_tooltip_text("アプリケーションを終了します");
  m_pExit->signal_clicked().connect([this] { popdown(); });
  m_bottom.append(*m_pExit);

  // Pointing at Print opens its submenu beside it; pointing at any other
  // command brings the recent documents back, as a menu would.
  for (Gtk::Button* button : {m_pNew, m_pPrint, m_pClose}) {
    auto motion = Gtk::EventControllerMotion::create();
    const bool print = button == m_pPrint;
    motion->signal_enter().connect([this, print](double, double) {
      m_side.set_visible_child(print ? kPrintPage : kRecentPage);
    });
    button->add_controller(motion);
  }

  auto keys = Gtk::EventControllerKey::create();
  // In the capture phase the popover sees letter keys before the focused button does, and
  // connecting with after set to false puts OnKey ahead of the default handler.
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(sigc::mem_fun(*this, &CApplicationMenu::OnKey), false);
  add_controller(keys);
  // Even if the popover was closed with the print page up, it reopens on the recent page.
  signal_show().connect([this] { m_side.set_visible_child(kRecentPage); });
}

// Builds a large icon beside a mnemonic label inside a frameless button bound to the action; the
// label's mnemonic activates that button.
Gtk::Button* CApplicationMenu::AddCommand(Gtk::Box& column, const char* caption, const char* icon,
                                          const char* action, const char* tooltip) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
  auto* image = Gtk::make_managed<Gtk::Image>();
  image->set_from_icon_name(icon);
  image->set_icon_size(Gtk::IconSize::LARGE);
  row->append(*image);
  auto* label = Gtk::make_managed<Gtk::Label>(ToMnemonic(caption), true);
  label->set_xalign(0);
  row->append(*label);

  auto* button = Gtk::make_managed<Gtk::Button>();
  button->set_child(*row);
  button->set_has_frame(false);
  button->set_action_name(FrameAction(action));
  button->set_tooltip_text(tooltip);
  label->set_mnemonic_widget(*button);
  button->signal_clicked().connect([this] { popdown(); });
  column.append(*button);
  return button;
}

// A submenu entry shows its description under its caption at all times.
Gtk::Button* CApplicationMenu::AddSubCommand(const char* caption, const char* description,
                                             const char* action) {
  auto* text = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
  auto* label = Gtk::make_managed<Gtk::Label>(ToMnemonic(caption), true);
  label->set_xalign(0);
  auto* detail = Gtk::make_managed<Gtk::Label>(description);
  detail->set_xalign(0);
  detail->add_css_class("app-menu-description");
  text->append(*label);
  text->append(*detail);

  auto* button = Gtk::make_managed<Gtk::Button>();
  button->set_child(*text);
  button->set_has_frame(false);
  button->set_action_name(FrameAction(action));
  button->set_tooltip_text(description);
  label->set_mnemonic_widget(*button);
  button->signal_clicked().connect([this] { popdown(); });
  // Sub commands always land on the print page.
  m_printMenu.append(*button);
  return button;
}

// The W key comes here: the print page shows and keyboard focus moves to its first entry.
void CApplicationMenu::ShowPrintSubmenu() {
  m_side.set_visible_child(kPrintPage);
  m_pQuickPrint->grab_focus();
}

// The key tips of the menu: a plain letter runs its command, as in a menu;
// "p" prints and "w" opens the print submenu.
bool CApplicationMenu::OnKey(guint keyval, guint, Gdk::ModifierType state) {
  const auto modifiers = Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK;
  // Control or Alt combinations are left to other handlers; Shift passes, and gdk_keyval_to_lower
  // makes N act like n.
  if ((state & modifiers) != Gdk::ModifierType{}) return false;
  Gtk::Button* target = nullptr;
  switch (gdk_keyval_to_lower(keyval)) {
    case GDK_KEY_n:
      target = m_pNew;
      break;
    case GDK_KEY_p:
      target = m_pPrint;
      break;
    case GDK_KEY_c:
      target = m_pClose;
      break;
    case GDK_KEY_x:
      target = m_pExit;
      break;
    case GDK_KEY_q:
      target = m_pQuickPrint;
      break;
    case GDK_KEY_v:
      target = m_pPreview;
      break;
    case GDK_KEY_u:
      target = m_pPrintSetup;
      break;
    case GDK_KEY_w:
      ShowPrintSubmenu();
      // True keeps W from reaching the focused widget.
      return true;
    default:
      // Any other key returns false and goes on to the focused widget.
      return false;
  }
  // An insensitive target still consumes its letter, without running anything.
  if (target->is_sensitive()) target->activate();
  return true;
}
