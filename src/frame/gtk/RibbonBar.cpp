/*
 * Builds the whole ribbon in the constructor: first the top row with the application button, the
 * category switcher and the About button, then the stack whose two pages BuildHomeCategory and
 * BuildViewCategory fill. Those pages are assembled from AddPanel, CommandButton and SettingRow.
 * The widgets those helpers create are managed, so the container each one is appended to owns it,
 * while the class keeps raw pointers to the buttons its accessors hand out. Buttons carry only
 * action names, so a click does nothing until an ancestor window provides the matching actions.
 */
#include "frame/gtk/RibbonBar.h"

#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/shortcutcontroller.h>

#include "app/gtk/AppIcon.h"
#include "frame/Looks.h"
#include "frame/gtk/FrameActions.h"
#include "frame/gtk/Mnemonic.h"

CRibbonBar::CRibbonBar() : Gtk::Box(Gtk::Orientation::VERTICAL) {
  add_css_class("ribbon");

  // The application button: the application's icon, no visible label,
  // tooltip "ファイル"; its key tip "f" opens the menu together with Alt.
  RegisterAppIcon();
  m_appIcon.set_from_icon_name(kAppIconName);
  m_appIcon.set_pixel_size(32);
  m_appButton.set_child(m_appIcon);
  m_appButton.set_popover(m_appMenu);
  m_appButton.set_tooltip_text("ファイル");
  m_appButton.set_has_frame(false);
  m_appButton.add_css_class("app-button");
  m_appButton.set_valign(Gtk::Align::START);
  // MANAGED scope hands the shortcut to the enclosing window, so Alt+F opens the application menu
  // wherever the focus is in that window, not only inside the ribbon; returning true marks the key
  // as handled.
  auto shortcuts = Gtk::ShortcutController::create();
  shortcuts->set_scope(Gtk::ShortcutScope::MANAGED);
  shortcuts->add_shortcut(Gtk::Shortcut::create(
      Gtk::KeyvalTrigger::create(GDK_KEY_f, Gdk::ModifierType::ALT_MASK),
      Gtk::CallbackAction::create([this](Gtk::Widget&, const Glib::VariantBase&) {
        m_appButton.popup();
        return true;
      })));
  add_controller(shortcuts);

  m_topRow.add_css_class("ribbon-tabs");
  m_topRow.append(m_appButton);
  // The switcher makes its tab buttons from the titles passed to m_categories.add, so they appear
  // once both categories are built below.
  m_switcher.set_stack(m_categories);
  m_switcher.set_hexpand(true);
  m_switcher.set_halign(Gtk::Align::START);
  m_switcher.set_valign(Gtk::Align::END);
  m_topRow.append(m_switcher);
  m_aboutButton.set_icon_name("help-about-symbolic");
  m_aboutButton.set_has_frame(false);
  m_aboutButton.add_css_class("about");
  m_aboutButton.set_tooltip_text("バージョン情報");
  // Like the command buttons, it names an action that GTK looks up in the action groups of the
  // widget's ancestors.
  m_aboutButton.set_action_name(FrameAction(frame_action::kAppAbout));
  m_aboutButton.set_valign(Gtk::Align::END);
  m_topRow.append(m_aboutButton);
  append(m_topRow);

  m_categories.add_css_class("ribbon-category");
  // With no transition the panels change at once when a tab is picked.
  m_categories.set_transition_type(Gtk::StackTransitionType::NONE);
  append(m_categories);
  // Home is added to the stack first, so it is the page shown at start.
  BuildHomeCategory();
  BuildViewCategory();
}

// Returns the inner row, not the panel, so whatever the caller appends lands above the caption
// label; the category box owns the panel.
Gtk::Box& CRibbonBar::AddPanel(Gtk::Box& category, const char* caption) {
  auto* panel = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
  panel->add_css_class("ribbon-panel");
  auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
  panel->append(*content);
  auto* label = Gtk::make_managed<Gtk::Label>(caption);
  label->add_css_class("ribbon-panel-caption");
  panel->append(*label);
  category.append(*panel);
  return *content;
}

// Stacks a large icon over the caption and returns the button without a parent; the caller appends
// it, and the container it joins then owns it.
Gtk::Button* CRibbonBar::CommandButton(const char* caption, const char* icon, const char* action,
                                       const char* tooltip) {
  auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
  auto* image = Gtk::make_managed<Gtk::Image>();
  image->set_from_icon_name(icon);
  image->set_icon_size(Gtk::IconSize::LARGE);
  column->append(*image);
  column->append(*Gtk::make_managed<Gtk::Label>(ToMnemonic(caption), true));
  auto* button = Gtk::make_managed<Gtk::Button>();
  button->set_child(*column);
  button->set_has_frame(false);
  button->set_action_name(FrameAction(action));
  button->set_tooltip_text(tooltip);
  return button;
}

