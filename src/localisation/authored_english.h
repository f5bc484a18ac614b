#pragma once
// The English string table as shipped (data/Tarnwell_en.json, compiled into the game): the texts
// that scene labels are authored with where a text is long enough to be written once, in the
// table, rather than also in a builder (the about and privacy pages' prose).

#include <string>
#include <string_view>

namespace tw {

// The table's text for `key`, or "" for a key it lacks.
const std::string& AuthoredEnglish(std::string_view key);

// The table file's text as built in.
std::string_view ShippedEnglishTable();

}  // namespace tw
