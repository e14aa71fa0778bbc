#include "display/view_mapping.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <string>

namespace wkalv {
namespace {

// 254 dpi: one device pixel is exactly 10 logical units, which keeps the
// expected values readable.
ViewGeometry Geometry(int width, int height, int h_pos = 50, int v_pos = 50) {
  ViewGeometry g;
  g.client_width = width;
  g.client_height = height;
  g.dpi_x = g.dpi_y = 254;
  g.horizontal.position = h_pos;
  g.vertical.position = v_pos;
  return g;
}

TEST(ViewMappingTest, ScrollPositionsMoveTheOriginTenPixelsEach) {
  struct Case {
    int h_pos, v_pos;
    int origin_x, origin_y;  // client 400 x 300, centre (200, 150)
  };
  const Case cases[] = {
      {50, 50, 200, 150},                      // the centre
      {60, 50, 100, 150},                      // picture moves left as the position grows
      {40, 50, 300, 150},  {50, 60, 200, 50},  // and up as the vertical position grows
      {0, 100, 700, -350},
  };
  for (const Case& c : cases) {
    const ViewGeometry g = Geometry(400, 300, c.h_pos, c.v_pos);
    const std::string at = std::to_string(c.h_pos) + "/" + std::to_string(c.v_pos);
    EXPECT_EQ(ViewOriginX(g), c.origin_x) << at;
    EXPECT_EQ(ViewOriginY(g), c.origin_y) << at;
    const QPointF origin = SetViewMapping(g).map(QPointF(0, 0));
    EXPECT_EQ(origin, QPointF(c.origin_x, c.origin_y)) << at;
  }
}

TEST(ViewMappingTest, HalfTheClientSizeTruncatesAndTheRangeSetsTheMiddle) {
  ViewGeometry g = Geometry(401, 301);
  EXPECT_EQ(ViewOriginX(g), 200);
  EXPECT_EQ(ViewOriginY(g), 150);
  // A range of 0..20 puts the middle at 10: position 10 is the centre.
  g.horizontal = {10, 0, 20};
  EXPECT_EQ(ViewOriginX(g), 200);
}

TEST(ViewMappingTest, OneLogicalUnitIsOneHundredthOfAMillimetreWithYUp) {
  const ViewGeometry g = Geometry(400, 300);
  const QTransform t = SetViewMapping(g);
  EXPECT_EQ(t.map(QPointF(1000, 500)), QPointF(300, 100));
  EXPECT_EQ(t.map(QPointF(-1000, -500)), QPointF(100, 200));

  ViewGeometry screen = Geometry(400, 300);
  screen.dpi_x = screen.dpi_y = 96;
  // 25.4 mm is one inch: 96 device pixels.
  EXPECT_NEAR(SetViewMapping(screen).map(QPointF(2540, 0)).x() - 200, 96, 1e-9);
}

TEST(ViewMappingTest, DeviceToLogicalInvertsTheMapping) {
  const ViewGeometry g = Geometry(400, 300, 60, 45);
  struct Case {
    double dx, dy;
    LogicalPoint logical;
  };
  const Case cases[] = {
      {100, 200, {0, 0}},         // the scrolled origin
      {0, 0, {-1000, 2000}},      // top-left corner
      {400, 300, {3000, -1000}},  // bottom-right corner
      {100.04, 199.96, {0, 0}},   // rounds to the nearest unit
      {100.06, 200, {1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceToLogical(g, c.dx, c.dy), c.logical) << c.dx << "," << c.dy;
  }
}

TEST(ViewMappingTest, PointsBeyondThe16BitRangeStayAtItsEdge) {
  // A wide screen at 96 dpi reaches past 32767 units from the centre; the far
  // corner must stay on its own side rather than wrap round to the other.
  ViewGeometry g = Geometry(4000, 300);
  g.dpi_x = g.dpi_y = 96;
  EXPECT_EQ(DeviceToLogical(g, 0, 150).x, -32768);
  EXPECT_EQ(DeviceToLogical(g, 4000, 150).x, 32767);
}

}  // namespace
}  // namespace wkalv
