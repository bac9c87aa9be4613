// Registers Rigidbody2D, CircleCollider2D and BoxCollider2D with their
// content fields. Called once at startup.
#pragma once

namespace eng {
void registerPhysicsComponents();
}
