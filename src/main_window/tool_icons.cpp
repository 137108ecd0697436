/*
 * Produces icons by name, from the style's standard pictures or from vector drawings. ToolIcon()
 * looks the name up in a small table first and passes the rest to Drawing_(), whose branches hand
 * a lambda to Drawn() to be painted at several sizes. The shape helpers change the painter's pen,
 * some the brush too, and leave them changed, so a drawing sets its own again before further
 * strokes. TransportIcon() takes the result of ToolIcon() and recolours its shape for three button
 * modes.
 */
#include "main_window/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>

namespace klatkarz {
namespace {

using Drawing = std::function<void(QPainter&)>;

// Drawings are made on a 16 x 16 grid and rendered at the sizes a tool bar asks for.
QIcon Drawn(const Drawing& draw) {
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling the painter lets the lambdas stay on the 16-unit grid: at size 24 the factor is 1.5,
    // so the point (8, 8) lands on (12, 12).
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 200);
const QColor kRed(200, 40, 40);
const QColor kGreen(30, 140, 60);

// Widths are in grid units and grow with the painter's scale: the default 1.2 is 2.4 pixels wide
// in the 32-pixel picture.
QPen Pen(const QColor& c, double width = 1.2) {
  return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Clock(QPainter& p, QPointF centre, double r) {
  p.setPen(Pen(kInk));
  p.setBrush(Qt::white);
  p.drawEllipse(centre, r, r);
  // The hands point up and right, 0.7 and 0.55 of the radius long.
  p.drawLine(centre, centre + QPointF(0, -r * 0.7));
  p.drawLine(centre, centre + QPointF(r * 0.55, 0));
}

// A strip of film: one frame with its perforations.
void FilmFrame(QPainter& p, QRectF r) {
  p.setPen(Pen(kInk));
  p.setBrush(QColor(70, 70, 70));
  p.drawRect(r);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawRect(r.adjusted(r.width() * 0.25, 1.5, -r.width() * 0.25, -1.5));
  // Punches a hole at both edges every 2.5 units: a frame from 1.5 to 13.5 gets rows at 2.5, 5,
  // 7.5, 10 and 12.5.
  for (double y = r.top() + 1; y < r.bottom() - 0.5; y += 2.5) {
    p.drawRect(QRectF(r.left() + 0.6, y, 1.0, 1.2));
    p.drawRect(QRectF(r.right() - 1.6, y, 1.0, 1.2));
  }
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& c) {
  p.setPen(Pen(c, 1.5));
  p.drawLine(from, to);
  // d is the unit direction and n its perpendicular, so the two points must differ or the division
  // is by zero. Going up from (12.5, 14) to (12.5, 6), d is (0, -1), n is (1, 0), and the head's
  // strokes end at (14.5, 8.5) and (10.5, 8.5).
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  p.drawLine(to, to - d * 2.5 + n * 2.0);
  p.drawLine(to, to - d * 2.5 - n * 2.0);
}

void Lines(QPainter& p, double left, double right, std::initializer_list<double> ys) {
  p.setPen(Pen(kInk, 1.3));
  for (double y : ys)
    p.drawLine(QPointF(left, y), QPointF(right, y));
}

QIcon Drawing_(std::string_view name) {
  if (name == "open-video") {
    return Drawn([](QPainter& p) {
      FilmFrame(p, QRectF(1.5, 1.5, 9, 12));
      Arrow(p, QPointF(12.5, 14), QPointF(12.5, 6), kGreen);
    });
  }
  if (name == "find") {
    return Drawn([](QPainter& p) {
      p.setPen(Pen(kInk, 1.6));
      p.setBrush(QColor(210, 230, 255));
      p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
      p.setPen(Pen(kInk, 2.4));
      p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    });
  }
  if (name == "time-to-frames") {
    return Drawn([](QPainter& p) {
      Clock(p, QPointF(4.5, 4.5), 3.8);
      Arrow(p, QPointF(5, 9.5), QPointF(9, 13), kBlue);
      FilmFrame(p, QRectF(9.5, 1.5, 5.5, 8));
    });
  }
  if (name == "frames-to-time") {
    return Drawn([](QPainter& p) {
      FilmFrame(p, QRectF(1, 1.5, 5.5, 8));
      Arrow(p, QPointF(5, 10), QPointF(8.5, 13.5), kBlue);
      Clock(p, QPointF(11.5, 5.5), 3.8);
    });
  }
  if (name == "shift-frames") {
    return Drawn([](QPainter& p) {
      Lines(p, 1.5, 9, {3, 6.5, 10, 13.5});
      Arrow(p, QPointF(10, 5), QPointF(15, 5), kGreen);
      Arrow(p, QPointF(15, 11), QPointF(10, 11), kRed);
    });
  }
  if (name == "display-length") {
    return Drawn([](QPainter& p) {
      p.setPen(Pen(kInk, 1.3));
      p.drawLine(QPointF(2, 3), QPointF(2, 13));
      p.drawLine(QPointF(14, 3), QPointF(14, 13));
      // The shafts overlap between 7 and 9, which makes one line with a head at each end.
      Arrow(p, QPointF(7, 8), QPointF(13, 8), kBlue);
      Arrow(p, QPointF(9, 8), QPointF(3, 8), kBlue);
    });
  }
  if (name == "cut-empty-lines") {
    return Drawn([](QPainter& p) {
      Lines(p, 1.5, 14.5, {2.5, 13.5});
      p.setPen(QPen(kInk, 1.0, Qt::DotLine));
      p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
      p.setPen(Pen(kRed, 1.8));
      p.drawLine(QPointF(5, 5), QPointF(11, 11));
      p.drawLine(QPointF(11, 5), QPointF(5, 11));
    });
  }
  if (name == "sort") {
    return Drawn([](QPainter& p) {
      p.setPen(Pen(kInk, 1.4));
      p.drawLine(QPointF(1.5, 3), QPointF(4.5, 3));
      p.drawLine(QPointF(1.5, 7), QPointF(7, 7));
      p.drawLine(QPointF(1.5, 11), QPointF(9.5, 11));
      p.drawLine(QPointF(1.5, 15), QPointF(12, 15));
      Arrow(p, QPointF(14, 2), QPointF(14, 13.5), kBlue);
    });
  }
  if (name == "show-subtitles") {
    return Drawn([](QPainter& p) {
      p.setPen(Pen(kInk));
      p.setBrush(QColor(30, 30, 30));
      p.drawRoundedRect(QRectF(1, 2, 14, 11), 1.5, 1.5);
      p.setPen(Pen(Qt::white, 1.3));
      p.drawLine(QPointF(3.5, 9), QPointF(12.5, 9));
      p.drawLine(QPointF(5, 11), QPointF(11, 11));
    });
  }
  if (name == "step" || name == "back") {
    const bool forward = name == "step";
    return Drawn([forward](QPainter& p) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(220, 220, 220));
      QPainterPath path;
      // The two shapes mirror each other about x = 8. Filling closes the open polygon, and with no
      // pen there is no outline.
      if (forward) {
        path.addPolygon(QPolygonF({QPointF(4, 3), QPointF(11, 8), QPointF(4, 13)}));
        p.drawPath(path);
        p.drawRect(QRectF(11, 3, 2, 10));
      } else {
        path.addPolygon(QPolygonF({QPointF(12, 3), QPointF(5, 8), QPointF(12, 13)}));
        p.drawPath(path);
        p.drawRect(QRectF(3, 3, 2, 10));
      }
    });
  }
  // An unknown name gives a null icon.
  return {};
}

}  // namespace

