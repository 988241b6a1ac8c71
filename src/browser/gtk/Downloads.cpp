#include "browser/gtk/Downloads.h"

#include <glibmm/main.h>
#include <gtkmm/filechooserdialog.h>

#include "browser/gtk/AddressJudge.h"
#include "browser/gtk/GObjectPtr.h"

namespace {

// The save dialog of one download. It lives until the user has answered,
// holding the download meanwhile, and then deletes itself.
class CDownloadDialog : public Gtk::FileChooserDialog {
 public:
  CDownloadDialog(WebKitDownload* download, const char* suggestedName)
      : Gtk::FileChooserDialog("名前を付けて保存", Gtk::FileChooser::Action::SAVE),
        m_download(static_cast<WebKitDownload*>(g_object_ref(download))) {
    set_name("download-dialog");
    set_modal(true);
    if (auto* owner = OwnerOf(download)) set_transient_for(*owner);
    add_button("キャンセル", Gtk::ResponseType::CANCEL);
    add_button("保存", Gtk::ResponseType::ACCEPT);
    set_default_response(Gtk::ResponseType::ACCEPT);
    // The user's download folder, where people look for what they saved.
    if (const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) {
      set_current_folder(Gio::File::create_for_path(downloads));
    }
    if (suggestedName && *suggestedName) set_current_name(suggestedName);
    signal_response().connect([this](int response) { OnResponse(response); });
  }

 private:
  static Gtk::Window* OwnerOf(WebKitDownload* download) {
    WebKitWebView* view = webkit_download_get_web_view(download);
    GtkRoot* root = view ? gtk_widget_get_root(GTK_WIDGET(view)) : nullptr;
    return GTK_IS_WINDOW(root) ? Glib::wrap(GTK_WINDOW(root)) : nullptr;
  }

  void OnResponse(int response) {
    auto file = response == Gtk::ResponseType::ACCEPT ? get_file() : Glib::RefPtr<Gio::File>();
    if (file && !file->get_path().empty()) {
      // The dialog has asked before replacing a file of that name.
      webkit_download_set_allow_overwrite(m_download.get(), TRUE);
      webkit_download_set_destination(m_download.get(), file->get_path().c_str());
    } else {
      webkit_download_cancel(m_download.get());
    }
    hide();
    Glib::signal_idle().connect_once([this] { delete this; });
  }

  GObjectPtr<WebKitDownload> m_download;
};

gboolean OnDecideDestination(WebKitDownload* download, gchar* suggestedName, gpointer) {
  (new CDownloadDialog(download, suggestedName))->present();
  return TRUE;
}

void OnDownloadStarted(WebKitNetworkSession*, WebKitDownload* download, gpointer) {
  // A download that came from a navigation was judged already and passes
  // again; one that did not (a link with a download attribute) is judged here.
  const char* address = webkit_uri_request_get_uri(webkit_download_get_request(download));
  if (RefuseAndHandOff(address ? address : "")) {
    webkit_download_cancel(download);
    return;
  }
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
}

}  // namespace

void WatchDownloads(WebKitNetworkSession* session) {
  g_signal_connect(session, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}
