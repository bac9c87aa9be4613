// The save file's bytes: one PlayerData record in the binary object-graph
// format, its list of owned skins a separate generic-list object.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progress/decode_result.h"
#include "progress/player_data.h"

// The library name our files declare for PlayerData.
inline constexpr std::string_view kSaveLibraryName = "Tintrail, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The full name of the platform's generic list of 32-bit integers.
inline constexpr std::string_view kIntListTypeName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// `repaired` names a null list of owned skins read as [0].
using SaveDecodeResult = DecodeResult<PlayerData>;

std::vector<uint8_t> encodeSave(const PlayerData& data);
// Any valid stream of this record; no partial results, except that a null
// list of owned skins reads as [0] (noted in `repaired`): the six counters
// beside it are sound and worth keeping.
SaveDecodeResult decodeSave(std::span<const uint8_t> bytes);
// Reads and decodes a file without touching the game (bounded like saves).
SaveDecodeResult readSaveFile(const std::string& path);
