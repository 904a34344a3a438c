#pragma once

// The engine's math types: glm underneath, named the way game code reads.
// Left-handed convention of the component-engine model the game is written
// for: +x right, +y up, +z forward; angles in degrees at the API.
//
// Every glm type starts initialised (zero vectors, identity quaternion and
// matrix): GLM_FORCE_CTOR_INIT is set for every target that links the engine
// core, so a plain `Vector3 target;` field reads (0, 0, 0).
// Note glm's quaternion constructor takes w first: Quaternion(w, x, y, z).

#ifndef GLM_FORCE_CTOR_INIT
#define GLM_FORCE_CTOR_INIT
#endif

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

}  // namespace engine
