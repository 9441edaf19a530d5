/*
 * Turns the record of an Autoplay run into a folder of results: three CSV tables, a chart as PNG
 * and a Markdown summary. Write makes the folder and then each file in turn, stopping at the first
 * one that fails, so files written before it stay behind. Draw paints the chart into a plain RGBA
 * buffer: Canvas sets the pixels, Panel maps time and value to a position, and Series joins the
 * samples. The bot is only read, so a report can be taken in the middle of a run as well as at its
 * end.
 */
#include "app/runner/AutoplayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

#include "app/runner/Autoplay.h"
#include "app/runner/ReportFont.h"
#include "engine/core/Log.h"

// The front end has its own copy; static keeps the two apart in the one executable.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace isles {

namespace {

struct Rgb {
  unsigned char r, g, b;
};

constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kPanel{246, 244, 238};
constexpr Rgb kGrid{222, 218, 208};
constexpr Rgb kUnlock{200, 200, 200};
constexpr Rgb kMoney{46, 160, 67};
constexpr Rgb kCarried{160, 98, 40};
constexpr Rgb kCapacity{150, 150, 150};
constexpr Rgb kIsland{48, 96, 200};
constexpr Rgb kText{70, 70, 70};

// Paints on a buffer the caller owns and the canvas holds by reference, so the buffer must outlive
// it. Pixels are four bytes each, rows run from the top down with no padding, which is the layout
// Write hands to the PNG writer.
class Canvas {
 public:
  // Resizes the buffer to fit and sets each byte to 255 (opaque white); whatever it held before is
  // lost.
  Canvas(int width, int height, std::vector<unsigned char>& rgba) : w_(width), h_(height), px_(rgba) {
    px_.assign(static_cast<std::size_t>(w_) * h_ * 4, 255);
  }
  void Put(int x, int y, Rgb c) {
    // The one place where single pixels are clipped: Line does no bounds check of its own, and its
    // second row may fall just below the picture.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // Row first, then column: at a width of 960, pixel (10, 2) starts at byte (2 * 960 + 10) * 4 =
    // 7720. The cast makes the product a size_t before it can overflow an int.
    unsigned char* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = 255;
  }
  // The right and bottom edges are exclusive, so Fill(x, y, x + 1, ...) is a line one pixel wide.
  // An empty or reversed rectangle draws nothing.
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) Put(x, y, c);
  }
  // Text in ReportFont, each font pixel drawn as scale × scale; returns the width drawn.
  int Text(int x, int y, const std::string& text, Rgb c, int scale = 2) {
    // On a patch of the panel's colour, so that the series do not run through the letters.
    Fill(x - scale, y - scale, x + TextWidth(text, scale), y + (ReportFont::kHeight + 1) * scale, kPanel);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto rows = ReportFont::Glyph(text[i]);
      // Each character takes the same advance, which lets TextWidth tell the width without
      // drawing.
      const int left = x + static_cast<int>(i) * ReportFont::kAdvance * scale;
      // In a glyph row, bit 0x10 is the leftmost column and each further column tests the next
      // lower bit.
      for (int row = 0; row < ReportFont::kHeight; ++row)
        for (int col = 0; col < ReportFont::kWidth; ++col)
          if (rows[row] & (0x10 >> col))
            Fill(left + col * scale, y + row * scale, left + (col + 1) * scale, y + (row + 1) * scale, c);
    }
    return static_cast<int>(text.size()) * ReportFont::kAdvance * scale;
  }
  static int TextWidth(const std::string& text, int scale = 2) {
    return static_cast<int>(text.size()) * ReportFont::kAdvance * scale;
  }
  // A line two pixels thick.
  void Line(double x0, double y0, double x1, double y1, Rgb c) {
    // One step per pixel of the longer axis, so the line has no gaps: from (0, 0) to (10, 4) it
    // takes 10 steps, with y rising 0.4 each time. At least one step keeps a line of no length
    // from dividing by zero below.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
      const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
      Put(x, y, c);
      Put(x, y + 1, c);
    }
  }

 private:
  int w_, h_;
  std::vector<unsigned char>& px_;
};

// One panel: a series against time, scaled to the panel's height from 0 to `top`.
struct Panel {
  int x0, y0, x1, y1;
  // The value at the panel's upper edge. It must be set before Y is used; while it is 0, Y gives
  // the bottom edge for any value.
  double top;
  // A span of 0 (no samples, or a single one at time 0) puts everything at the left edge instead
  // of dividing by zero.
  double X(double t, double span) const { return x0 + (x1 - x0) * (span > 0.0 ? t / span : 0.0); }
  // Counts up from the bottom edge because pixel rows grow downwards; values outside 0 to `top`
  // are held at the edges.
  double Y(double v) const { return y1 - (y1 - y0) * (top > 0.0 ? std::clamp(v / top, 0.0, 1.0) : 0.0); }
};

