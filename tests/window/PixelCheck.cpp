// Checks a screenshot of the real renderer against the draw list of the same frame, the way a
// person would look at it: each named element is found where the list says, in its own colours,
// the backdrop is a picture and not a flat fill, and the busy spinner shows when asked.
//
//   hunter_pixelcheck menu SHOT.png TEXTS.jsonl     (TEXTS: the `texts` lines of that frame)
//   hunter_pixelcheck screen SKIN SHOT.png TEXTS.jsonl   (SKIN: animalselection, levelselection,
//                                                    career, gunshop, quicklevels)
//   hunter_pixelcheck spinner large|small SHOT.png
//   hunter_pixelcheck nospinner SHOT.png
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/MenuSkin.h"
#include "content/ScreenSkins.h"
#include "device/BusySpinner.h"
#include "platform/core/Log.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
  }
};

std::optional<Image> LoadPng(const std::string& path) {
  Image img;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
  if (!data) return std::nullopt;
  img.rgba.assign(data, data + std::size_t(img.width) * std::size_t(img.height) * 4);
  stbi_image_free(data);
  return img;
}

struct Element {
  std::string kind, name, text;
  float x = 0, y = 0, w = 0, h = 0;
};

std::vector<Element> LoadTexts(const std::string& path) {
  std::vector<Element> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("rect")) continue;
    Element e;
    e.kind = j.value("kind", "");
    e.name = j.value("name", "");
    e.text = j.value("text", "");
    const auto& r = j["rect"];
    if (!r.is_array() || r.size() != 4) continue;
    e.x = r[0].get<float>(), e.y = r[1].get<float>(), e.w = r[2].get<float>(), e.h = r[3].get<float>();
    out.push_back(e);
  }
  return out;
}

// The texture's average colour over the footprint of one screen pixel at (u, v), straight alpha.
struct Texel {
  float r, g, b, a;
};
Texel Footprint(const engine::Texture& t, float u, float v, float du, float dv) {
  const int x0 = std::clamp(int(std::floor((u - du / 2) * float(t.width))), 0, t.width - 1);
  const int x1 = std::clamp(int(std::ceil((u + du / 2) * float(t.width))) - 1, x0, t.width - 1);
  const int y0 = std::clamp(int(std::floor((v - dv / 2) * float(t.height))), 0, t.height - 1);
  const int y1 = std::clamp(int(std::ceil((v + dv / 2) * float(t.height))) - 1, y0, t.height - 1);
  Texel sum{0, 0, 0, 0};
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const std::uint8_t* p = t.pixel(x, y);
      const float a = p[3] / 255.0f;
      sum.r += p[0] * a, sum.g += p[1] * a, sum.b += p[2] * a, sum.a += a;
    }
  const float n = float((x1 - x0 + 1) * (y1 - y0 + 1));
  if (sum.a <= 0) return {0, 0, 0, 0};
  return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n};
}

bool Covered(const std::vector<Element>& list, std::size_t after, float x, float y) {
  for (std::size_t i = after + 1; i < list.size(); ++i) {
    const Element& e = list[i];
    if (x >= e.x && x < e.x + e.w && y >= e.y && y < e.y + e.h) return true;
  }
  return false;
}

struct Sample {
  int x, y;
  Texel expected;
};

// Where the picture sits in the screenshot: the offset (within +-range pixels) at which the
// screenshot matches the texture best, and how well.
struct Registration {
  int dx = 0, dy = 0;
  float error = 1e9f;      // mean absolute channel difference at the best offset
  float errorAtZero = 0;   // ... at the place the draw list says
  std::size_t samples = 0;
};

Registration Register(const Image& shot, const std::vector<Sample>& samples, int range) {
  Registration best;
  best.samples = samples.size();
  for (int dy = -range; dy <= range; ++dy)
    for (int dx = -range; dx <= range; ++dx) {
      double sum = 0;
      for (const Sample& s : samples) {
        const std::uint8_t* p = shot.at(s.x + dx, s.y + dy);
        sum += std::fabs(p[0] - s.expected.r) + std::fabs(p[1] - s.expected.g) + std::fabs(p[2] - s.expected.b);
      }
      const float error = float(sum / (3.0 * double(std::max<std::size_t>(samples.size(), 1))));
      if (dx == 0 && dy == 0) best.errorAtZero = error;
      if (error < best.error) best.error = error, best.dx = dx, best.dy = dy;
    }
  return best;
}

// The skin the pictures of the frame come from: the main menu's unless a screen's is named.
std::optional<content::ScreenSkin> g_screenSkin;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

const engine::Texture* TextureOf(const Element& e) {
  if (g_screenSkin) {
    if (e.kind == "texture" && Contains(content::SkinTextureNames(*g_screenSkin), e.name))
      return &content::SkinTexture(*g_screenSkin, e.name);
    if (e.kind != "texture" && Contains(content::SkinStyleNames(*g_screenSkin), e.name))
      return content::SkinStyle(*g_screenSkin, e.name).normal.background;
    return nullptr;
  }
  if (e.kind == "texture") return &content::MenuSkin::Texture(e.name);
  const engine::GuiStyle& style = content::MenuSkin::Style(e.name);
  return style.normal.background;
}

