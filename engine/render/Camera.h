#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/geometry/GeometryUtility.h"
#include "engine/geometry/Ray.h"

namespace engine {

// A view into the scene. The camera looks along its transform's +z with +x
// to the right of the picture and +y up; its own scale is ignored.
//
// Spaces: world; camera space (the camera at the origin, +z forward, world
// units); clip space from projectionMatrix() (OpenGL style: x, y, z in -w..w,
// w = camera-space z); viewport (x, y in 0..1 from the bottom-left corner of
// the picture, z = camera-space z); screen (viewport times the pixel size).
class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the height of the view, world units
  int cullingMask = -1;           // every layer
  float depth = 0.0f;             // lower depths draw first
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);

  // The picture's size in pixels: the screen's unless set on this camera.
  int pixelWidth() const;
  void pixelWidth(int value);
  int pixelHeight() const;
  void pixelHeight(int value);
  // Width over height: from the pixel size unless set explicitly.
  float aspect() const;
  void aspect(float value);
  void ResetAspect();

  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  // The six planes of what this camera sees, from projection * view. The
  // planes are kept on the camera and refreshed by the next call.
  const FrustumPlanes& frustumPlanes() const;

  // x and y in 0..1 across the picture, z = distance in front of the camera
  // (negative behind it, where x and y come out mirrored).
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  // The world point at viewport (x, y) lying z units in front of the camera.
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  // A ray from the near plane through the screen or viewport point (its z
  // is ignored).
  Ray ScreenPointToRay(const Vector3& position) const;
  Ray ViewportPointToRay(const Vector3& position) const;

  // The enabled camera tagged "MainCamera" with the lowest depth (the first
  // enabled one on a tie), else the first enabled camera; null if none.
  static Camera* main();

  Camera();
  ~Camera() override;

 private:
  struct Lens {
    float fieldOfView;
    float nearClip;
    float farClip;
    float aspect;
    float size;
    bool operator==(const Lens&) const = default;
  };
  // The settings made safe to build a projection from; a bad value is
  // replaced and reported once per camera.
  Lens SafeLens() const;

  int _pixelWidth = 0;
  int _pixelHeight = 0;
  float _aspect = 0.0f;
  mutable bool _reportedBadLens = false;

  // The matrices and planes last derived and what they were derived from:
  // every renderer's visibility test and every point carried onto the screen
  // asks for them, and the camera moves at most once a frame. They are
  // derived again when the transform's world stamp or a lens setting (as
  // set, before SafeLens; the aspect as its three sources) differs.
  struct ViewKey {
    uint64_t worldStamp = 0;
    float fieldOfView = 0.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    float size = 0.0f;
    float aspect = 0.0f;  // _aspect: 0 when it follows the pixel size
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool orthographic = false;
    bool operator==(const ViewKey&) const = default;
  };
  struct View {
    Matrix4x4 projection{1.0f};
    Matrix4x4 worldToCamera{1.0f};
    FrustumPlanes frustum{};
  };
  const View& CurrentView() const;

  mutable ViewKey _viewKey;
  mutable View _view;
  mutable bool _hasView = false;
};

}  // namespace engine
