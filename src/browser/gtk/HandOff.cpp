#include "browser/gtk/HandOff.h"

#include <gio/gio.h>

#include <memory>

namespace {

struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

}  // namespace

void HandOffToDesktop(const std::string& utf8Address) {
  GError* rawError = nullptr;
  g_app_info_launch_default_for_uri(utf8Address.c_str(), nullptr, &rawError);
  // Nobody is told when no handler takes the address; the error is only freed.
  std::unique_ptr<GError, ErrorFree> error(rawError);
}
