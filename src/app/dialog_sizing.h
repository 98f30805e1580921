#pragma once

// Sizing rules of the message dialogs, in pixels, from the measured widths of their text lines.
// Header-only and free of Qt so that the question dialog can be built into the updater alone.

inline constexpr int kNoticeHeight = 150;        // THinweis without details
inline constexpr int kNoticeDetailsHeight = 300; // THinweis with the details memo shown
inline constexpr int kDetailsMemoInset = 76;     // the memo is this much narrower than the dialog
inline constexpr int kDetailsMaxChars = 1000;
inline constexpr int kQuestionHeight = 140; // THinweisJa
inline constexpr int kMultiHeight = 124;    // THinweisMulti

constexpr int WiderLine(int line1Width, int line2Width) {
  return line1Width > line2Width ? line1Width : line2Width;
}

// THinweis: a line wider than 360 gets 60 pixels of room, otherwise the dialog is 420 wide.
constexpr int NoticeDialogWidth(int line1Width, int line2Width) {
  const int widest = WiderLine(line1Width, line2Width);
  return widest > 360 ? widest + 60 : 420;
}

// THinweisJa: a line wider than 320 gets 60 pixels of room, otherwise 380.
constexpr int QuestionDialogWidth(int line1Width, int line2Width) {
  const int widest = WiderLine(line1Width, line2Width);
  return widest > 320 ? widest + 60 : 380;
}

// THinweisMulti: a line wider than 400 gets 40 pixels of room, otherwise 420.
constexpr int MultiDialogWidth(int lineWidth) { return lineWidth > 400 ? lineWidth + 40 : 420; }

// Both lines start at one left edge; the pair is centred as a block.
constexpr int LineBlockLeft(int dialogWidth, int line1Width, int line2Width) {
  return (dialogWidth - WiderLine(line1Width, line2Width)) / 2;
}

constexpr int NoticeDialogHeight(bool detailsShown) {
  return detailsShown ? kNoticeDetailsHeight : kNoticeHeight;
}
constexpr int DetailsMemoWidth(int dialogWidth) { return dialogWidth - kDetailsMemoInset; }
