#include "hint/register_hint.h"

#include "ads/reward_codes.h"
#include "engine/core/registry.h"
#include "hint/level_hint.h"

void registerHintComponents() {
  using H = LevelHint;
  eng::Registry::global()
      .add<H>("LevelHint")
      .field("LevelDetails", &H::LevelDetails)
      .field("price_tag", &H::price_tag)
      .field("price_text", &H::price_text)
      .field("video_tag", &H::video_tag)
      .field("no_route_panel", &H::no_route_panel)
      .field("ghost_dot", &H::ghost_dot)
      .field("ghost_spacing", &H::ghost_spacing)
      .field("ghost_alpha", &H::ghost_alpha)
      .field("unlocked", &H::unlocked)
      .field("route", &H::route)
      .field("route_ball", &H::route_ball)
      .op("ShowHint", &H::ShowHint)
      .op("GetHint", &H::GetHint)
      .op("CloseNoRoute", &H::CloseNoRoute);
  // A watched video for a hint.
  RewardCodes::handle(H::kRewardCode, [](int) {
    if (LevelHint* h = LevelHint::Instance.get()) h->GetHint();
  });
}
