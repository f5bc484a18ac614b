#pragma once
// A test panel for Roman numerals: a number field and a numeral field that convert into each other
// as the user types, each with a label showing the conversion.
//
// Each field rewrites the other; the exchange ends when a write leaves a field's text as it was
// (a number text "007" ends as "7" with "VII", a numeral text "iv" as "IV" with "4").

#include <string>

#include "platform/core/component.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace tw {

class debugNumerals : public Component {
  TW_COMPONENT(debugNumerals, Component)
 public:
  void OnStart() override;

  // Reads the number field (a text that is no decimal 32-bit integer changes nothing) and writes
  // its numeral into the numeral label and the numeral field.
  void ApplyArabicsInput();
  // Reads the numeral field and writes its number (−1 for a text of other letters) into the
  // number label and the number field.
  void ApplyRomansInput();

  void Fields(FieldVisitor& v) override {
    v.Field("arabics", arabics);
    v.Field("romans", romans);
    v.Field("romansInput", romansInput);
    v.Field("arabicsOutput", arabicsOutput);
    v.Field("arabicsInput", arabicsInput);
    v.Field("romansOutput", romansOutput);
  }

  int arabics = 10;
  std::string romans = "MC";
  Ref<InputField> romansInput;
  Ref<Text> arabicsOutput;
  Ref<InputField> arabicsInput;
  Ref<Text> romansOutput;
};

}  // namespace tw
