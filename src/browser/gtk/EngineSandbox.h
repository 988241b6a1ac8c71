#pragma once

#include <gio/gio.h>

#include "browser/gtk/GObjectPtr.h"

// The web engine runs its page processes in a bubblewrap sandbox. Where the
// machine cannot give bubblewrap its namespaces (some containers, kernels
// with unprivileged user namespaces switched off), those processes could not
// start at all, and the browser would show nothing. The probe tries
// bubblewrap once, in the background while start-up fetches the list, and
// only where it fails lets the engine run without the sandbox, saying so on
// standard error.
class CEngineSandboxProbe {
 public:
  CEngineSandboxProbe();

  // Waits for the probe and applies its answer. Must run before the first
  // web view exists. Returns false when the engine runs without the sandbox.
  bool Apply();

 private:
  GObjectPtr<GSubprocess> m_probe;
  bool m_bDecided = false;
};
