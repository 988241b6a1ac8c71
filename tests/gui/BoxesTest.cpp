// The system's message box and the About box as they appear on the screen.
#include <gtest/gtest.h>

#include <gtkmm/icontheme.h>

#include "GuiHarness.h"
#include "app/gtk/MessageBox.h"
#include "frame/gtk/MainFrame.h"
#include "platform/Cp932.h"

namespace {

using BoxesTest = GuiTest;

TEST_F(BoxesTest, MessageBoxIsModalCaptionedWithTheTitleAndClosesWithItsOneButton) {
  // The answerer waits for the window named message-box and presses its OK button, so the modal
  // box does not block the test.
  WindowAnswerer answer("message-box", "OK");
  // The text is converted to CP932 before the call. The box must show it as the original UTF-8
  // text.
  ShowMessageBox(
      Utf8ToCp932("サーバーと接続できませんでした\nサーバー[http://127.0.0.1:1/tq/file/]"));
  ASSERT_TRUE(answer.Answered());
  const SeenWindow& box = answer.Seen();
  EXPECT_EQ(box.title, "Brenmoor");
  EXPECT_TRUE(box.modal);
  EXPECT_EQ(box.texts,
            std::vector<std::string>{
                "サーバーと接続できませんでした\nサーバー[http://127.0.0.1:1/tq/file/]"});
  EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
  // The box has a single OK button and the information icon, and its title is Brenmoor.
  EXPECT_EQ(box.icons, std::vector<std::string>{"dialog-information"});
}

TEST_F(BoxesTest, AboutBoxShowsTheIconNameAndVersion) {
  CMainFrame frame;
  // The frame is shown before the About command, so the box has a window to sit on.
  frame.present();
  WindowAnswerer answer("about-box", "OK");
  frame.OnAppAbout();
  ASSERT_TRUE(answer.Answered());
  const SeenWindow& about = answer.Seen();
  EXPECT_EQ(about.title, "バージョン情報 Torvane");
  EXPECT_TRUE(about.modal);
  ASSERT_GE(about.texts.size(), 2u);
  EXPECT_EQ(about.texts[0], "Torvane, Version 1.0");
  EXPECT_EQ(about.buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(about.icons, std::vector<std::string>{"org.torvane.Torvane"});
  // The icon name must also exist in the display's icon theme, not only on the box.
  EXPECT_TRUE(
      Gtk::IconTheme::get_for_display(frame.get_display())->has_icon("org.torvane.Torvane"));
}

}  // namespace
