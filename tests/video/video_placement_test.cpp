#include "video/video_placement.h"

#include <gtest/gtest.h>

namespace klatkarz {
namespace {

struct PlacementCase {
  int panel_width, panel_height, video_width, video_height;
  VideoRect rect;
};

TEST(FitVideoRectTest, KeepsTheShapeAndCentres) {
  const PlacementCase cases[] = {
      {400, 200, 320, 240, {66, 0, 266, 200}},    // wider panel: full height, centred across
      {400, 400, 320, 240, {0, 50, 400, 300}},    // taller panel: full width, centred down
      {320, 240, 320, 240, {0, 0, 320, 240}},     // same shape
      {640, 0, 320, 240, {319, 0, 1, 1}},         // a panel without height counts as 1
      {1280, 720, 720, 576, {190, 0, 900, 720}},  // PAL pixels in a 16:9 panel
      {0, 300, 320, 240, {0, 150, 0, 0}},
  };
  for (const PlacementCase& c : cases) {
    const VideoRect rect =
        FitVideoRect(c.panel_width, c.panel_height, c.video_width, c.video_height);
    EXPECT_EQ(rect, c.rect) << c.panel_width << "x" << c.panel_height << ": " << rect.left << ","
                            << rect.top << "," << rect.width << "," << rect.height;
  }
}

}  // namespace
}  // namespace klatkarz
