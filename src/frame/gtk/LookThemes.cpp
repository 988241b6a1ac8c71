/*
 * Builds one complete style sheet per look from a palette table and shared rules, and loads it
 * into one provider for the whole display. LookStyleSheet finds the palette by theme name, writes
 * each colour as an @define-color line ahead of the rules and pastes the radius into the rules
 * text. CLookThemes::Apply hands the result to the provider, which drops the previous sheet. The
 * provider is registered for the default display on construction and removed on destruction, so a
 * CLookThemes needs a display to exist first.
 */
#include "frame/gtk/LookThemes.h"

#include <gdkmm/display.h>
#include <gtkmm/stylecontext.h>

#include <array>

namespace {

// The colours that tell the looks apart; the rules below are shared.
struct Palette {
  // Lookup key matched by LookStyleSheet; it never appears in the sheet itself.
  std::string_view theme;
  std::string_view ribbonTop, ribbonBottom;  // the ribbon's gradient
  std::string_view panel, panelBorder;       // the panels inside a category
  std::string_view text, caption;            // ordinary text, panel captions
  std::string_view accent, accentText;       // the chosen category tab, hovered buttons
  std::string_view frame;                    // window, tab row and status bar
  std::string_view tabBorder;
  std::string_view radius;  // square for the classic looks, rounded for the newer
};

// Searched by name in order, so with a duplicate name the first entry wins; every other field is a
// CSS value copied as it stands into the sheet.
constexpr std::array<Palette, 9> kPalettes{{
    {"windows2000", "#d4d0c8", "#d4d0c8", "#d4d0c8", "#808080", "#000000", "#000000", "#0a246a",
     "#ffffff", "#d4d0c8", "#808080", "0px"},
    {"officexp", "#f7f6f3", "#ebe9e1", "#f7f6f3", "#aca899", "#000000", "#6d6d6d", "#b6bdd2",
     "#000000", "#f1efe8", "#0a246a", "0px"},
    {"windowsxp", "#3a93ff", "#0055e5", "#ece9d8", "#0046d5", "#000000", "#ffffff", "#f8b636",
     "#000000", "#ece9d8", "#91a7b4", "3px"},
    {"office2003", "#e3effe", "#8eb3e6", "#c4daf9", "#6a8ccb", "#000000", "#15428b", "#ffd48c",
     "#000000", "#c4daf9", "#6a8ccb", "3px"},
    {"vs2005", "#fcfcfe", "#e4e2d5", "#f5f4ed", "#a7a6aa", "#000000", "#4b4b4b", "#c1d2ee",
     "#000000", "#eeede5", "#a7a6aa", "2px"},
    {"office2007-blue", "#e3eefb", "#bfd8f3", "#dbe7f6", "#8db2e3", "#15428b", "#3e6aaa", "#ffd86b",
     "#15428b", "#bfdbff", "#8db2e3", "5px"},
    {"office2007-black", "#5f5f5f", "#2b2b2b", "#3f3f3f", "#1e1e1e", "#ffffff", "#c8c8c8",
     "#ffb94a", "#000000", "#535353", "#1e1e1e", "5px"},
    {"office2007-silver", "#f7f8fa", "#d0d5dc", "#e9ecf0", "#a7abb0", "#4c535c", "#545b64",
     "#ffd86b", "#3b3b3b", "#d0d4dd", "#a7abb0", "5px"},
    {"office2007-aqua", "#e6f3f7", "#a8d3df", "#d2e9f0", "#7fb6c6", "#1f5567", "#2b6f83", "#ffe28a",
     "#1f5567", "#bfe0e9", "#7fb6c6", "5px"},
}};

// Every rule names only the colours of the palette, so that each look is
// complete on its own and a change of look leaves nothing of the old one.
constexpr std::string_view kRules = R"css(
window.torvane-main, window.torvane-main > * { background-color: @frame; color: @text; }
.ribbon { background-image: linear-gradient(to bottom, @ribbon_top, @ribbon_bottom);
          border-bottom: 1px solid @panel_border; padding: 2px 4px 4px 4px; color: @text; }
.ribbon-tabs stackswitcher button { background: none; border: 1px solid transparent;
          border-radius: @radius @radius 0 0; color: @caption; padding: 2px 12px; box-shadow: none; }
.ribbon-tabs stackswitcher button:checked { background-color: @panel; border-color: @panel_border;
          border-bottom-color: @panel; color: @text; }
.ribbon-tabs button.about { color: @caption; }
.app-button { border-radius: 9999px; min-width: 36px; min-height: 36px; padding: 2px;
          background-image: linear-gradient(to bottom, @ribbon_top, @accent);
          border: 1px solid @panel_border; }
.ribbon-category { background-color: @panel; border: 1px solid @panel_border;
          border-radius: 0 @radius @radius @radius; padding: 3px; }
.ribbon-panel { border-right: 1px solid @panel_border; padding: 2px 8px; }
.ribbon-panel-caption { color: @caption; font-size: smaller; }
.ribbon button, .app-menu button { color: @text; }
.ribbon button:hover, .app-menu button:hover { background-color: @accent; color: @accent_text; }
.ribbon entry { color: #000000; background-color: #ffffff; caret-color: #000000; }
.ribbon-category button.text-button, .ribbon-category combobox button { color: #000000; background-image: none;
          background-color: #f6f6f6; border: 1px solid @panel_border; }
.app-menu contents { background-color: @panel; border: 1px solid @panel_border; }
.app-menu .app-menu-side { background-color: @frame; border-left: 1px solid @panel_border; }
.app-menu .app-menu-heading { color: @caption; font-weight: bold; }
.app-menu .app-menu-description { color: @caption; font-size: smaller; }
.statusbar { background-image: linear-gradient(to bottom, @ribbon_top, @ribbon_bottom);
          border-top: 1px solid @panel_border; color: @text; padding: 1px 6px; }
notebook.browser-tabs > header { background-color: @frame; border-color: @tab_border; }
notebook.browser-tabs > header > tabs > tab { border-radius: @radius @radius 0 0;
          border: 1px solid @tab_border; margin-right: 1px; }
notebook.browser-tabs > header > tabs > tab:checked { font-weight: bold; border-bottom-color: transparent; }
notebook.browser-tabs .tab-label.tab-colour-0 { background-color: #a9c8ee; }
notebook.browser-tabs .tab-label.tab-colour-1 { background-color: #f5c99b; }
notebook.browser-tabs .tab-label.tab-colour-2 { background-color: #b5dca5; }
notebook.browser-tabs .tab-label.tab-colour-3 { background-color: #e9b4c9; }
notebook.browser-tabs .tab-label.tab-colour-4 { background-color: #c9b8e6; }
notebook.browser-tabs .tab-label.tab-colour-5 { background-color: #f2e59a; }
notebook.browser-tabs .tab-label.tab-colour-6 { background-color: #9fd8d5; }
notebook.browser-tabs > header > tabs > tab { padding: 0; }
notebook.browser-tabs .tab-label { color: #000000; padding: 3px 8px; border-radius: @radius @radius 0 0; }
)css";

// For example Define("panel", "#dbe7f6") yields "@define-color panel #dbe7f6;" and a newline,
// which the rules then use as @panel.
std::string Define(std::string_view name, std::string_view value) {
  return "@define-color " + std::string(name) + " " + std::string(value) + ";\n";
}

}  // namespace

std::string LookStyleSheet(std::string_view theme) {
  for (const Palette& p : kPalettes) {
    if (p.theme != theme) continue;
    // One definition for each @-name the rules use besides @radius; they come first so they
    // precede every use.
    std::string css = Define("ribbon_top", p.ribbonTop) + Define("ribbon_bottom", p.ribbonBottom) +
                      Define("panel", p.panel) + Define("panel_border", p.panelBorder) +
                      Define("text", p.text) + Define("caption", p.caption) +
                      Define("accent", p.accent) + Define("accent_text", p.accentText) +
                      Define("frame", p.frame) + Define("tab_border", p.tabBorder);
    // Radii are lengths, not colours: they go straight into the rules.
    std::string rules(kRules);
    // Each occurrence becomes the palette's length: with "5px", border-radius: @radius @radius 0 0
    // becomes 5px 5px 0 0. The search resumes where the replacement was made, and the inserted
    // length holds no @radius, so it is not matched again.
    for (std::size_t at = rules.find("@radius"); at != std::string::npos;
         at = rules.find("@radius", at)) {
      // 7 is the length of "@radius".
      rules.replace(at, 7, p.radius);
    }
    return css + rules;
  }
  // Apply takes an empty sheet as the sign of an unknown name.
  return {};
}

CLookThemes::CLookThemes() : m_provider(Gtk::CssProvider::create()) {
  // Application priority ranks these rules above the GTK theme's, so they reach every window on
  // the display.
  Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), m_provider,
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

CLookThemes::~CLookThemes() {
  // The look leaves the display together with this object.
  Gtk::StyleContext::remove_provider_for_display(Gdk::Display::get_default(), m_provider);
}

bool CLookThemes::Apply(std::string_view theme) {
  const std::string css = LookStyleSheet(theme);
  // Returns before loading, so the current sheet and m_strCurrent stay as they were.
  if (css.empty()) return false;
  // Loading replaces whatever the provider held, so no rule of the previous look survives.
  m_provider->load_from_data(css);
  // The view is copied into the string, so Current never refers to the caller's buffer.
  m_strCurrent = theme;
  return true;
}