// Builds one line of label, entry and 保存 button; saveButton receives the new button so the class
// can keep it for its accessor.
Gtk::Box* CRibbonBar::SettingRow(const char* caption, Gtk::Entry& box, const char* action,
                                 const char* tooltip, Gtk::Button*& saveButton) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
  auto* label = Gtk::make_managed<Gtk::Label>(ToMnemonic(caption), true);
  // The caption's access key moves the focus into the entry.
  label->set_mnemonic_widget(box);
  // A fixed label width lines up the two entries of the 設定 panel.
  label->set_width_chars(10);
  label->set_xalign(0);
  row->append(*label);
  box.set_width_chars(36);
  row->append(box);
  saveButton = Gtk::make_managed<Gtk::Button>(ToMnemonic("保存"), true);
  saveButton->set_action_name(FrameAction(action));
  saveButton->set_tooltip_text(tooltip);
  row->append(*saveButton);
  return row;
}

void CRibbonBar::BuildHomeCategory() {
  Gtk::Box& sites = AddPanel(m_home, "サイト");
  auto* chooserColumn = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
  auto* chooserLabel = Gtk::make_managed<Gtk::Label>(ToMnemonic("サイト(&S)"), true);
  chooserLabel->set_xalign(0);
  chooserLabel->set_mnemonic_widget(m_siteChooser);
  chooserColumn->append(*chooserLabel);
  m_siteChooser.set_size_request(260, -1);
  m_siteChooser.set_tooltip_text("開くサイトを選ぶか、アドレスを入力します");
  chooserColumn->append(m_siteChooser);
  chooserColumn->set_valign(Gtk::Align::CENTER);
  sites.append(*chooserColumn);
  m_pOpenSite = CommandButton("開く(&O)", "go-jump", frame_action::kOpenSite,
                              "選んだサイトを新しいブラウザー ウィンドウで開きます");
  sites.append(*m_pOpenSite);
  m_pUpdateList = CommandButton("リストの更新(&R)", "view-refresh", frame_action::kUpdateList,
                                "サーバーからサイトのリストを取得し直します");
  sites.append(*m_pUpdateList);
  // Pressing Enter in the chooser opens the site, as clicking 開く would.
  if (auto* entry = dynamic_cast<Gtk::Entry*>(m_siteChooser.get_child())) {
    entry->signal_activate().connect(
        [this] { activate_action(FrameAction(frame_action::kOpenSite)); });
  }

  Gtk::Box& settings = AddPanel(m_home, "設定");
  auto* rows = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
  rows->set_valign(Gtk::Align::CENTER);
  rows->append(*SettingRow("サーバーURL(&U)", m_serverUrlBox, frame_action::kSaveServerUrl,
                           "サーバーURLを設定ファイルに保存します", m_pSaveServerUrl));
  rows->append(*SettingRow("スタートページ(&P)", m_startPageBox, frame_action::kSaveStartPage,
                           "スタートページを設定ファイルに保存します", m_pSaveStartPage));
  settings.append(*rows);

  m_categories.add(m_home, "home", "ホーム");
}

void CRibbonBar::BuildViewCategory() {
  Gtk::Box& looks = AddPanel(m_view, "アプリケーションの外観");
  // column stays null until a row with one of the three ids below comes up; each of those ids
  // starts a fresh column.
  Gtk::Box* column = nullptr;
  Gtk::CheckButton* group = nullptr;
  for (const LookRow& row : LookTable()) {
    // The classic looks in two columns, the Office 2007 styles under their heading.
    const bool newColumn = row.id == ID_VIEW_APPLOOK_WIN_2000 ||
                           row.id == ID_VIEW_APPLOOK_OFF_2003 ||
                           row.id == ID_VIEW_APPLOOK_OFF_2007_BLUE;
    if (newColumn) {
      column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
      looks.append(*column);
    }
    if (row.id == ID_VIEW_APPLOOK_OFF_2007_BLUE) {
      auto* heading = Gtk::make_managed<Gtk::Label>(ToMnemonic("Office 2007(&7)"), true);
      heading->set_xalign(0);
      column->append(*heading);
    }
    // The first item leads the radio group and every later one joins it, so only one look is
    // checked at a time.
    auto* item = Gtk::make_managed<Gtk::CheckButton>(ToMnemonic(row.caption), true);
    item->set_action_name(FrameAction(frame_action::kLook));
    // The target is the look's id, so one action serves every item and learns from its parameter
    // which look was picked.
    item->set_action_target_value(Glib::Variant<guint32>::create(row.id));
    if (group == nullptr) {
      group = item;
    } else {
      item->set_group(*group);
    }
    column->append(*item);
    m_lookItems.push_back(item);
  }

  Gtk::Box& windows = AddPanel(m_view, "ウィンドウ");
  m_pWindowList = CommandButton("ウィンドウ(&W)...", "window-new", frame_action::kWindowList,
                                "開いているブラウザー ウィンドウの一覧を表示します");
  windows.append(*m_pWindowList);

  m_categories.add(m_view, "view", "表示");
}
