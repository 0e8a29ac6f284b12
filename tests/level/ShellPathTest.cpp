// The spent case is thrown out of the port and arcs through the open picture (not behind the
// rifle the rifle camera draws over the view, nor behind the fire button) before it drops out of
// sight, on a 4:3 screen as on a wide one, for every rifle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "level/RigFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {

using testsupport::RigFixture;

// The rifle's triangles as the rifle camera draws them over the view, in screen pixels.
struct Silhouette {
  std::vector<std::array<engine::Vector2, 3>> triangles;
  bool Covers(engine::Vector2 p) const {
    for (const auto& t : triangles) {
      auto side = [&](engine::Vector2 a, engine::Vector2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
      const float d0 = side(t[0], t[1]), d1 = side(t[1], t[2]), d2 = side(t[2], t[0]);
      if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
    }
    return false;
  }
};

Silhouette RifleOnScreen(const engine::GameObject& rifle, const engine::Camera& gunCamera) {
  Silhouette s;
  for (const engine::MeshRenderer* r : rifle.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!r->mesh || !r->isActiveAndEnabled()) continue;
    const engine::Mesh& m = *r->mesh;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      std::array<engine::Vector2, 3> t;
      bool ahead = true;
      for (int k = 0; k < 3; ++k) {
        const engine::Vector3 p = gunCamera.WorldToScreenPoint(r->transform().TransformPoint(m.vertices[m.indices[i + std::size_t(k)]].position));
        t[std::size_t(k)] = {p.x, p.y};
        ahead = ahead && p.z > gunCamera.nearClipPlane;
      }
      const float area = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
      // The sleeves reach back past the camera, and a flash between shots is shrunk to a point:
      // neither draws anything.
      if (ahead && std::fabs(area) > 1e-3f) s.triangles.push_back(t);
    }
  }
  return s;
}

struct Path {
  int framesSeen = 0;     // frames the case was in sight: on the picture, past the view's near plane, uncovered
  float travelled = 0;    // pixels it crossed on the picture while seen
  bool found = false;
};

class ShellPath : public RigFixture {
 protected:
  engine::GameObject* LiveCase() {
    for (const auto& obj : h->engine().objects())
      if (obj->name() == "ShellCase(Clone)" && !obj->destroyed()) return obj.get();
    return nullptr;
  }

  // Fires once and follows the thrown case on the view camera's picture for a second.
  Path Follow(int rifle, engine::ScreenSize screen) {
    StartHunt(rifle, 1, screen);
    h->Frames(30);
    Gun& gun = Current();
    const float before = gun.timefire;
    HoldFire();
    for (int f = 0; f < 300 && gun.timefire == before; ++f) h->Frame();
    ReleaseFire();
    engine::GameObject* shell = nullptr;
    for (int f = 0; f < 600 && !(shell = LiveCase()); ++f) h->Frame();
    Path path;
    if (!shell) return path;
    path.found = true;
    const engine::Camera& view = *rig.viewCamera;
    const engine::Rect button = rig.controls->btn_GUITexture->ScreenRect(screen);
    bool havePrevious = false;
    engine::Vector2 previous;
    for (int f = 0; f < 60 && !shell->destroyed(); ++f) {
      const engine::Vector3 s = view.WorldToScreenPoint(shell->transform().position());
      const bool onPicture = s.z > view.nearClipPlane && s.x >= 0 && s.y >= 0 && s.x < float(screen.width) &&
                             s.y < float(screen.height);
      const bool underButton = s.x >= button.x && s.x < button.x + button.width && s.y >= button.y &&
                               s.y < button.y + button.height;
      const bool inside = onPicture && !underButton &&
                          !RifleOnScreen(Current().gameObject(), *rig.gunCamera).Covers({s.x, s.y});
      if (inside) {
        ++path.framesSeen;
        if (havePrevious) path.travelled += std::hypot(s.x - previous.x, s.y - previous.y);
        previous = {s.x, s.y};
        havePrevious = true;
      }
      h->Frame();
    }
    return path;
  }
};

TEST_F(ShellPath, TheCaseIsSeenFlyingOnNarrowAndWideScreens) {
  for (engine::ScreenSize screen : {engine::ScreenSize{1024, 768}, engine::ScreenSize{1280, 720}, engine::ScreenSize{1920, 1080}})
    for (int rifle = 1; rifle <= 7; ++rifle) {
      SCOPED_TRACE(testing::Message() << "rifle " << rifle << " at " << screen.width << "x" << screen.height);
      const Path path = Follow(rifle, screen);
      ASSERT_TRUE(path.found) << "no case thrown";
      // A fifth of a second in sight is enough for the eye to follow it.
      EXPECT_GE(path.framesSeen, 12);
      EXPECT_GT(path.travelled, float(screen.height) * 0.08f) << "it flies, not just sits at the edge";
      TearDown();
    }
}

}  // namespace
