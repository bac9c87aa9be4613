// How a component's Player field reads in the registry (the automation
// driver shows it); content never sets one: a component loads its record
// from the save file.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/content/field_codec.h"
#include "progress/player.h"

template <>
struct eng::FieldCodec<Player> {
  static const char* kind() { return "player"; }
  static Setter<Player> parse(const nlohmann::json&, const ParseCtx& c) { c.fail("a player record is not set in content"); }
  static nlohmann::json write(const Player& p) {
    nlohmann::json list = nullptr;
    if (p.purchasedList) list = *p.purchasedList;
    return {{"coins", p.coins}, {"current_level", p.current_level}, {"temp_level", p.temp_level},
            {"currentPlayer", p.currentPlayer}, {"levelspassed", p.levelspassed}, {"rateus", p.rateus},
            {"purchasedList", list}};
  }
};
