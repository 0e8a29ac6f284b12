// Checks screenshots of the 3D world the way a person would look at them: the sky at the top in
// its colours and darkening the right way, fog pulling far ground to its colour while near ground
// stays, the goggles turning the picture green and still following the light, an empty camera
// drawing nothing while the rifle camera draws over the view, the herd moving between frames, and
// a part of the picture changing or staying as it was.
//
//   hunter_worldcheck sky SHOT ZENITH HORIZON [BAND]          (colours as r,g,b from 0 to 1; BAND: the
//                                                              top band to look at, where a HUD covers the rest)
//   hunter_worldcheck fog FOGGED CLEAR FOGCOLOUR FAR NEAR     (rectangles as x,y,w,h in pixels)
//   hunter_worldcheck green GOGGLES PLAIN [GAIN]             (GAIN: at least that many times brighter)
//   hunter_worldcheck overlay WITH_VIEW WITHOUT_VIEW
//   hunter_worldcheck moves EARLIER LATER RECT
//   hunter_worldcheck still EARLIER LATER RECT               (under 1 in 200 pixels changed)
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgb {
  float r = 0, g = 0, b = 0;  // 0..1
  float luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
float Dot(Rgb a, Rgb b) { return a.r * b.r + a.g * b.g + a.b * b.b; }
float Length(Rgb a) { return std::sqrt(Dot(a, a)); }

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Rgb at(int x, int y) const {
    const unsigned char* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
};

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

std::optional<Image> Load(const std::string& path) {
  Image img;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 3);
  if (!data) {
    std::printf("FAIL cannot read '%s'\n", path.c_str());
    return std::nullopt;
  }
  img.rgb.assign(data, data + std::size_t(img.width) * std::size_t(img.height) * 3);
  stbi_image_free(data);
  return img;
}

std::vector<float> Numbers(const std::string& text) {
  std::vector<float> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) out.push_back(std::stof(part));
  return out;
}

Rgb Colour(const std::string& text) {
  std::vector<float> v = Numbers(text);
  v.resize(3, 0);
  return {v[0], v[1], v[2]};
}