// `seeThrough`: a picture mostly see-through (a frame over the 3D stage) is passed over, not failed.
int CheckElement(const Image& shot, const std::vector<Element>& list, const std::string& name, bool seeThrough = false) {
  std::size_t index = list.size();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) index = i;
  if (index == list.size()) {
    std::printf("FAIL %s: not in the draw list\n", name.c_str());
    return 1;
  }
  const Element& e = list[index];
  const engine::Texture* texture = TextureOf(e);
  if (!texture || texture->width <= 1) {
    std::printf("FAIL %s: no texture to compare with\n", name.c_str());
    return 1;
  }
  // Every opaque part of the picture that is on screen and not drawn over later.
  std::vector<Sample> samples;
  const float du = 1.0f / e.w, dv = 1.0f / e.h;
  const int step = std::max(2, int(std::min(e.w, e.h) / 40));
  for (int y = int(std::ceil(e.y)); y < int(e.y + e.h); y += step)
    for (int x = int(std::ceil(e.x)); x < int(e.x + e.w); x += step) {
      if (x < 8 || y < 8 || x >= shot.width - 8 || y >= shot.height - 8) continue;
      if (Covered(list, index, float(x) + 0.5f, float(y) + 0.5f)) continue;
      const float u = (float(x) + 0.5f - e.x) / e.w, v = (float(y) + 0.5f - e.y) / e.h;
      const Texel t = Footprint(*texture, u, v, du, dv);
      if (t.a < 0.99f) continue;
      samples.push_back({x, y, t});
    }
  if (samples.size() < 100 && seeThrough) {
    std::printf("skip %s: only %zu opaque pixels, a see-through picture\n", name.c_str(), samples.size());
    return 0;
  }
  if (samples.size() < 100) {
    std::printf("FAIL %s: only %zu opaque pixels on screen at [%.1f %.1f %.1f %.1f]\n", name.c_str(), samples.size(),
                e.x, e.y, e.w, e.h);
    return 1;
  }
  const Registration r = Register(shot, samples, 6);
  const bool placed = std::abs(r.dx) <= 1 && std::abs(r.dy) <= 1;
  const bool coloured = r.errorAtZero <= 14.0f;
  std::printf("%s %s: %zu samples, error %.1f where the list says, best offset (%d,%d) error %.1f\n",
              placed && coloured ? "ok  " : "FAIL", name.c_str(), r.samples, r.errorAtZero, r.dx, r.dy, r.error);
  return placed && coloured ? 0 : 1;
}