// Joins each sample to the one before it, so fewer than two samples draw nothing. With `steps` the
// old value is held until the next sample's time and then jumps, which suits values that change at
// once; otherwise the line slopes between the two.
template <class Value>
void Series(Canvas& canvas, const Panel& panel, const std::vector<AutoplaySample>& samples, double span, Rgb colour,
            Value value, bool steps) {
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const double xa = panel.X(samples[i - 1].time, span), xb = panel.X(samples[i].time, span);
    const double ya = panel.Y(value(samples[i - 1])), yb = panel.Y(value(samples[i]));
    if (steps) {
      canvas.Line(xa, ya, xb, ya, colour);
      canvas.Line(xb, ya, xb, yb, colour);
    } else {
      canvas.Line(xa, ya, xb, yb, colour);
    }
  }
}

std::string Clock(double seconds) {
  // The small addition keeps a sum of frame times that ends just short of a whole second from
  // showing one second less: 179.9999999 gives 3:00, not 2:59. Minutes are not split into hours,
  // so 3725 seconds read 62:05.
  const long whole = static_cast<long>(std::floor(seconds + 1e-6));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// A CSV field's text with its quotes doubled.
std::string Quoted(const std::string& text) {
  // The caller adds the enclosing quotes; only those inside the text are handled here.
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out;
}

// The longest stretches in which the bot had nothing to do but wait, against the aim of none over 3 minutes.
void WriteWaits(std::ostream& md, std::vector<AutoplayWait> waits) {
  constexpr double kAim = 180.0;
  constexpr std::size_t kShown = 3;
  // Sorts its own copy, longest first; stretches of equal length stay in time order.
  std::stable_sort(waits.begin(), waits.end(),
                   [](const AutoplayWait& a, const AutoplayWait& b) { return a.Length() > b.Length(); });
  md << "\n## Waiting\n\n";
  if (waits.empty() || waits.front().Length() <= 0.0) {
    md << "The bot never had to wait (no stretch without a target or at a place that gave nothing).\n";
    return;
  }
  const AutoplayWait& longest = waits.front();
  // Counts all stretches, not just the ones shown in the table; one of exactly 3:00 is not over
  // the aim.
  const std::size_t over = static_cast<std::size_t>(
      std::count_if(waits.begin(), waits.end(), [](const AutoplayWait& w) { return w.Length() > kAim; }));
  md << "Longest stretch with nothing to do but wait: " << Clock(longest.Length()) << " (from "
     << Clock(longest.start) << " to " << Clock(longest.end) << "); " << over
     << " stretches over 3:00. A stretch starts when the bot finds no target, stands at a place that gives "
        "nothing or gives up a walk, and ends when a visit gains money or products again, or something unlocks (all "
        "of them are "
        "in waits.csv).\n\n";
  md << "| from | to | length | waited for | ended by |\n|---|---|---|---|---|\n";
  for (std::size_t i = 0; i < waits.size() && i < kShown; ++i) {
    const AutoplayWait& w = waits[i];
    md << "| " << Clock(w.start) << " | " << Clock(w.end) << " | " << Clock(w.Length()) << " | " << w.waitedFor
       << " | " << w.endedBy << " |\n";
  }
}

}  // namespace

