#include "level/draw_line.h"

#include <sstream>

#include "engine/app/log.h"
#include "engine/content/type_builder.h"
#include "engine/input/touch_codec.h"
#include "engine/time/time.h"
#include "level/line_control_manager.h"

namespace {
std::string pointText(eng::Vec3 p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}
}  // namespace

void DrawLine::start() { line = eng::Ref<eng::LineRenderer>(gameObject()->getComponent<eng::LineRenderer>()); }

void DrawLine::update() {
  eng::LineRenderer* l = line.get();
  if (eng::Input::touchCount() > 0 && l) {
    touch = eng::Input::getTouch(0);
    if (touch.phase == eng::TouchPhase::Began) {
      all_positions = {};
      l->setPositionCount(1);
      l->setPosition(0, eng::Vec3(0, 0, 0));
    }
    if (touch.phase == eng::TouchPhase::Moved) {
      lineposition = l->getPosition(l->positionCount() - 1);
      l->setPositionCount(l->positionCount() + 1);
      eng::Vec3 d(touch.deltaPosition.x, touch.deltaPosition.y, 0);
      l->setPosition(l->positionCount() - 1, lineposition + d * eng::Time::deltaTime() * 0.1f);
    }
    if (touch.phase == eng::TouchPhase::Ended) {
      lineposition = l->getPosition(l->positionCount() - 1);
      if (auto* seq = LineControlManager::Instance.get()) {
        if (seq->current_car < static_cast<int>(seq->cars.size()) - 1)
          seq->NewLine();
        else
          seq->EnableAllLines();
      }
    }
  }
  if (!moving) return;
  eng::Log::write("moving");
  if (currentpostion < static_cast<int>(all_positions.size())) {
    eng::GameObject* self = gameObject();
    eng::Vec3 p = eng::Vec3::lerp(self->position(), all_positions[static_cast<size_t>(currentpostion)], moveSpeed);
    self->setPosition(p);
    eng::Log::write(pointText(p));
    ++currentpostion;
  } else {
    currentpostion = 0;
    moving = false;
  }
}

void DrawLine::MoveCar() {
  eng::LineRenderer* l = line.get();
  if (!moving && l) {
    for (int i = 0; i < l->positionCount(); ++i) {
      eng::Vec3 p = l->getPosition(i);
      all_positions.push_back(p);
      eng::Log::write("AAAAAA:   " + pointText(p));
    }
  }
  moving = true;
  if (l) l->setPositionCount(1);
}

void DrawLine::bind() {
  eng::Registry::global()
      .add<DrawLine>("DrawLine")
      .field("touch", &DrawLine::touch)
      .field("line", &DrawLine::line)
      .field("lineposition", &DrawLine::lineposition)
      .field("moving", &DrawLine::moving)
      .field("moveSpeed", &DrawLine::moveSpeed)
      .field("currentpostion", &DrawLine::currentpostion)
      .field("all_positions", &DrawLine::all_positions)
      .op("MoveCar", &DrawLine::MoveCar);
}