// A picture, not a flat fill or a plain gradient: colours vary along rows as well as down columns.
// A screen whose buttons cover much of its backdrop leaves fewer colours to count.
int CheckBackdrop(const Image& shot, const std::vector<Element>& list, std::size_t minColours = 300) {
  std::set<int> colours;
  double rowVariation = 0;
  int rows = 0;
  for (int y = 4; y < shot.height; y += 16) {
    std::vector<float> lum;
    for (int x = 0; x < shot.width; x += 2) {
      // Whatever fills the whole screen is the backdrop; anything smaller stands in front of it.
      bool covered = false;
      for (const Element& e : list) {
        const bool fullScreen = e.x <= 0 && e.y <= 0 && e.x + e.w >= float(shot.width) && e.y + e.h >= float(shot.height);
        covered = covered || (!fullScreen && float(x) >= e.x && float(x) < e.x + e.w && float(y) >= e.y && float(y) < e.y + e.h);
      }
      if (covered) continue;
      const std::uint8_t* p = shot.at(x, y);
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      lum.push_back(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
    }
    if (lum.size() < 32) continue;
    double mean = 0, var = 0;
    for (float l : lum) mean += l;
    mean /= double(lum.size());
    for (float l : lum) var += (l - mean) * (l - mean);
    rowVariation += std::sqrt(var / double(lum.size()));
    ++rows;
  }
  const double perRow = rows ? rowVariation / rows : 0;
  const bool ok = colours.size() >= minColours && perRow >= 6.0;
  std::printf("%s backdrop: %zu distinct colours, mean spread along a row %.1f\n", ok ? "ok  " : "FAIL",
              colours.size(), perRow);
  return ok ? 0 : 1;
}

float Luminance(const std::uint8_t* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

// The spinner where the device puts it: twelve spokes brighter than the gaps between them, on a
// backdrop darker than the screen around it.
bool SpinnerAt(const Image& shot, device::SpinnerSize size) {
  const device::SpinnerPlacement at = device::PlaceSpinner(size, shot.width, shot.height);
  const int spokes = device::BusySpinner::kSpokes;
  auto point = [&](float angle, float radius) {
    return shot.at(int(at.centre.x + std::sin(angle) * radius), int(at.centre.y - std::cos(angle) * radius));
  };
  int lit = 0;
  float ring = 0, outside = 0;
  for (int i = 0; i < spokes; ++i) {
    const float a = float(i) * 2.0f * engine::Mathf::PI / float(spokes);
    const float gap = a + engine::Mathf::PI / float(spokes);
    lit += Luminance(point(a, at.radius * 0.7f)) - Luminance(point(gap, at.radius * 0.7f)) >= 20.0f;
    ring += Luminance(point(gap, at.radius * 1.25f)) / float(spokes);
    outside += Luminance(point(gap, at.radius * 2.3f)) / float(spokes);
  }
  const bool backdrop = outside - ring >= 25.0f || ring < 60.0f;
  std::printf("spinner at (%.0f,%.0f) r %.0f: %d of %d spokes lit, backdrop %.0f against %.0f around it\n",
              at.centre.x, at.centre.y, at.radius, lit, spokes, ring, outside);
  return lit >= spokes - 1 && backdrop;
}

int Usage() {
  std::fprintf(stderr,
               "usage: hunter_pixelcheck menu SHOT.png TEXTS.jsonl\n"
               "       hunter_pixelcheck screen SKIN SHOT.png TEXTS.jsonl\n"
               "       hunter_pixelcheck spinner large|small SHOT.png\n"
               "       hunter_pixelcheck nospinner SHOT.png\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::Init();
  engine::Log::SetEcho(false);
  if (argc < 3) return Usage();
  const std::string mode = argv[1];
  const std::string shotPath = argc >= 4 && (mode == "spinner" || mode == "screen") ? argv[3] : argv[2];
  const auto shot = LoadPng(shotPath);
  if (!shot) {
    std::printf("FAIL cannot read screenshot '%s'\n", shotPath.c_str());
    return 1;
  }
  std::printf("screenshot %s: %dx%d\n", shotPath.c_str(), shot->width, shot->height);
  if (mode == "menu" && argc == 4) {
    const auto list = LoadTexts(argv[3]);
    if (list.empty()) {
      std::printf("FAIL no draw commands in '%s'\n", argv[3]);
      return 1;
    }
    int failures = 0;
    std::set<std::string> checked;
    for (const char* name : {"logo", "playstyle", "ratestyle", "morestyle"}) {
      failures += CheckElement(*shot, list, name);
      checked.insert(name);
    }
    // Every other picture of the frame that the skin knows (backdrop, pressable buttons) too.
    for (const Element& e : list) {
      if (checked.count(e.name)) continue;
      const engine::Texture* texture = TextureOf(e);
      if (!texture || texture->width <= 1) continue;
      failures += CheckElement(*shot, list, e.name);
      checked.insert(e.name);
    }
    failures += CheckBackdrop(*shot, list);
    return failures ? 1 : 0;
  }
  if (mode == "screen" && argc == 5) {
    const std::string skin = argv[2];
    const std::pair<const char*, content::ScreenSkin> skins[] = {
        {"animalselection", content::ScreenSkin::AnimalSelection}, {"levelselection", content::ScreenSkin::LevelSelection},
        {"career", content::ScreenSkin::Career}, {"gunshop", content::ScreenSkin::GunShop},
        {"quicklevels", content::ScreenSkin::QuickLevels}};
    for (const auto& [name, value] : skins)
      if (skin == name) g_screenSkin = value;
    if (!g_screenSkin) return Usage();
    const auto list = LoadTexts(argv[4]);
    int failures = 0, checked = 0;
    std::set<std::string> seen;
    // Every picture of the frame that the screen's skin knows, where the draw list says.
    for (const Element& e : list) {
      if (seen.count(e.name)) continue;
      seen.insert(e.name);
      const engine::Texture* texture = TextureOf(e);
      if (!texture || texture->width <= 1) continue;
      failures += CheckElement(*shot, list, e.name, true);
      ++checked;
    }
    if (checked < 3) {
      std::printf("FAIL only %d pictures of the skin '%s' in the draw list\n", checked, skin.c_str());
      return 1;
    }
    // Behind the animal selection and the gun shop is a 3D stage; the others' backdrops are pictures.
    if (*g_screenSkin != content::ScreenSkin::GunShop && *g_screenSkin != content::ScreenSkin::AnimalSelection)
      failures += CheckBackdrop(*shot, list, 150);
    return failures ? 1 : 0;
  }
  if (mode == "spinner" && argc == 4) {
    const std::string size = argv[2];
    if (size != "large" && size != "small") return Usage();
    const bool found = SpinnerAt(*shot, size == "large" ? device::SpinnerSize::Large : device::SpinnerSize::Small);
    std::printf("%s %s spinner\n", found ? "ok  " : "FAIL", size.c_str());
    return found ? 0 : 1;
  }
  if (mode == "nospinner" && argc == 3) {
    const bool large = SpinnerAt(*shot, device::SpinnerSize::Large), small = SpinnerAt(*shot, device::SpinnerSize::Small);
    std::printf("%s no spinner\n", !large && !small ? "ok  " : "FAIL");
    return !large && !small ? 0 : 1;
  }
  return Usage();
}
