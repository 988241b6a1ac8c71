#include "frame/FrameTexts.h"

#include "platform/Cp932.h"

// The sources are UTF-8; the system speaks code page 932, so each text is
// converted once and kept.

std::string SavedText() {
  static const std::string text = Utf8ToCp932("保存しました。");
  return text;
}

std::string SaveFailedText() {
  static const std::string text = Utf8ToCp932(
      "設定ファイル Torvane.ini に書き込めなかったため、保存できませんでした。"
      "フォルダーの書き込み権限と空き容量を確認してください。");
  return text;
}

std::string ListCurrentText() {
  static const std::string text = Utf8ToCp932("リストは最新です。");
  return text;
}

std::string ListUpdatedText() {
  static const std::string text = Utf8ToCp932("更新しました");
  return text;
}
