/*
 * Derives a camera's projection, view matrix and frustum, and converts points between world,
 * viewport and screen. SafeLens turns the public settings into usable ones; CurrentView builds the
 * matrices and planes from them and caches the result under a key of the raw inputs. World to
 * viewport goes through that cache, while viewport to world uses SafeLens and the transform
 * directly. The system hooks keep the camera listed in RenderSystem, where main() looks.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::~Camera() {
  // Removal goes through Existing, here and in the hooks, and does nothing when that returns null.
  if (RenderSystem* registry = RenderSystem::Existing(*this)) registry->RemoveCamera(this);
}

namespace {
void RemoveFromCameras(Behaviour& b) {
  auto& camera = static_cast<Camera&>(b);
  if (RenderSystem* registry = RenderSystem::Existing(camera)) registry->RemoveCamera(&camera);
}
// The casts hold because Camera's constructor installs these hooks on itself.
const SystemHooks kCameraHooks{
    [](Behaviour& b) {
      auto& camera = static_cast<Camera&>(b);
      if (RenderSystem* registry = RenderSystem::Of(camera)) registry->AddCamera(&camera);
    },
    RemoveFromCameras,
    RemoveFromCameras,
};
}  // namespace

Camera::Camera() { SetSystemHooks(kCameraHooks); }

Camera* Camera::main() {
  Camera* tagged = nullptr;
  for (Camera* camera : RenderSystem::cameras()) {
    if (!camera->CompareTag("MainCamera")) continue;
    if (tagged == nullptr || camera->depth < tagged->depth) tagged = camera;
  }
  if (tagged != nullptr) return tagged;
  const auto& all = RenderSystem::cameras();
  return all.empty() ? nullptr : all.front();
}

// A stored 0 means not set, which is why the setters refuse values below 1.
int Camera::pixelWidth() const { return _pixelWidth > 0 ? _pixelWidth : Screen::width(); }
int Camera::pixelHeight() const { return _pixelHeight > 0 ? _pixelHeight : Screen::height(); }

void Camera::pixelWidth(int value) {
  if (value < 1) {
    Log::Error("Camera '" + name() + "': pixel width " + std::to_string(value) + " refused");
    return;
  }
  _pixelWidth = value;
}

void Camera::pixelHeight(int value) {
  if (value < 1) {
    Log::Error("Camera '" + name() + "': pixel height " + std::to_string(value) + " refused");
    return;
  }
  _pixelHeight = value;
}

float Camera::aspect() const {
  if (_aspect > 0.0f) return _aspect;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::aspect(float value) {
  // NaN and infinity are refused as well, and _aspect keeps its last value; 0 stays reserved for
  // following the pixel size.
  if (!(value > 0.0f) || !std::isfinite(value)) {
    Log::Error("Camera '" + name() + "': aspect " + std::to_string(value) + " refused");
    return;
  }
  _aspect = value;
}

void Camera::ResetAspect() { _aspect = 0.0f; }

Camera::Lens Camera::SafeLens() const {
  Lens lens{fieldOfView, nearClipPlane, farClipPlane, aspect(), orthographicSize};
  std::string problem;
  // The tests are negated so that NaN fails them: a field of view of 200 becomes 179, NaN becomes
  // 60.
  if (!(lens.fieldOfView >= 0.01f && lens.fieldOfView <= 179.0f)) {
    problem = "field of view " + std::to_string(fieldOfView);
    lens.fieldOfView = std::isfinite(lens.fieldOfView) ? std::clamp(lens.fieldOfView, 0.01f, 179.0f) : 60.0f;
  }
  if (!(lens.nearClip >= 0.01f) || !std::isfinite(lens.nearClip)) {
    problem = "near clip plane " + std::to_string(nearClipPlane);
    lens.nearClip = 0.01f;
  }
  // Checked after the near plane, since it is measured from the corrected one: near 0.3 with far
  // 0.2 gives 1000.3.
  if (!(lens.farClip > lens.nearClip + 0.001f) || !std::isfinite(lens.farClip)) {
    problem = "far clip plane " + std::to_string(farClipPlane);
    lens.farClip = lens.nearClip + 1000.0f;
  }
  if (orthographic && (!(lens.size > 0.0f) || !std::isfinite(lens.size))) {
    problem = "orthographic size " + std::to_string(orthographicSize);
    lens.size = 5.0f;
  }
  if (!problem.empty() && !_reportedBadLens) {
    _reportedBadLens = true;
    Log::Error("Camera '" + name() + "': " + problem + " is out of range; a safe value is used");
  }
  return lens;
}

const Camera::View& Camera::CurrentView() const {
  const Transform* t = transform();
  // Holds the settings as set, so a hit skips SafeLens too. A NaN setting never equals itself, so
  // the view is then derived again on each call.
  const ViewKey key{t->worldStamp(), fieldOfView, nearClipPlane, farClipPlane, orthographicSize,
                    _aspect,         pixelWidth(), pixelHeight(), orthographic};
  if (_hasView && key == _viewKey) return _view;
  const Lens lens = SafeLens();
  if (orthographic) {
    // Size 5 at aspect 2 gives a view 20 wide and 10 high.
    const float halfWidth = lens.size * lens.aspect;
    _view.projection = glm::orthoLH_NO(-halfWidth, halfWidth, -lens.size, lens.size, lens.nearClip, lens.farClip);
  } else {
    _view.projection = glm::perspectiveLH_NO(glm::radians(lens.fieldOfView), lens.aspect, lens.nearClip, lens.farClip);
  }
  // The inverse of cameraToWorldMatrix: move the camera to the origin, then undo its rotation. For
  // a unit quaternion the conjugate is the inverse.
  _view.worldToCamera =
      glm::mat4_cast(glm::conjugate(t->rotation())) * glm::translate(Matrix4x4(1.0f), -t->position());
  _view.frustum = GeometryUtility::CalculateFrustumPlanes(_view.projection * _view.worldToCamera);
  _viewKey = key;
  _hasView = true;
  return _view;
}

Matrix4x4 Camera::projectionMatrix() const { return CurrentView().projection; }

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform* t = transform();
  return glm::translate(Matrix4x4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return CurrentView().worldToCamera; }

const FrustumPlanes& Camera::frustumPlanes() const { return CurrentView().frustum; }

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  const View& view = CurrentView();
  const Vector3 local(view.worldToCamera * Vector4(position, 1.0f));
  const Vector4 clip = view.projection * Vector4(local, 1.0f);
  // A point in the camera's own plane has no projection; keep it finite.
  float w = clip.w;
  // Keeps the sign, so a point just behind the plane still comes out mirrored. An orthographic w
  // is 1 and is unaffected.
  if (std::abs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;
  // Maps -1..1 to 0..1: x / w = 0.5 becomes 0.75. Depth comes from camera space, not clip space.
  return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
  const Lens lens = SafeLens();
  // Half the picture's height at depth z: 60 degrees and z 10 give 10 * tan 30, about 5.77, so y =
  // 1 lies 5.77 above the axis and y = 0.5 on it.
  const float halfHeight =
      orthographic ? lens.size : position.z * std::tan(glm::radians(lens.fieldOfView) * 0.5f);
  const Vector3 local((position.x * 2.0f - 1.0f) * halfHeight * lens.aspect,
                      (position.y * 2.0f - 1.0f) * halfHeight, position.z);
  return Vector3(cameraToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
  // x 0.5 on a picture 1920 pixels wide is 960; z passes through unscaled.
  return Vector3(position.x * static_cast<float>(pixelWidth()), position.y * static_cast<float>(pixelHeight()),
                 position.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
  return Vector3(position.x / static_cast<float>(pixelWidth()), position.y / static_cast<float>(pixelHeight()),
                 position.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
  const Lens lens = SafeLens();
  // Uses the corrected near plane, at least 0.01, so the point lies in front of the camera and
  // gives the perspective ray its direction.
  const Vector3 onNear = ViewportToWorldPoint(Vector3(position.x, position.y, lens.nearClip));
  // Orthographic rays are parallel; perspective ones fan out from the camera's position.
  if (orthographic) return Ray(onNear, transform()->forward());
  return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine
