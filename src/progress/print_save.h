// `tintrail --print-save FILE`: shows what a save file holds.
#pragma once
#include <ostream>
#include <string>

#include "progress/player_data.h"

// The record as one JSON object, fields in declared order.
std::string saveRecordJson(const PlayerData& data);

// Prints the record of FILE as one JSON line on `out` and returns true; for
// a file that is missing or cannot be read as a record, prints the reason on
// `err` and returns false. Only reads the file.
bool printSaveFile(const std::string& path, std::ostream& out, std::ostream& err);
