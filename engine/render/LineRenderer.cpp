/*
 * Keeps the points of a line and works out its length, texture coordinates, width, colour and
 * bounds. Measurements go through WorldPosition, so they come out in world units whichever space
 * the points are stored in. Nothing is cached: length and texture coordinates walk the points
 * again on each call.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::positionCount(int value) {
  if (value < 0) {
    Log::Error("LineRenderer '" + name() + "': position count " + std::to_string(value) + " refused");
    return;
  }
  _positions.resize(static_cast<size_t>(value), Vector3(0.0f));
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }

bool LineRenderer::CheckIndex(int index) const {
  if (index >= 0 && index < positionCount()) return true;
  Log::Error("LineRenderer '" + name() + "': position index " + std::to_string(index) +
             " is out of range for " + std::to_string(positionCount()) + " positions");
  return false;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (CheckIndex(index)) _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return CheckIndex(index) ? _positions[static_cast<size_t>(index)] : Vector3(0.0f);
}

Vector3 LineRenderer::WorldPosition(int index) const {
  const Vector3 point = GetPosition(index);
  // In local space a refused index gives the object's own position, because the origin returned by
  // GetPosition is transformed too.
  return useWorldSpace ? point : transform()->TransformPoint(point);
}

float LineRenderer::length() const {
  const int count = positionCount();
  float total = 0.0f;
  for (int i = 1; i < count; ++i) total += glm::distance(WorldPosition(i - 1), WorldPosition(i));
  // With two points the closing stretch would only retrace the line, so a loop adds length from
  // three points up.
  if (loop && count > 2) total += glm::distance(WorldPosition(count - 1), WorldPosition(0));
  return total;
}

float LineRenderer::TextureCoordinate(int index) const {
  if (!CheckIndex(index)) return 0.0f;
  float along = 0.0f;
  for (int i = 1; i <= index; ++i) along += glm::distance(WorldPosition(i - 1), WorldPosition(i));
  float u = along;
  if (textureMode == TextureMode::Stretch) {
    // For points at distances 0, 1 and 4 the middle one gets 0.25. In a loop the total includes
    // the closing stretch, so the last point stays below 1. A line of no length gives 0 instead of
    // dividing by zero.
    const float total = length();
    u = total > 0.0f ? along / total : 0.0f;
  }
  return u * textureScale.x + textureOffset;
}

float LineRenderer::WidthAt(float fraction) const {
  const float t = std::clamp(fraction, 0.0f, 1.0f);
  return startWidth + (endWidth - startWidth) * t;
}

Color LineRenderer::ColorAt(float fraction) const { return Color::Lerp(startColor, endColor, fraction); }

Bounds LineRenderer::bounds() const {
  if (_positions.empty()) return Bounds(transform()->position(), Vector3(0.0f));
  Bounds box(WorldPosition(0), Vector3(0.0f));
  for (int i = 1; i < positionCount(); ++i) box.Encapsulate(WorldPosition(i));
  // Absolute values keep a negative width from shrinking the box.
  box.Expand(std::max(std::abs(startWidth), std::abs(endWidth)));
  return box;
}

}  // namespace engine