QIcon ToolIcon(std::string_view name, QStyle* style) {
  struct Standard {
    std::string_view name;
    QStyle::StandardPixmap pixmap;
  };
  static constexpr Standard kStandard[] = {
      {"new", QStyle::SP_FileIcon},          {"open", QStyle::SP_DialogOpenButton},
      {"save", QStyle::SP_DialogSaveButton}, {"play", QStyle::SP_MediaPlay},
      {"pause", QStyle::SP_MediaPause},      {"stop", QStyle::SP_MediaStop},
  };
  for (const Standard& s : kStandard) {
    // Without a style the table's names go on to Drawing_(), which knows none of them, and the
    // result is a null icon.
    if (s.name == name && style)
      return style->standardIcon(s.pixmap);
  }
  return Drawing_(name);
}

QIcon TransportIcon(std::string_view name, QStyle* style) {
  const QIcon drawing = ToolIcon(name, style);
  QIcon icon;
  const std::pair<QIcon::Mode, QColor> kModes[] = {{QIcon::Normal, QColor(230, 230, 230)},
                                                   {QIcon::Active, Qt::white},
                                                   {QIcon::Disabled, QColor(80, 80, 80)}};
  for (int size : {16, 24, 32}) {
    const QPixmap shape = drawing.pixmap(size, size);
    for (const auto& [mode, colour] : kModes) {
      // The drawing's shape in one colour.
      QPixmap pixmap(shape.size());
      // The ratio must match the shape's, or a shape with ratio 2 would be drawn at half its size.
      pixmap.setDevicePixelRatio(shape.devicePixelRatio());
      pixmap.fill(Qt::transparent);
      QPainter p(&pixmap);
      p.drawPixmap(0, 0, shape);
      // SourceIn keeps the coverage already painted and replaces its colour: an edge pixel at half
      // opacity stays half opaque, and the drawing's own colours are lost.
      p.setCompositionMode(QPainter::CompositionMode_SourceIn);
      p.fillRect(pixmap.rect(), colour);
      p.end();
      icon.addPixmap(pixmap, mode);
    }
  }
  return icon;
}

}  // namespace klatkarz
