#include "browser/gtk/AddressJudge.h"

#include "browser/NavigationFilter.h"
#include "browser/gtk/HandOff.h"
#include "platform/Cp932.h"

namespace {

// The filter compares code page 932 bytes. An address that does not survive
// the trip there and back unchanged is not the address the filter would
// judge, so it is refused outright rather than judged by a lookalike.
bool IsAllowedAddress(const std::string& engineAddress, const std::string& cp932Address) {
  if (Cp932ToUtf8(cp932Address) != engineAddress) return false;
  return DecideNavigation(cp932Address) == NavigationDecision::Allow;
}

}  // namespace

bool RefuseAndHandOff(const std::string& engineAddress) {
  const std::string address = Utf8ToCp932(engineAddress);
  if (IsAllowedAddress(engineAddress, address)) return false;
  if (IsHandOffAddress(address)) HandOffToDesktop(engineAddress);
  return true;
}
