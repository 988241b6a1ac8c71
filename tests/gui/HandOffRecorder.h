#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Stands in for the desktop's web browser and mail program: a handler for
// http, https and mailto addresses, registered the way a desktop registers
// one (a .desktop file and mimeapps.list under private XDG folders), whose
// program writes down the arguments of every start. The browser reaches it
// through the real GIO launch path.
class HandOffRecorder {
 public:
  // Writes the handler under dataHome and configHome.
  HandOffRecorder(const std::filesystem::path& dataHome, const std::filesystem::path& configHome,
                  const std::filesystem::path& recordDir);

  // The arguments of each start of the handler, one list per start.
  std::vector<std::vector<std::string>> Starts() const;
  // The addresses handed off so far: the one argument of each start.
  std::vector<std::string> Addresses() const;
  int CountOf(const std::string& address) const;
  // Waits (with the main loop running) until address has been handed off.
  bool WaitFor(const std::string& address) const;
  void Forget() const;

 private:
  std::filesystem::path m_recordDir;
};