// Later strokes cover earlier ones, so the order matters: background, panels with their grid and
// ticks, the series, and the labels last.
void AutoplayReport::Draw(const Autoplay& bot, int width, int height, std::vector<unsigned char>& rgba) {
  Canvas canvas(width, height, rgba);
  canvas.Fill(0, 0, width, height, kBackground);
  const std::vector<AutoplaySample>& samples = bot.Samples();
  const double span = samples.empty() ? 0.0 : samples.back().time;
  // Starting from 1 keeps the scales above zero, so a series that is 0 throughout runs along the
  // bottom of its panel.
  double maxMoney = 1.0, maxCarried = 1.0, maxIsland = 1.0;
  for (const AutoplaySample& s : samples) {
    maxMoney = std::max(maxMoney, static_cast<double>(s.money));
    // Carried and capacity share a panel and therefore one scale.
    maxCarried = std::max({maxCarried, static_cast<double>(s.carried), static_cast<double>(s.capacity)});
    maxIsland = std::max(maxIsland, static_cast<double>(s.island));
  }
  const int margin = 12, gap = 10, timeLabels = 22;
  // What is left after margins, gaps and the row of time labels is split in three: for a height of
  // 540, (540 - 24 - 20 - 22) / 3 = 158.
  const int panelHeight = (height - 2 * margin - 2 * gap - timeLabels) / 3;
  Panel panels[3];
  for (int i = 0; i < 3; ++i) {
    const int top = margin + i * (panelHeight + gap);
    // `top` can stay 0 for now, since the grid and the unlock ticks need only X.
    panels[i] = {margin, top, width - margin, top + panelHeight, 0.0};
    canvas.Fill(panels[i].x0, panels[i].y0, panels[i].x1, panels[i].y1, kPanel);
    // A grid line every simulated minute.
    for (double t = 60.0; t < span; t += 60.0) {
      const int x = static_cast<int>(std::lround(panels[i].X(t, span)));
      canvas.Fill(x, panels[i].y0, x + 1, panels[i].y1, kGrid);
    }
    for (const AutoplayUnlock& u : bot.Unlocks()) {
      const int x = static_cast<int>(std::lround(panels[i].X(u.time, span)));
      canvas.Fill(x, panels[i].y0, x + 1, panels[i].y0 + panelHeight / 6, kUnlock);
    }
  }
  // Headroom keeps the highest line off the panel's edge: a maximum of 1000 gives a top of 1050.
  // The island counter moves in whole numbers, so it gets half a step instead.
  panels[0].top = maxMoney * 1.05;
  panels[1].top = maxCarried * 1.05;
  panels[2].top = maxIsland + 0.5;
  Series(
      canvas, panels[0], samples, span, kMoney, [](const AutoplaySample& s) { return double(s.money); }, false);
  // Capacity goes first, so that the carried line stays visible where a full stack makes the two
  // meet.
  Series(
      canvas, panels[1], samples, span, kCapacity, [](const AutoplaySample& s) { return double(s.capacity); }, true);
  Series(
      canvas, panels[1], samples, span, kCarried, [](const AutoplaySample& s) { return double(s.carried); }, false);
  Series(
      canvas, panels[2], samples, span, kIsland, [](const AutoplaySample& s) { return double(s.island); }, true);

  // Labels: what each band shows and its top value, and the simulated time along the bottom.
  const std::string tops[3] = {std::to_string(static_cast<long>(std::lround(maxMoney))),
                               std::to_string(static_cast<long>(std::lround(maxCarried))),
                               std::to_string(static_cast<long>(std::lround(maxIsland)))};
  const char* names[3] = {"money", "carried / capacity", "island"};
  const Rgb colours[3] = {kMoney, kCarried, kIsland};
  for (int i = 0; i < 3; ++i) {
    canvas.Text(panels[i].x0 + 6, panels[i].y0 + 18, names[i], colours[i]);
    const std::string top = "max " + tops[i];
    canvas.Text(panels[i].x1 - 6 - Canvas::TextWidth(top), panels[i].y0 + 18, top, kText);
  }
  // A time label every few minutes, as many as fit.
  const double minutes = span / 60.0;
  double every = 1.0;
  // Takes the smallest step that gives at most ten intervals: for 47 minutes, 1 and 2 give 47 and
  // 23.5, while 5 gives 9.4, so there is a label every five minutes.
  for (const double step : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0})
    if (minutes / step <= 10.0) {
      every = step;
      break;
    }
  // The tolerance keeps a label that falls exactly on the end of the run from being lost to
  // rounding. An empty run still gets its 0:00.
  for (double m = 0.0; m <= minutes + 1e-9; m += every) {
    const std::string label = Clock(m * 60.0);
    const int x = static_cast<int>(std::lround(panels[2].X(m * 60.0, span)));
    // Centred under its time, but pushed inwards at both ends so that the first and last labels
    // are not cut off.
    canvas.Text(std::clamp(x - Canvas::TextWidth(label) / 2, 0, width - Canvas::TextWidth(label)), panels[2].y1 + 6,
                label, kText);
  }
}

