#include "browser/gtk/BrowserEngine.h"

#include <glib.h>

#include <memory>

#include "browser/gtk/Downloads.h"

namespace {

struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using GString = std::unique_ptr<gchar, GFreeDeleter>;

// Site data of our own, apart from other WebKit programs of the user.
GObjectPtr<WebKitNetworkSession> NewSession() {
  GString dataDir(g_build_filename(g_get_user_data_dir(), "torvane", nullptr));
  GString cacheDir(g_build_filename(g_get_user_cache_dir(), "torvane", nullptr));
  return GObjectPtr<WebKitNetworkSession>(
      webkit_network_session_new(dataDir.get(), cacheDir.get()));
}

GObjectPtr<WebKitSettings> NewSettings() {
  GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  // Pages may not open windows unasked; a popup a user's click asks for is
  // judged by the navigation filter like any other address.
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
  webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
  return settings;
}

}  // namespace

CBrowserEngine::CBrowserEngine() : m_session(NewSession()), m_settings(NewSettings()) {
  WatchDownloads(m_session.get());
}

GObjectPtr<WebKitWebView> CBrowserEngine::CreateWebView(WebKitWebView* relatedView) const {
  gpointer view = relatedView
                      ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", relatedView, "settings",
                                     m_settings.get(), nullptr)
                      : g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", m_session.get(),
                                     "settings", m_settings.get(), nullptr);
  return GObjectPtr<WebKitWebView>::Sink(WEBKIT_WEB_VIEW(view));
}