Box Rect(const std::string& text) {
  std::vector<float> v = Numbers(text);
  v.resize(4, 0);
  return {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

Rgb Mean(const Image& img, Box b) {
  Rgb sum;
  int n = 0;
  for (int y = std::max(b.y, 0); y < std::min(b.y + b.h, img.height); ++y)
    for (int x = std::max(b.x, 0); x < std::min(b.x + b.w, img.width); ++x, ++n) sum = sum + img.at(x, y);
  return n ? sum * (1.0f / float(n)) : sum;
}

void Print(const char* what, Rgb c) { std::printf("  %s (%.3f, %.3f, %.3f)\n", what, c.r, c.g, c.b); }

bool SameSize(const Image& a, const Image& b) {
  if (a.width == b.width && a.height == b.height) return true;
  std::printf("FAIL the screenshots differ in size\n");
  return false;
}

// How far a colour lies from the gradient between two colours, and where along it (0 at `from`).
std::pair<float, float> OnGradient(Rgb c, Rgb from, Rgb to) {
  const Rgb d = to - from;
  const float t = std::clamp(Dot(c - from, d) / std::max(Dot(d, d), 1e-6f), 0.0f, 1.0f);
  return {Length(c - (from + d * t)), t};
}

// The sky fills the top of the picture: every pixel of the top band lies on the gradient between
// the horizon and zenith colours, and the band is nearer the zenith than the sky lower down.
int CheckSky(const Image& img, Rgb zenith, Rgb horizon, std::optional<Box> band = std::nullopt) {
  const Box top = band.value_or(Box{0, 0, img.width, img.height / 25});
  const Box lower{top.x, top.y + img.height / 8, top.w, top.h};
  int off = 0, samples = 0;
  for (int y = top.y; y < top.y + top.h; y += 2)
    for (int x = top.x; x < top.x + top.w; x += 4, ++samples) off += OnGradient(img.at(x, y), horizon, zenith).first > 0.06f;
  const Rgb high = Mean(img, top), low = Mean(img, lower);
  const float tHigh = OnGradient(high, horizon, zenith).second, tLow = OnGradient(low, horizon, zenith).second;
  Print("top band", high);
  Print("lower", low);
  std::printf("  %d of %d top pixels off the sky's gradient; zenith share %.2f at the top, %.2f lower\n", off, samples,
              tHigh, tLow);
  const bool ok = off * 50 <= samples && tHigh > tLow + 0.03f && high.b > high.r + 0.2f;
  std::printf("%s sky at the top of the picture\n", ok ? "ok  " : "FAIL");
  return ok ? 0 : 1;
}

// Fog is distance: far ground goes most of the way to the fog colour, near ground barely changes.
int CheckFog(const Image& fogged, const Image& clear, Rgb fog, Box far, Box near) {
  if (!SameSize(fogged, clear)) return 1;
  const Rgb farFog = Mean(fogged, far), farClear = Mean(clear, far);
  const Rgb nearFog = Mean(fogged, near), nearClear = Mean(clear, near);
  Print("far, fogged", farFog);
  Print("far, clear", farClear);
  Print("near, fogged", nearFog);
  Print("near, clear", nearClear);
  const float before = Length(farClear - fog), after = Length(farFog - fog), nearShift = Length(nearFog - nearClear);
  std::printf("  far ground %.3f from the fog colour without fog, %.3f with it; near ground moved %.3f\n", before, after,
              nearShift);
  const bool ok = before > 0.15f && after < before * 0.4f && nearShift < 0.05f;
  std::printf("%s fog changes the far colour\n", ok ? "ok  " : "FAIL");
  return ok ? 0 : 1;
}

// Green and still a picture: green dominates nearly every pixel, and brightness follows the
// brightness of the plain picture (luminance-weighted, not a flat green wash).
int CheckGreen(const Image& goggles, const Image& plain, float gain) {
  if (!SameSize(goggles, plain)) return 1;
  Rgb sum, plainSum;
  int dominant = 0, n = 0;
  for (int y = 0; y < goggles.height; y += 3)
    for (int x = 0; x < goggles.width; x += 3, ++n) {
      const Rgb c = goggles.at(x, y);
      sum = sum + c;
      plainSum = plainSum + plain.at(x, y);
      dominant += c.g >= c.r && c.g >= c.b;
    }
  // Brightness in 8 x 8 blocks of the middle of the picture (clear of the vignette), as an eye
  // sees through the grain.
  std::vector<float> a, b;
  for (int by = 0; by + 8 <= goggles.height; by += 8)
    for (int bx = 0; bx + 8 <= goggles.width; bx += 8) {
      const float dx = float(bx + 4) / float(goggles.width) - 0.5f, dy = float(by + 4) / float(goggles.height) - 0.5f;
      if (dx * dx + dy * dy >= 0.09f) continue;
      a.push_back(Mean(goggles, {bx, by, 8, 8}).g);
      b.push_back(Mean(plain, {bx, by, 8, 8}).luminance());
    }
  const Rgb mean = sum * (1.0f / float(n)), plainMean = plainSum * (1.0f / float(n));
  double ma = 0, mb = 0, sab = 0, saa = 0, sbb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
  ma /= double(a.size()), mb /= double(b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    sab += (a[i] - ma) * (b[i] - mb), saa += (a[i] - ma) * (a[i] - ma), sbb += (b[i] - mb) * (b[i] - mb);
  const double correlation = sab / std::sqrt(std::max(saa * sbb, 1e-12));
  Print("mean", mean);
  Print("plain mean", plainMean);
  std::printf("  green leads on %d of %d pixels; brightness follows the plain picture with correlation %.2f\n",
              dominant, n, correlation);
  const bool ok = mean.g > 2.5f * mean.r && mean.g > 2.5f * mean.b && dominant * 100 >= n * 97 && correlation > 0.6;
  std::printf("%s night vision turns the picture green\n", ok ? "ok  " : "FAIL");
  if (gain <= 0) return ok ? 0 : 1;
  const bool lifted = mean.g >= gain * plainMean.luminance();
  std::printf("%s the goggles lift the light %.1f times (at least %.1f asked)\n", lifted ? "ok  " : "FAIL",
              mean.g / std::max(plainMean.luminance(), 1e-4f), gain);
  return ok && lifted ? 0 : 1;
}

// Without the view camera only the rifle is drawn, on black; with it the world fills the rest and
// the rifle stands over it, the same pixels in both.
int CheckOverlay(const Image& with, const Image& without) {
  if (!SameSize(with, without)) return 1;
  int rifle = 0, rifleSame = 0, black = 0, worldDrawn = 0, n = 0;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x, ++n) {
      const Rgb alone = without.at(x, y), over = with.at(x, y);
      if (alone.r + alone.g + alone.b <= 3.0f / 255.0f) {
        ++black;
        worldDrawn += over.r + over.g + over.b > 0.05f;
      } else {
        ++rifle;
        rifleSame += std::fabs(alone.r - over.r) + std::fabs(alone.g - over.g) + std::fabs(alone.b - over.b) < 0.06f;
      }
    }
  std::printf("  rifle on %d of %d pixels (%d the same over the view); the view drew %d of the other %d\n", rifle, n,
              rifleSame, worldDrawn, black);
  const bool rifleOk = rifle * 100 >= n && rifle * 100 <= n * 40;
  // The rifle sways with real frame time between the two pictures (slower under the sanitizers), so
  // its edges may move; a rifle drawn under the view would lose nearly all of its pixels instead.
  const bool over = rifleSame * 4 >= rifle * 3;
  const bool empty = worldDrawn * 100 >= black * 99;
  std::printf("%s a disabled camera draws nothing\n", rifleOk && empty ? "ok  " : "FAIL");
  std::printf("%s the rifle camera draws over the view\n", rifleOk && over ? "ok  " : "FAIL");
  return rifleOk && empty && over ? 0 : 1;
}

// The animals play their clips: the herd's part of the picture changes from frame to frame.
// How many pixels of the rectangle differ between two pictures, out of how many.
std::pair<int, int> ChangedPixels(const Image& earlier, const Image& later, Box where) {
  int changed = 0, n = 0;
  for (int y = where.y; y < where.y + where.h; ++y)
    for (int x = where.x; x < where.x + where.w; ++x, ++n) {
      const Rgb d = earlier.at(x, y) - later.at(x, y);
      changed += std::fabs(d.r) + std::fabs(d.g) + std::fabs(d.b) > 0.1f;
    }
  std::printf("  %d of %d pixels changed\n", changed, n);
  return {changed, n};
}

int CheckMoves(const Image& earlier, const Image& later, Box where) {
  if (!SameSize(earlier, later)) return 1;
  const auto [changed, n] = ChangedPixels(earlier, later, where);
  const bool ok = changed * 200 >= n;
  std::printf("%s the picture moves\n", ok ? "ok  " : "FAIL");
  return ok ? 0 : 1;
}

int CheckStill(const Image& earlier, const Image& later, Box where) {
  if (!SameSize(earlier, later)) return 1;
  const auto [changed, n] = ChangedPixels(earlier, later, where);
  const bool ok = changed * 200 < n;
  std::printf("%s the picture is as it was\n", ok ? "ok  " : "FAIL");
  return ok ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: hunter_worldcheck sky SHOT ZENITH HORIZON [BAND]\n"
               "       hunter_worldcheck fog FOGGED CLEAR FOGCOLOUR FAR NEAR\n"
               "       hunter_worldcheck green GOGGLES PLAIN [GAIN]\n"
               "       hunter_worldcheck overlay WITH_VIEW WITHOUT_VIEW\n"
               "       hunter_worldcheck moves EARLIER LATER RECT\n"
               "       hunter_worldcheck still EARLIER LATER RECT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string mode = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  try {
    if (mode == "sky" && (args.size() == 3 || args.size() == 4)) {
      auto shot = Load(args[0]);
      const std::optional<Box> band = args.size() == 4 ? std::optional<Box>(Rect(args[3])) : std::nullopt;
      return shot ? CheckSky(*shot, Colour(args[1]), Colour(args[2]), band) : 1;
    }
    if (mode == "fog" && args.size() == 5) {
      auto fogged = Load(args[0]), clear = Load(args[1]);
      return fogged && clear ? CheckFog(*fogged, *clear, Colour(args[2]), Rect(args[3]), Rect(args[4])) : 1;
    }
    if (mode == "green" && (args.size() == 2 || args.size() == 3)) {
      auto goggles = Load(args[0]), plain = Load(args[1]);
      const float gain = args.size() == 3 ? std::stof(args[2]) : 0.0f;
      return goggles && plain ? CheckGreen(*goggles, *plain, gain) : 1;
    }
    if (mode == "overlay" && args.size() == 2) {
      auto with = Load(args[0]), without = Load(args[1]);
      return with && without ? CheckOverlay(*with, *without) : 1;
    }
    if (mode == "moves" && args.size() == 3) {
      auto earlier = Load(args[0]), later = Load(args[1]);
      return earlier && later ? CheckMoves(*earlier, *later, Rect(args[2])) : 1;
    }
    if (mode == "still" && args.size() == 3) {
      auto earlier = Load(args[0]), later = Load(args[1]);
      return earlier && later ? CheckStill(*earlier, *later, Rect(args[2])) : 1;
    }
  } catch (const std::exception& e) {
    std::printf("FAIL bad argument: %s\n", e.what());
    return 2;
  }
  return Usage();
}
