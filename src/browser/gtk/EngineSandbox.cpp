#include "browser/gtk/EngineSandbox.h"

#include <glib.h>

#include <cstdlib>

namespace {

constexpr char kNoSandboxVariable[] = "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS";

// bubblewrap asked for what the engine needs of it: new namespaces, the file
// system bound read-only. Started directly, no shell.
GObjectPtr<GSubprocess> StartProbe() {
  const gchar* argv[] = {"bwrap",         "--ro-bind",         "/",    "/",
                         "--unshare-all", "--die-with-parent", "true", nullptr};
  GError* error = nullptr;
  GSubprocess* probe =
      g_subprocess_newv(argv,
                        static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_SILENCE |
                                                      G_SUBPROCESS_FLAGS_STDERR_SILENCE),
                        &error);
  if (error) g_error_free(error);
  return GObjectPtr<GSubprocess>(probe);
}

}  // namespace

CEngineSandboxProbe::CEngineSandboxProbe() {
  // Whoever set the variable has decided already; the engine reads it itself.
  if (std::getenv(kNoSandboxVariable)) {
    m_bDecided = true;
    return;
  }
  m_probe = StartProbe();
}

bool CEngineSandboxProbe::Apply() {
  if (m_bDecided) return !std::getenv(kNoSandboxVariable);
  m_bDecided = true;
  const bool sandboxWorks = m_probe && g_subprocess_wait_check(m_probe.get(), nullptr, nullptr);
  m_probe.Reset();
  if (sandboxWorks) return true;
  g_printerr(
      "torvane: この環境ではブラウザーエンジンのサンドボックス (bubblewrap) を使えないため、"
      "サンドボックスなしでページを表示します。\n");
  g_setenv(kNoSandboxVariable, "1", TRUE);
  return false;
}
