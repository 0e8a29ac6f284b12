// Engine-side parts of drawing: mesh bounds, material properties, camera maths, render settings.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace engine {

// Reads the vertex list directly rather than through Geometry(), so call it while the vertices are
// in memory. With an empty list the box collapses to the origin.
void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = {};
    return;
  }
  // Starts from a real vertex, not from zero, so the box need not take in the origin: x values 5
  // and 7 give 5 to 7, not 0 to 7.
  boundsMin = boundsMax = vertices.front().position;
  for (const auto& v : vertices) {
    boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                 std::min(boundsMin.z, v.position.z)};
    boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                 std::max(boundsMax.z, v.position.z)};
  }
}

// Fills the mutable lists from the source again. The id, version and bounds stay as they are, so
// the remade triangles still count as the same mesh.
const Mesh& Mesh::Geometry() const {
  if (geometryGivenBack()) {
    Mesh made = source->Make();
    vertices = std::move(made.vertices);
    indices = std::move(made.indices);
    vertexParts = std::move(made.vertexParts);
    givenBackIndices = 0;
  }
  return *this;
}

void Mesh::ReleaseGeometry() const {
  if (!source || indices.empty()) return;
  // Taken before the lists are freed: indexCount() and empty() answer from this number afterwards,
  // and Geometry() knows by it that there is something to make again.
  givenBackIndices = indices.size();
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
  std::vector<MeshVertex>().swap(vertices);
  std::vector<std::uint32_t>().swap(indices);
  std::vector<std::uint8_t>().swap(vertexParts);
}

// A property that was never set reads as white, so a caller that must tell the two apart asks
// HasProperty() first.
Color Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  auto it = colors.find(property);
  return it == colors.end() ? Color::white() : it->second;
}

void Material::SetColor(std::string_view property, const Color& c) {
  if (property == "_Color")
    color = c;
  else
    colors[std::string(property)] = c;
}

// True for a number property as well as a colour, so a true answer does not promise that
// GetColor() finds an entry.
bool Material::HasProperty(std::string_view property) const {
  return property == "_Color" || colors.count(property) > 0 || floats.count(property) > 0;
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = floats.find(property);
  return it == floats.end() ? fallback : it->second;
}

int MeshRenderer::layer() const { return gameObject().layer(); }

void MeshInstances::SetPlacements(std::vector<MeshPlacement> placements) {
  // Unique across every component, so a renderer's copy made from older places is never taken for new.
  static std::atomic<std::uint64_t> next = 1;
  placements_ = std::move(placements);
  // The counter starts at 1, which leaves 0 to a component whose places were never set.
  revision_ = next++;
}

RenderSettings& RenderSettings::current() { return SceneLook::current().settings; }

// ---------------------------------------------------------------- cameras

Camera* Camera::main() {
  // Asked every frame by many: only the objects with the tag are looked at, and the object list
  // is walked (in place: it makes no list) only to choose between several that qualify.
  const FrameLoop& loop = FrameLoop::current();
  auto qualifies = [](const GameObject& obj) -> Camera* {
    if (obj.destroyed() || !obj.activeInHierarchy()) return nullptr;
    auto* cam = obj.GetComponent<Camera>();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
  };
  Camera* found = nullptr;
  // With one qualifying camera the loop ends with it in `found`; with none the result is null.
  // Only a second one sets off the walk below.
  for (const GameObject* obj : loop.mainCameraTagged()) {
    Camera* cam = qualifies(*obj);
    if (!cam) continue;
    if (found) {
      // The first in the object list is the main one.
      for (const auto& o : loop.objects())
        if (o->CompareTag(GameObject::kMainCameraTag))
          if (Camera* first = qualifies(*o)) return first;
    }
    found = cam;
  }
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cams = FrameLoop::current().FindObjectsOfType<Camera>();
  cams.erase(std::remove_if(cams.begin(), cams.end(), [](Camera* c) { return !c->enabled(); }), cams.end());
  // A lower depth comes first, and the stable sort keeps cameras of equal depth in the order they
  // were found.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

// The shape of the camera's own part of the screen: half the width of a 1600 by 900 screen is 800
// / 900, about 0.89. A height of zero gives 1 instead of a division by zero.
float Camera::aspect() const {
  ScreenSize s = FrameLoop::current().screenSize();
  float w = float(s.width) * rect.width, h = float(s.height) * rect.height;
  return h > 0 ? w / h : 1.0f;
}

// Turns pixels into a 0 to 1 place within the camera's rect, then into a direction through it. The
// middle gives (0, 0, 1), straight ahead; at a 60 degree view the top edge gives y = tan 30, about
// 0.58. The ray starts nearClipPlane metres along itself, not at the eye.
Ray Camera::ScreenPointToRay(Vector2 pixels) const {
  ScreenSize s = FrameLoop::current().screenSize();
  float vx = (pixels.x / float(s.width) - rect.x) / rect.width;
  float vy = (pixels.y / float(s.height) - rect.y) / rect.height;
  float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  Vector3 local{(vx * 2 - 1) * t * aspect(), (vy * 2 - 1) * t, 1};
  Vector3 dir = transform().TransformDirection(local).normalized();
  return Ray{transform().position() + dir * nearClipPlane, dir};
}

// v.z is the depth along the view, not the distance from the eye, so the sideways offsets grow
// with it: at 60 degrees, y = 1 and z = 10 lies about 5.8 above the middle.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  Vector3 local{(v.x * 2 - 1) * t * aspect() * v.z, (v.y * 2 - 1) * t * v.z, v.z};
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
  ScreenSize s = FrameLoop::current().screenSize();
  Vector3 viewport{(p.x / float(s.width) - rect.x) / rect.width, (p.y / float(s.height) - rect.y) / rect.height, p.z};
  return ViewportToWorldPoint(viewport);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  ScreenSize s = FrameLoop::current().screenSize();
  Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
  float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float z = local.z;
  // A point level with the eye would divide by zero. Only the divisor is nudged; the returned z is
  // the true depth, negative for a point behind the camera, whose x and y come out mirrored.
  if (std::fabs(z) < 1e-6f) z = 1e-6f;
  float vx = (local.x / (z * t * aspect()) + 1) * 0.5f;
  float vy = (local.y / (z * t) + 1) * 0.5f;
  return {(rect.x + vx * rect.width) * float(s.width), (rect.y + vy * rect.height) * float(s.height), local.z};
}

std::vector<ImageEffect*> Camera::imageEffects() const {
  std::vector<ImageEffect*> out;
  for (auto* e : gameObject().GetComponents<ImageEffect>())
    if (e->enabled()) out.push_back(e);
  return out;
}

}  // namespace engine
