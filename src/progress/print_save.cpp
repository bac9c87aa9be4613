#include "progress/print_save.h"

#include "progress/save_codec.h"

std::string saveRecordJson(const PlayerData& d) {
  std::string s = "{\"coins\":" + std::to_string(d.coins) + ",\"current_level\":" + std::to_string(d.current_level) +
                  ",\"temp_level\":" + std::to_string(d.temp_level) +
                  ",\"currentPlayer\":" + std::to_string(d.currentPlayer) +
                  ",\"levelspassed\":" + std::to_string(d.levelspassed) + ",\"rateus\":" + std::to_string(d.rateus) +
                  ",\"purchasedList\":";
  if (!d.purchasedList) return s + "null}";
  s += "[";
  for (size_t i = 0; i < d.purchasedList->size(); ++i) {
    if (i) s += ",";
    s += std::to_string((*d.purchasedList)[i]);
  }
  return s + "]}";
}

bool printSaveFile(const std::string& path, std::ostream& out, std::ostream& err) {
  SaveDecodeResult r = readSaveFile(path);
  if (!r.record) {
    err << path << ": " << r.reason << "\n";
    return false;
  }
  out << saveRecordJson(*r.record) << "\n";
  return true;
}
