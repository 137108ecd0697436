/*
 * Checks that the font dialog gives back the font it was handed and that font settings survive the
 * way to an OverlayFont and back. The dialog tests load a font with SetOverlayFont, then read it
 * from the applied signal or from ChosenFont. The settings test uses the two conversion functions
 * without a dialog.
 */
#include "overlay/subtitle_font_dialog.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPushButton>

namespace klatkarz {
namespace {

TEST(SubtitleFontDialog, ApplyHandsOverTheFontOfTheMoment) {
  SubtitleFontDialog dialog;
  ASSERT_NE(dialog.ApplyButton, nullptr);
  ASSERT_NE(dialog.ColorButton, nullptr);
  OverlayFont start;
  start.font = QFont("Arial");
  start.font.setPointSize(22);
  start.color = QColor(Qt::yellow);
  dialog.SetOverlayFont(start);
  std::vector<OverlayFont> applied;
  // The lambda runs inside click(), as sender and connection share one thread, so the list can be
  // checked without an event loop.
  QObject::connect(&dialog, &SubtitleFontDialog::applied,
                   [&](const OverlayFont& f) { applied.push_back(f); });
  dialog.ApplyButton->click();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].font.pointSize(), 22);
  EXPECT_EQ(applied[0].color, QColor(Qt::yellow));
}

TEST(SubtitleFontDialog, SizesStayWithinSixToOneHundredPoints) {
  SubtitleFontDialog dialog;
  // Sizes out of range are clamped, not refused: 3 becomes 6 and 250 becomes 100.
  for (const auto& [given, kept] : {std::pair{3, 6}, std::pair{6, 6}, std::pair{50, 50},
                                    std::pair{100, 100}, std::pair{250, 100}}) {
    OverlayFont f;
    f.font = QFont("Arial");
    f.font.setPointSize(given);
    dialog.SetOverlayFont(f);
    EXPECT_EQ(dialog.ChosenFont().font.pointSize(), kept) << given;
  }
}

// OK without touching anything must give back the font the overlay uses, also when its family
// is drawn by a substitute.
TEST(SubtitleFontDialog, OkKeepsASubstitutedFamilyAndTheBold) {
  SubtitleFontDialog dialog;
  OverlayFont start;
  start.font = QFont("Arial");
  start.font.setPointSize(22);
  start.font.setBold(true);
  dialog.SetOverlayFont(start);
  const QFont chosen = dialog.ChosenFont().font;
  // Comparing with "Arial" would make the result depend on the fonts installed.
  EXPECT_EQ(chosen.family(), QFontInfo(start.font).family());
  EXPECT_TRUE(chosen.bold());
  EXPECT_EQ(chosen.pointSize(), 22);
}

TEST(OverlayFontSettings, RoundTripWithTheColourInFileOrder) {
  FontSettings s;
  s.Name = "DejaVu Sans";
  s.Size = 31;
  s.Color = 0x00336699;  // blue 0x33, green 0x66, red 0x99
  s.Bold = false;
  s.Italic = true;
  s.Underline = true;
  s.StrikeOut = true;
  const OverlayFont f = OverlayFontFromSettings(s);
  // QColor takes red first, so the low byte 0x99 comes first here; three different bytes make any
  // swap show.
  EXPECT_EQ(f.color, QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(f.font.pointSize(), 31);
  EXPECT_TRUE(f.font.italic());
  const FontSettings back = OverlayFontToSettings(f);
  EXPECT_EQ(back.Name, s.Name);
  EXPECT_EQ(back.Size, s.Size);
  EXPECT_EQ(back.Color, s.Color);
  EXPECT_EQ(back.Bold, s.Bold);
  EXPECT_EQ(back.Italic, s.Italic);
  EXPECT_EQ(back.Underline, s.Underline);
  EXPECT_EQ(back.StrikeOut, s.StrikeOut);
}

}  // namespace
}  // namespace klatkarz
