/*
 * Constructs a browser window's document and view together; the simple constructor delegates with
 * no opener and an empty caption.
 */
#include "browser/gtk/ChildFrame.h"

CChildFrame::CChildFrame(IBrowserHost& host, const CBrowserEngine& engine)
    : CChildFrame(host, engine, nullptr, std::string()) {}

CChildFrame::CChildFrame(IBrowserHost& host, const CBrowserEngine& engine, WebKitWebView* opener,
                         const std::string& caption)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      m_host(host),
      m_view(*this, engine, opener),
      m_strCaption(caption) {
  m_doc.OnNewDocument();
  gtk_box_append(gobj(), m_view.GetWidget());
}

void CChildFrame::OnInitialUpdate() { m_view.OnInitialUpdate(); }

void CChildFrame::SetWindowText(const std::string& caption) {
  m_strCaption = caption;
  // The signal fires after the field is stored, so listeners calling GetWindowText see the new
  // caption.
  m_captionChanged.emit();
}
