#pragma once
// Marks on Bullet's collision objects (their user index) telling which kind of proxy their user
// pointer holds. Internal to the physics folder.

namespace engine {

enum class ProxyKind : int { None = 0, Collider = 1, Body = 2 };

} // namespace engine
