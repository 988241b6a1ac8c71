#include "frame/gtk/FrameChrome.h"

#include <gtkmm/shortcutcontroller.h>

#include "data/DataArea.h"
#include "frame/LookStore.h"
#include "frame/gtk/FrameActions.h"
#include "platform/Cp932.h"

CFrameChrome::CFrameChrome(Gtk::Window& window, IFrameHost& host)
    : m_window(window),
      m_host(host),
      m_siteChooser(m_ribbon.SiteChooser()),
      m_serverUrlBox(m_ribbon.ServerUrlBox()),
      m_startPageBox(m_ribbon.StartPageBox()),
      m_messages(host),
      m_windows(host),
      m_commands({m_siteChooser, m_serverUrlBox, m_startPageBox, m_messages, m_windows}),
      m_printing(window),
      m_actions(Gio::SimpleActionGroup::create()) {
  window.add_css_class("torvane-main");
  AddActions();
  window.insert_action_group(kFrameActionGroup, m_actions);
  AddShortcuts();
  // The stored look, or blue on a first run; it is written back at once so
  // that the store always holds the look in force.
  OnSelectLook(GetUserStateInt(kApplicationLookName, kDefaultLookId));
  ShowCurrentData();
}

void CFrameChrome::AddCommand(const char* name, sigc::slot<void()> handler) {
  m_actions->add_action(name, handler);
}

void CFrameChrome::AddActions() {
  AddCommand(frame_action::kFileNew, [this] { m_host.OpenNewWindow(); });
  AddCommand(frame_action::kFileClose, [this] { m_host.CloseActiveWindow(); });
  AddCommand(frame_action::kAppExit, [this] { m_host.ExitApplication(); });
  AddCommand(frame_action::kAppAbout, [this] { m_host.ShowAbout(); });
  AddCommand(frame_action::kWindowList, [this] { m_host.ShowWindowList(); });
  AddCommand(frame_action::kNextPane, [this] { m_host.ActivateNeighbourWindow(+1); });
  AddCommand(frame_action::kPrevPane, [this] { m_host.ActivateNeighbourWindow(-1); });
  AddCommand(frame_action::kFilePrint, [this] { m_printing.Print(m_host.ActiveWebView()); });
  AddCommand(frame_action::kFilePrintDirect,
             [this] { m_printing.QuickPrint(m_host.ActiveWebView()); });
  AddCommand(frame_action::kFilePrintSetup, [this] { m_printing.PageSetup(); });
  m_previewAction = m_actions->add_action(frame_action::kFilePrintPreview,
                                          [this] { m_printing.Preview(m_host.ActiveWebView()); });
  // Without a PDF viewer there is nothing to show a preview with. A viewer
  // may come or go while the program runs, so the menu asks each time.
  m_previewAction->set_enabled(CPrintCommands::CanPreview());
  m_ribbon.ApplicationMenu().signal_show().connect(
      [this] { m_previewAction->set_enabled(CPrintCommands::CanPreview()); });

  AddCommand(frame_action::kSaveServerUrl, [this] { m_commands.OnSaveServerUrl(); });
  AddCommand(frame_action::kSaveStartPage, [this] { m_commands.OnSaveStartPage(); });
  AddCommand(frame_action::kUpdateList, [this] { m_commands.OnUpdateList(); });
  AddCommand(frame_action::kOpenSite, [this] { m_commands.OnOpenSite(); });
  AddCommand(frame_action::kIgnore223, [this] { m_commands.OnIgnoreCommand(); });
  AddCommand(frame_action::kIgnore224, [this] { m_commands.OnIgnoreCommand(); });
  // Open and Save have keys but no handler: they stay without effect.
  AddCommand(frame_action::kFileOpen, [] {});
  AddCommand(frame_action::kFileSave, [] {});

  m_lookAction = Gio::SimpleAction::create(frame_action::kLook, Glib::VARIANT_TYPE_UINT32,
                                           Glib::Variant<guint32>::create(kDefaultLookId));
  m_lookAction->signal_activate().connect([this](const Glib::VariantBase& parameter) {
    OnSelectLook(Glib::VariantBase::cast_dynamic<Glib::Variant<guint32>>(parameter).get());
  });
  m_actions->add_action(m_lookAction);
}

// The window's keyboard table. The page must not swallow these keys, so they
// are caught before they reach it. The clipboard keys are left to the widget
// that has the focus (the page or a box of the ribbon), which is where they act.
void CFrameChrome::AddShortcuts() {
  struct Key {
    guint keyval;
    Gdk::ModifierType modifiers;
    const char* action;
  };
  const auto ctrl = Gdk::ModifierType::CONTROL_MASK;
  const auto shift = Gdk::ModifierType::SHIFT_MASK;
  const Key keys[] = {
      {GDK_KEY_n, ctrl, frame_action::kFileNew},
      {GDK_KEY_o, ctrl, frame_action::kFileOpen},
      {GDK_KEY_s, ctrl, frame_action::kFileSave},
      {GDK_KEY_p, ctrl, frame_action::kFilePrint},
      {GDK_KEY_F6, Gdk::ModifierType{}, frame_action::kNextPane},
      {GDK_KEY_F6, shift, frame_action::kPrevPane},
  };
  auto controller = Gtk::ShortcutController::create();
  controller->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  for (const Key& key : keys) {
    controller->add_shortcut(
        Gtk::Shortcut::create(Gtk::KeyvalTrigger::create(key.keyval, key.modifiers),
                              Gtk::NamedAction::create(FrameAction(key.action))));
  }
  m_window.add_controller(controller);
}

void CFrameChrome::OnSelectLook(unsigned id) {
  m_themes.Apply(m_look.Select(id));
  // The radio mark sits on the item of the current id; an id outside the
  // table marks none.
  m_lookAction->set_state(Glib::Variant<guint32>::create(id));
  m_window.queue_draw();
  WriteUserStateInt(kApplicationLookName, id);
}

void CFrameChrome::ShowCurrentData() {
  m_ribbon.ServerUrlBox().set_text(Cp932ToUtf8(GetPairValue("server_url")));
  m_ribbon.StartPageBox().set_text(Cp932ToUtf8(GetPairValue("startpage")));
  m_commands.FillSiteChooser();
}
