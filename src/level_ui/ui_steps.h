// Small steps the level UI repeats: optional objects are skipped silently.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "level_ui/sfx_manager.h"

namespace level_ui {

inline void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

inline void setText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* x = t.get()) x->text = s;
}

// An effect plays together with the effects placed under it, so one
// reference can start a burst made of several emitters.
inline void playWithChildren(eng::GameObject* o) {
  if (!o) return;
  for (size_t i = 0; i < o->componentCount(); ++i)
    if (auto* p = dynamic_cast<eng::ParticleSystem*>(o->componentAt(i))) p->play();
  for (size_t i = 0; i < o->childCount(); ++i) playWithChildren(o->child(i));
}

inline void playEffect(const eng::Ref<eng::ParticleSystem>& fx) {
  if (eng::ParticleSystem* p = fx.get()) playWithChildren(p->gameObject());
}

inline void click() {
  if (auto* s = SFXManager::Instance.get()) s->SoundClick();
}

}  // namespace level_ui
