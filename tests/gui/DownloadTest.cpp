// Files a page sends to be saved: only where the user says, never opened,
// and never from an unlisted address.
#include <glibmm/main.h>
#include <gtest/gtest.h>
#include <gtkmm/filechooserdialog.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "BrowserFixture.h"
#include "HandOffRecorder.h"
#include "support/ScratchDirectory.h"

namespace fs = std::filesystem;

namespace {

// GTK's file chooser drops a few small GLib blocks of its own, with no frame
// of ours in their stacks, that the leak checker reports at exit. The tests
// that show the chooser leave its allocations out of the leak check; memory
// errors are still checked, and the download path without a chooser stays
// leak-checked below.
struct ChooserLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler disabler;
#endif
};

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DownloadTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    listed.AddDownload("/files/report.bin", "report.bin", kBytes);
    AllowSite(listed.Url("/files/report.bin"));
  }

  const std::string kBytes = std::string("report\0bytes\r\n", 14) + std::string(100000, 'x');
};

TEST_F(DownloadTest, SavedOnlyWhereTheUserChooses) {
  [[maybe_unused]] ChooserLeaksIgnored chooserLeaksIgnored;
  ScratchDirectory here;  // the chooser may start in the current folder
  CChildFrame& window = OpenWindowOn(startPage);
  std::string suggested;
  std::string chosen;
  WindowAnswerer answer("download-dialog", [&](Gtk::Window& dialog) {
    auto& chooser = dynamic_cast<Gtk::FileChooserDialog&>(dialog);
    suggested = chooser.get_current_name();
    // The chooser takes its folder in the background; save once it names a
    // file, as pressing Save then would.
    Glib::signal_timeout().connect(
        [&chooser, &chosen] {
          auto file = chooser.get_file();
          if (!file || file->get_path().empty()) return true;
          chosen = file->get_path();
          chooser.response(Gtk::ResponseType::ACCEPT);
          return false;
        },
        50);
  });
  ClickLinkTo(ViewOf(window), listed.Url("/files/report.bin"));
  ASSERT_TRUE(WaitUntil([&] { return !chosen.empty(); }));
  EXPECT_EQ(suggested, "report.bin");
  EXPECT_TRUE(answer.Seen().modal);
  EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(chosen) == kBytes; })) << chosen;
  fs::remove(chosen);
  EXPECT_EQ(CurrentAddress(ViewOf(window)), startPage);
  EXPECT_EQ(HandOff().Addresses(), std::vector<std::string>{}) << "a saved file is never opened";
}

TEST_F(DownloadTest, CancellingTheSaveKeepsNothing) {
  [[maybe_unused]] ChooserLeaksIgnored chooserLeaksIgnored;
  const fs::path folder = NewFolder();
  CChildFrame& window = OpenWindowOn(startPage);
  WindowAnswerer answer("download-dialog", [&](Gtk::Window& dialog) {
    auto& chooser = dynamic_cast<Gtk::FileChooserDialog&>(dialog);
    chooser.set_current_folder(Gio::File::create_for_path(folder.string()));
    chooser.response(Gtk::ResponseType::CANCEL);
  });
  ClickLinkTo(ViewOf(window), listed.Url("/files/report.bin"));
  ASSERT_TRUE(WaitUntil([&] { return answer.Answered(); }));
  SettleNavigations(ViewOf(window));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(CurrentAddress(ViewOf(window)), startPage);
}

// A link with a download attribute asks for the file without navigating;
// its address is judged all the same.
TEST_F(DownloadTest, UnlistedFileIsHandedOffAndNotFetched) {
  const std::string file = unlisted.Url("/files/secret.bin");
  CChildFrame& window = OpenWindowOn(startPage);
  WindowAnswerer noDialog("download-dialog", "キャンセル");
  RunScript(ViewOf(window),
            "(() => { const a = document.createElement('a'); a.href = '" + file +
                "'; a.download = 'secret.bin'; document.body.appendChild(a); a.click(); "
                "return 'clicked'; })()");
  ASSERT_TRUE(HandOff().WaitFor(file));
  SettleNavigations(ViewOf(window));
  EXPECT_EQ(HandOff().CountOf(file), 1);
  EXPECT_FALSE(noDialog.Answered());
}

}  // namespace
