/*
 * Builds a fixed set of language cultures once and hands out references to them, matched by the
 * English name of the language. A lookup that finds no entry ends at the invariant culture, whose
 * fields are the defaults in the struct, so callers get a usable culture for any name. The current
 * culture is looked up again on every call, since nothing here remembers the language.
 */
#include "Text/StringInject/NumberCulture.h"

#include <vector>

#include "Platform/Backend/SystemInfo.h"

namespace Text {

namespace {

constexpr const char* kNoBreakSpace = "\u00A0";
constexpr const char* kNarrowNoBreakSpace = "\u202F";

// Sets only what differs by language: the signs, the percent and per mille symbols and the digit
// counts keep the struct defaults. `percentSpace` goes between the number and the percent sign, so
// an empty one gives "5%".
NumberCulture Make(std::string name, std::string decimalSeparator, std::string groupSeparator,
                   std::string currencySymbol, bool currencyAfter, const std::string& percentSpace) {
  NumberCulture c;
  c.name = std::move(name);
  c.decimalSeparator = std::move(decimalSeparator);
  c.groupSeparator = std::move(groupSeparator);
  c.currencySymbol = std::move(currencySymbol);
  c.percentPositivePattern = "{n}" + percentSpace + "{s}";
  c.percentNegativePattern = "{-}{n}" + percentSpace + "{s}";
  if (currencyAfter) {
    c.currencyPositivePattern = std::string("{n}") + kNoBreakSpace + "{s}";
    c.currencyNegativePattern = std::string("{-}{n}") + kNoBreakSpace + "{s}";
  } else {
    // Replaces the bracketed negative of the struct defaults: -5 is written "-$5.00" in English,
    // not "($5.00)".
    c.currencyPositivePattern = "{s}{n}";
    c.currencyNegativePattern = "{-}{s}{n}";
  }
  c.positiveInfinitySymbol = "\u221E";
  c.negativeInfinitySymbol = "-\u221E";
  return c;
}

struct Entry {
  std::string_view language;
  NumberCulture culture;
};

const std::vector<Entry>& Table() {
  // Immutable: built once, never changed, so it carries nothing between runs.
  static const std::vector<Entry> table = [] {
    std::vector<Entry> t;
    NumberCulture en = Make("en", ".", ",", "$", false, "");
    en.positiveInfinitySymbol = "\u221E";
    t.push_back({"English", en});
    NumberCulture ru = Make("ru", ",", kNoBreakSpace, "\u20BD", true, kNoBreakSpace);
    ru.nanSymbol = "\u043D\u0435\u00A0\u0447\u0438\u0441\u043B\u043E";
    t.push_back({"Russian", ru});
    t.push_back({"Ukrainian", Make("uk", ",", kNoBreakSpace, "\u20B4", true, "")});
    t.push_back({"Belarusian", Make("be", ",", kNoBreakSpace, "Br", true, kNoBreakSpace)});
    t.push_back({"German", Make("de", ",", ".", "\u20AC", true, kNoBreakSpace)});
    t.push_back({"French", Make("fr", ",", kNarrowNoBreakSpace, "\u20AC", true, kNarrowNoBreakSpace)});
    t.push_back({"Spanish", Make("es", ",", ".", "\u20AC", true, kNoBreakSpace)});
    t.push_back({"Italian", Make("it", ",", ".", "\u20AC", true, "")});
    t.push_back({"Portuguese", Make("pt", ",", ".", "R$", false, "")});
    return t;
  }();
  return table;
}

}  // namespace

const NumberCulture& NumberCulture::Invariant() {
  static const NumberCulture invariant;
  return invariant;
}

const NumberCulture& NumberCulture::ForLanguage(std::string_view englishName) {
  // The match is exact, case included. The returned reference stays valid because the table is
  // never changed after it is built.
  for (const Entry& e : Table())
    if (e.language == englishName) return e.culture;
  return Invariant();
}

const NumberCulture& NumberCulture::Current() {
  // Outside a run (tools, early start-up) the OS locale decides alone.
  if (!Platform::Engine::TryCurrent())
    return ForLanguage(Platform::SystemInfo::LanguageFromLocale(Platform::SystemInfo::LocaleName()));
  return ForLanguage(Platform::SystemInfo::Language());
}

}  // namespace Text