bool AutoplayReport::Write(const Autoplay& bot, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code this reports failure without throwing; a folder that already exists is no
  // error.
  fs::create_directories(folder, ec);
  if (ec) {
    engine::Log::Error("autoplay", "cannot make the report folder " + folder + ": " + ec.message());
    return false;
  }
  const fs::path root(folder);
  {
    std::ofstream csv(root / "unlocks.csv");
    csv << "seconds,clock,unlock,island,money\n";
    for (const AutoplayUnlock& u : bot.Unlocks())
      csv << u.time << ',' << Clock(u.time) << ",\"" << u.what << "\"," << u.island << ',' << u.money << '\n';
    // A stream that could not be opened ignores the writes above, so testing it here also catches
    // a failed open.
    if (!csv) {
      engine::Log::Error("autoplay", "cannot write " + (root / "unlocks.csv").string());
      return false;
    }
  }
  {
    std::ofstream csv(root / "economy.csv");
    csv << "seconds,money,carried,capacity,island\n";
    for (const AutoplaySample& sample : bot.Samples())
      csv << sample.time << ',' << sample.money << ',' << sample.carried << ',' << sample.capacity << ','
          << sample.island << '\n';
    if (!csv) {
      engine::Log::Error("autoplay", "cannot write " + (root / "economy.csv").string());
      return false;
    }
  }
  // Taken once, so that waits.csv and the summary describe the same stretches, including one still
  // open.
  const std::vector<AutoplayWait> waits = bot.Waits();
  {
    std::ofstream csv(root / "waits.csv");
    csv << "start_seconds,start,end,seconds,waited_for,ended_by\n";
    for (const AutoplayWait& w : waits)
      csv << w.start << ',' << Clock(w.start) << ',' << Clock(w.end) << ',' << w.Length() << ",\""
          << Quoted(w.waitedFor) << "\",\"" << Quoted(w.endedBy) << "\"\n";
    if (!csv) {
      engine::Log::Error("autoplay", "cannot write " + (root / "waits.csv").string());
      return false;
    }
  }
  constexpr int kWidth = 960, kHeight = 540;
  std::vector<unsigned char> rgba;
  Draw(bot, kWidth, kHeight, rgba);
  const std::string png = (root / "economy.png").string();
  // The last argument is the length of a row in bytes, four for each pixel; a result of 0 means
  // failure.
  if (stbi_write_png(png.c_str(), kWidth, kHeight, 4, rgba.data(), kWidth * 4) == 0) {
    engine::Log::Error("autoplay", "cannot write " + png);
    return false;
  }
  const std::vector<AutoplaySample>& samples = bot.Samples();
  std::ofstream md(root / "report.md");
  md << "# Autoplay economy report\n\n";
  md << "Simulated " << Clock(bot.Seconds()) << " (" << samples.size() << " samples, one a second).";
  if (!samples.empty())
    md << " End: money " << samples.back().money << ", island " << samples.back().island << ", carrying "
       << samples.back().carried << "/" << samples.back().capacity << ".";
  md << "\n\n| time | unlock | island | money after |\n|---|---|---|---|\n";
  for (const AutoplayUnlock& u : bot.Unlocks())
    md << "| " << Clock(u.time) << " | " << u.what << " | " << u.island << " | " << u.money << " |\n";
  if (bot.Unlocks().empty()) md << "| - | nothing unlocked | | |\n";
  md << "\n## Upgrades\n\n| time | level bought | price |\n|---|---|---|\n";
  for (const AutoplayUpgrade& u : bot.Upgrades())
    md << "| " << Clock(u.time) << " | " << u.what << " | " << u.price << " |\n";
  if (bot.Upgrades().empty()) md << "| - | nothing bought | |\n";
  WriteWaits(md, waits);
  if (!bot.Unlocks().empty()) {
    // Waiting is one way to lose time; a long grind between two unlocks is the other.
    double gap = -1.0, from = 0.0;
    std::string what;
    double previous = 0.0;
    for (const AutoplayUnlock& u : bot.Unlocks()) {
      // The time before the first unlock counts too, as `previous` starts at 0, but the time after
      // the last does not. Unlocks at 60, 200 and 260 seconds leave gaps of 60, 140 and 60, so the
      // report names 2:20, from 1:00 to 3:20. Of equal gaps the earliest is kept.
      if (u.time - previous > gap) {
        gap = u.time - previous;
        from = previous;
        what = u.what;
      }
      previous = u.time;
    }
    md << "\nLongest time between two unlocks: " << Clock(gap) << " (" << Clock(from) << " to " << Clock(from + gap)
       << ", before " << what << ").\n";
  }
  md << "\n![economy](economy.png)\n\n"
        "The picture has three bands over the run's time (a light vertical line each simulated minute, a "
        "short "
        "grey tick at the top of each band at every unlock, the time in minutes along the bottom): money "
        "(green), carried products (brown) against the carry capacity (grey steps), and the island counter "
        "(blue steps); each band is scaled to the largest value it shows, written at its top right.\n";
  if (!md) {
    engine::Log::Error("autoplay", "cannot write " + (root / "report.md").string());
    return false;
  }
  return true;
}

}  // namespace isles
