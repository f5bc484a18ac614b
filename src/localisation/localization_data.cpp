#include "localisation/localization_data.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/text/utf8.h"

namespace tw {
namespace {

using Json = nlohmann::json;

// Builds the items straight from the reader's events, in one pass and with no document: a
// document reader that drops repeated members scans the whole array each time an element ends,
// which at the size limit held up a frame for seconds.
//
// Levels count the containers open: 1 inside the document's object, 2 inside "items", 3 inside
// one of its elements.
class TableReader {
 public:
  bool null() { return Value(Kind::Other); }
  bool boolean(bool) { return Value(Kind::Other); }
  bool number_integer(Json::number_integer_t) { return Value(Kind::Other); }
  bool number_unsigned(Json::number_unsigned_t) { return Value(Kind::Other); }
  bool number_float(Json::number_float_t, const Json::string_t&) { return Value(Kind::Other); }
  bool binary(Json::binary_t&) { return Value(Kind::Other); }
  bool string(Json::string_t& text) {
    if (InOwnMember() && member_ == "key") key_ = std::move(text);
    if (InOwnMember() && member_ == "value") value_ = std::move(text);
    return Value(Kind::Other);
  }

  bool start_object(std::size_t) {
    Value(Kind::Object);
    ++level_;
    return true;
  }
  bool end_object() {
    --level_;
    if (level_ == 2 && inElement_) EndElement();
    return true;
  }
  bool start_array(std::size_t) {
    Value(Kind::Array);
    ++level_;
    return true;
  }
  bool end_array() {
    --level_;
    if (level_ == 1) inItems_ = false;
    return true;
  }

  bool key(Json::string_t& name) {
    if (level_ == 1) {
      topMember_ = name;
      // Of a repeated "items" the last is read, as document readers keep the last member.
      if (name == "items") {
        repeatedItems_ = repeatedItems_ || itemsSeen_;
        itemsSeen_ = true;
        itemsArray_ = false;
        data_.items.clear();
        elementFaults_.clear();
        repeatFaults_.clear();
        elements_ = 0;
      }
    } else if (level_ == 3 && inElement_) {
      member_ = name;
      repeatedMember_ = !members_.insert(name).second;
      if (repeatedMember_) repeatedMembers_.push_back(name);
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }

  // After a whole read: the items, and the faults in the order of the elements, each element's
  // repeated members after them all.
  LocalizationData Take(std::vector<std::string>& faults) {
    if (repeatedItems_) faults.push_back("\"items\" repeated, the last read");
    if (!itemsArray_) {
      faults.push_back("no \"items\" array");
      return {};
    }
    faults.insert(faults.end(), elementFaults_.begin(), elementFaults_.end());
    faults.insert(faults.end(), repeatFaults_.begin(), repeatFaults_.end());
    return std::move(data_);
  }
  const std::string& Error() const { return error_; }

 private:
  enum class Kind { Object, Array, Other };

  // A member of the element being read, as it was first given.
  bool InOwnMember() const { return level_ == 3 && inElement_ && !repeatedMember_; }

  bool Value(Kind kind) {
    if (level_ == 1 && topMember_ == "items") {
      itemsArray_ = kind == Kind::Array;
      inItems_ = itemsArray_;
    } else if (level_ == 2 && inItems_) {
      element_ = elements_++;
      inElement_ = kind == Kind::Object;
      if (!inElement_) elementFaults_.push_back(Where() + " is not an object");
      key_.reset();
      value_.reset();
      members_.clear();
      repeatedMembers_.clear();
      repeatedMember_ = false;
    }
    return true;
  }

  void EndElement() {
    inElement_ = false;
    const std::string where = Where();
    const std::string named = key_ && !key_->empty() ? " (\"" + *key_ + "\")" : "";
    for (const std::string& member : repeatedMembers_)
      repeatFaults_.push_back(where + named + " repeats \"" + member + "\", the first kept");
    if (!key_) {
      elementFaults_.push_back(where + " has no \"key\" string");
      return;
    }
    if (!value_) elementFaults_.push_back(where + " (\"" + *key_ + "\") has no \"value\" string");
    data_.items.push_back({std::move(*key_), std::move(value_)});
  }

  std::string Where() const { return "items[" + std::to_string(element_) + "]"; }

  LocalizationData data_;
  std::vector<std::string> elementFaults_, repeatFaults_;
  std::string error_;
  int level_ = 0;
  std::string topMember_;
  bool itemsSeen_ = false, itemsArray_ = false, repeatedItems_ = false, inItems_ = false;
  std::size_t elements_ = 0;
  // The element being read.
  std::size_t element_ = 0;
  bool inElement_ = false, repeatedMember_ = false;
  std::string member_;
  std::unordered_set<std::string> members_;
  std::vector<std::string> repeatedMembers_;
  std::optional<std::string> key_, value_;
};

}  // namespace

LocalizationData ParseLocalizationData(std::string_view text, std::vector<std::string>& faults) {
  if (text.size() > kMaxLocalizationBytes) {
    faults.push_back("larger than 4 MB (" + std::to_string(text.size()) + " bytes), not read");
    return {};
  }
  if (auto bad = utf8::FindInvalid(text)) {
    faults.push_back("not valid UTF-8 (byte " + std::to_string(*bad) + ")");
    return {};
  }
  TableReader reader;
  if (!Json::sax_parse(text.begin(), text.end(), &reader)) {
    std::string error = reader.Error();
    // The reader's own prefix ("[json.exception.parse_error.101] ") says nothing to a reader.
    if (error.starts_with("[json.") && error.find("] ") != std::string::npos)
      error.erase(0, error.find("] ") + 2);
    faults.push_back("not valid JSON (" + error + ")");
    return {};
  }
  return reader.Take(faults);
}

}  // namespace tw
