/*
 * Turns integers and fractions into text by a format string, either a standard letter with an
 * optional precision or a custom pattern of placeholders. The four public overloads wrap the value
 * in a Source and pass it to Run, which picks Standard or Custom. Both take decimal digits and a
 * scale from Source::Digits, and from there on rounding and percent or thousands scaling work on
 * those, not on the binary fraction. The culture supplies separators, signs and symbols. A failure
 * comes back as nullopt, with the reason in `error` when that is not null.
 */
#include "Text/StringInject/NumberFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Text {

namespace {

// Precision limits: beyond these a format would only pad with zeros, and a
// hostile format must not build a huge text.
constexpr int kMaxPrecision = 100;
// Cutting to 15 digits hides binary noise: 0.1 + 0.2 under "F2" or "0.##" starts from the digit 3
// alone, not from 0.30000000000000004.
constexpr int kDoubleDigits = 15;  // significant digits kept from a double
constexpr int kFloatDigits = 7;    // and from a float
// Enough for the largest uint64_t, 18446744073709551615, so whole numbers lose no digits at this
// width.
constexpr int kIntegerDigits = 20;

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No leading or
// trailing zeros are kept; zero has no digits.
struct Number {
  bool negative = false;
  std::string digits;
  // Position of the decimal point within the digits: 123.45 is "12345" with scale 3, and 0.05 is
  // "5" with scale -1.
  int scale = 0;
  bool IsZero() const { return digits.empty(); }
};

// Restores the rules of Number after digits were set or cut. Each leading zero removed lowers the
// scale by one: "05" with scale 1 becomes "5" with scale 0, and both mean 0.5.
void Normalise(Number& n) {
  size_t lead = n.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    n.digits.clear();
    n.scale = 0;
    n.negative = false;  // a value that reads as zero carries no sign
    return;
  }
  n.digits.erase(0, lead);
  n.scale -= static_cast<int>(lead);
  n.digits.erase(n.digits.find_last_not_of('0') + 1);
}

// Keeps `pos` digits, rounding half away from zero.
void Round(Number& n, int pos) {
  // The cut lies left of a zero that precedes the first digit, so nothing can round up: 0.004 to
  // one decimal has scale -2 and position -1, and becomes zero.
  if (pos < 0) {
    n.digits.clear();
    Normalise(n);
    return;
  }
  if (static_cast<size_t>(pos) >= n.digits.size()) return;
  bool up = n.digits[static_cast<size_t>(pos)] >= '5';
  n.digits.resize(static_cast<size_t>(pos));
  // The carry runs left over nines. 9.96 to two digits goes from "99" to "00", gets a new leading
  // 1 and scale 2, and is trimmed to "1", which is 10. With `pos` 0 the loop is skipped and 0.5
  // becomes 1 the same way.
  if (up) {
    int i = pos - 1;
    while (i >= 0 && n.digits[static_cast<size_t>(i)] == '9') n.digits[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      n.digits.insert(n.digits.begin(), '1');
      ++n.scale;
    } else {
      ++n.digits[static_cast<size_t>(i)];
    }
  }
  Normalise(n);
}

// The value being formatted: an integer (exact) or a binary fraction, whose
// digits depend on how many the format wants.
struct Source {
  enum class Kind { Signed, Unsigned, Double, Float } kind;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;

  bool IsInteger() const { return kind == Kind::Signed || kind == Kind::Unsigned; }
  bool IsNaN() const { return !IsInteger() && std::isnan(d); }
  bool IsInfinite() const { return !IsInteger() && std::isinf(d); }
  // For fractions this is how many digits to ask of Digits; General also uses it as the limit
  // beyond which it turns to exponent form.
  int KeptDigits() const {
    return kind == Kind::Float ? kFloatDigits : kind == Kind::Double ? kDoubleDigits : kIntegerDigits;
  }

  // `significant` digits of a fraction, correctly rounded; 0: the fewest
  // digits that read back as the same value.
  Number Digits(int significant = 0) const {
    Number n;
    // Whole numbers ignore `significant`: all their digits are returned and the callers round.
    if (kind == Kind::Signed || kind == Kind::Unsigned) {
      uint64_t magnitude = u;
      if (kind == Kind::Signed) {
        n.negative = i < 0;
        // Negating after the cast to unsigned avoids signed overflow for the smallest int64_t,
        // whose magnitude 9223372036854775808 does not fit in int64_t.
        magnitude = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
      }
      n.digits = std::to_string(magnitude);
      n.scale = static_cast<int>(n.digits.size());
      Normalise(n);
      return n;
    }
    // The longest text comes from 120 significant digits: sign, digits, point and an exponent such
    // as "e-308" take 127 characters.
    char buffer[160];
    int length = 0;
    // A float must be converted as a float here: 0.1f gives "1e-01", while the same value taken as
    // a double would give 0.10000000149011612.
    if (significant <= 0) {
      auto result =
          kind == Kind::Float
              ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(d), std::chars_format::scientific)
              : std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
      length = static_cast<int>(result.ptr - buffer);
    } else {
      length = std::snprintf(buffer, sizeof buffer, "%.*e", std::min(significant, 120) - 1, d);
    }
    std::string_view text(buffer, static_cast<size_t>(std::max(length, 0)));
    if (!text.empty() && text.front() == '-') {
      n.negative = true;
      text.remove_prefix(1);
    }
    size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    int exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view exp = text.substr(e + 1);
      // std::from_chars accepts a minus sign but not a plus, and both conversions above write
      // "e+05" for positive exponents.
      if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
      std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    }
    // Taking digits alone skips the decimal point, whatever character the C locale makes snprintf
    // write.
    for (char c : mantissa)
      if (c >= '0' && c <= '9') n.digits.push_back(c);
    // The mantissa has one digit before the point, while Number puts the point before all digits,
    // hence one more: 1.5e2 becomes "15" with scale 3.
    n.scale = exponent + 1;
    Normalise(n);
    return n;
  }
};

// Groups by three from the right, so the first group takes the remainder: "1234567" is cut as 1,
// 234, 567. The input must be bare digits without sign or decimals.
std::string Group(std::string integer, const NumberCulture& c) {
  if (integer.size() <= 3) return integer;
  std::string out;
  size_t first = integer.size() % 3;
  if (first == 0) first = 3;
  out.append(integer, 0, first);
  for (size_t at = first; at < integer.size(); at += 3) {
    out += c.groupSeparator;
    out.append(integer, at, 3);
  }
  return out;
}

// Zeros trimmed from the digits are put back here: "12" with scale 4 gives "1200". Values below
// one give "0".
std::string IntegerPart(const Number& n) {
  if (n.scale <= 0) return "0";
  std::string out = n.digits.substr(0, static_cast<size_t>(std::min<int>(n.scale, static_cast<int>(n.digits.size()))));
  out.append(static_cast<size_t>(n.scale) - out.size(), '0');
  return out;
}

std::string FractionDigits(const Number& n, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) {
    // Indexes outside the digits stand for zeros on either side: 0.05 has scale -1, so its first
    // decimal has index -1 and reads 0, and the second has index 0 and reads 5.
    int index = n.scale + k;
    out.push_back(index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[static_cast<size_t>(index)] : '0');
  }
  return out;
}

// Digits with `precision` decimals, optionally grouped; no sign.
std::string Fixed(Number n, int precision, bool grouped, const NumberCulture& c) {
  // Integer digits plus decimals is the count to keep. Rounding has to come before IntegerPart, as
  // a carry can lengthen it: 999.996 with two decimals becomes 1,000.00 when grouped.
  Round(n, n.scale + precision);
  std::string out = IntegerPart(n);
  if (grouped) out = Group(out, c);
  if (precision > 0) out += c.decimalSeparator + FractionDigits(n, precision);
  return out;
}

// `minDigits` pads with zeros and never cuts: 5 with two digits gives "E+05", 123 stays "E+123".
// Without `alwaysSign` only a negative exponent shows its sign.
std::string Exponent(int value, char letter, bool alwaysSign, int minDigits, const NumberCulture& c) {
  std::string out(1, letter);
  if (value < 0)
    out += c.negativeSign;
  else if (alwaysSign)
    out += c.positiveSign;
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  return out + digits;
}

// d.ddd with `precision` decimals and the exponent part.
std::string Scientific(Number n, int precision, char letter, int minExponentDigits, const NumberCulture& c) {
  // One digit stands before the point, so `precision` decimals need one more digit kept. 1234.5
  // with precision 2 keeps "123" and scale 4, which gives "1.23E+003" when three exponent digits
  // are asked for.
  Round(n, precision + 1);
  std::string out(1, n.IsZero() ? '0' : n.digits[0]);
  if (precision > 0) {
    out += c.decimalSeparator;
    for (int k = 1; k <= precision; ++k)
      out.push_back(k < static_cast<int>(n.digits.size()) ? n.digits[static_cast<size_t>(k)] : '0');
  }
  return out + Exponent(n.IsZero() ? 0 : n.scale - 1, letter, true, minExponentDigits, c);
}

// The shortest of plain and exponent forms, as the general format writes it.
std::string General(Number n, int precision, bool roundIt, char letter, const NumberCulture& c) {
  if (roundIt) Round(n, precision);
  // Plain form holds while the integer digits fit in `precision` and at most three zeros follow
  // the point: 0.0001 has scale -3 and stays plain, 0.00001 has scale -4 and becomes "1E-05".
  bool scientific = !n.IsZero() && (n.scale > precision || n.scale < -3);
  std::string out;
  if (scientific) {
    out.push_back(n.digits[0]);
    if (n.digits.size() > 1) out += c.decimalSeparator + n.digits.substr(1);
    return out + Exponent(n.scale - 1, letter, true, 2, c);
  }
  out = IntegerPart(n);
  // Digits right of the point, counting zeros in front of them: 0.05 has one digit and scale -1,
  // so two decimals, "05".
  int fraction = static_cast<int>(n.digits.size()) - n.scale;
  if (fraction > 0) out += c.decimalSeparator + FractionDigits(n, fraction);
  return out;
}

// Fills the pattern in one pass, so inserted text is not searched for markers again. "{-}{n} {s}"
// with "12.00" and "%" gives "-12.00 %".
std::string Place(const std::string& pattern, const std::string& number, const std::string& symbol,
                  const NumberCulture& c) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 3, "{n}") == 0) {
      out += number;
      i += 3;
    } else if (pattern.compare(i, 3, "{s}") == 0) {
      out += symbol;
      i += 3;
    } else if (pattern.compare(i, 3, "{-}") == 0) {
      out += c.negativeSign;
      i += 3;
    } else {
      out.push_back(pattern[i++]);
    }
  }
  return out;
}

std::optional<std::string> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

std::optional<std::string> Standard(const Source& src, char letter, int precision, bool hasPrecision,
                                    const NumberCulture& c, std::string* error) {
  // Clearing bit 0x20 upper-cases an ASCII letter; Run passes nothing else. The original `letter`
  // is kept because its case selects the case of hex digits and of the exponent letter.
  char upper = static_cast<char>(letter & ~0x20);
  // Tested before the letter, so NaN and infinity give their symbols under every letter, D and X
  // included.
  if (src.IsNaN()) return c.nanSymbol;
  if (src.IsInfinite()) return src.d < 0 ? c.negativeInfinitySymbol : c.positiveInfinitySymbol;
  auto sign = [&](const Number& n, const std::string& body) {
    return (n.negative ? c.negativeSign : std::string()) + body;
  };
  int kept = src.KeptDigits();
  switch (upper) {
    case 'D': {
      if (!src.IsInteger()) return Fail(error, "D is for whole numbers");
      Number n = src.Digits();
      std::string digits = IntegerPart(n);
      // Precision is a minimum count of digits and leaves out the sign: -42 under "D5" becomes
      // "-00042".
      if (static_cast<int>(digits.size()) < precision)
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      return sign(n, digits);
    }
    case 'X': {
      if (!src.IsInteger()) return Fail(error, "X is for whole numbers");
      // Negative values show their 64-bit two's complement form, as every signed type is held as
      // int64_t: -1 under "X" gives sixteen F digits and no minus sign.
      uint64_t bits = src.kind == Source::Kind::Signed ? static_cast<uint64_t>(src.i) : src.u;
      char buffer[32];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
      std::string digits(buffer, result.ptr);
      if (upper == letter)
        std::transform(digits.begin(), digits.end(), digits.begin(),
                       [](char ch) { return static_cast<char>(ch >= 'a' && ch <= 'f' ? ch - 32 : ch); });
      if (static_cast<int>(digits.size()) < precision)
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      return digits;
    }
    case 'F':
    case 'N': {
      Number n = src.Digits(kept);
      int p = hasPrecision ? precision : c.numberDecimalDigits;
      std::string body = Fixed(n, p, upper == 'N', c);
      // Fixed rounded its own copy, so the same rounding is repeated here to settle the sign.
      // -0.001 under "F2" becomes zero, which drops the flag and gives "0.00" instead of "-0.00".
      Round(n, n.scale + p);
      return sign(n, body);
    }
    case 'P': {
      Number n = src.Digits(kept);
      // Multiplies by 100 exactly by moving the point. Zero must keep scale 0, otherwise
      // IntegerPart would write "00".
      if (!n.IsZero()) n.scale += 2;
      int p = hasPrecision ? precision : c.percentDecimalDigits;
      std::string body = Fixed(n, p, true, c);
      Round(n, n.scale + p);
      return Place(n.negative ? c.percentNegativePattern : c.percentPositivePattern, body, c.percentSymbol, c);
    }
    case 'C': {
      Number n = src.Digits(kept);
      int p = hasPrecision ? precision : c.currencyDecimalDigits;
      std::string body = Fixed(n, p, true, c);
      Round(n, n.scale + p);
      return Place(n.negative ? c.currencyNegativePattern : c.currencyPositivePattern, body, c.currencySymbol, c);
    }
    case 'E': {
      int p = hasPrecision ? precision : 6;
      // Asks for more than the usual digits when the precision needs them: "E20" on a double
      // fetches 21.
      Number n = src.Digits(std::max(kept, p + 1));
      std::string body = Scientific(n, p, letter, 3, c);
      Round(n, p + 1);
      return sign(n, body);
    }
    case 'G':
    case 'R': {
      char e = letter == 'g' || letter == 'r' ? 'e' : 'E';
      // R ignores its precision, and "G0" means the same as "G". `kept` then only decides between
      // plain and exponent form: 1e14 as a double stays plain, 1e15 becomes "1E+15".
      if (upper == 'R' || !hasPrecision || precision == 0) {
        // Fractions: the fewest digits that read back as the same value.
        Number n = src.Digits(0);
        return sign(n, General(n, kept, false, e, c));
      }
      // "G17" on a double needs 17 digits, more than the 15 usually kept; smaller precisions start
      // from 15 and are cut in General.
      Number n = src.Digits(std::max(kept, precision));
      std::string body = General(n, precision, true, e, c);
      Round(n, precision);
      return sign(n, body);
    }
    default:
      return Fail(error, std::string("unknown standard format \"") + letter + "\"");
  }
}

// Splits at ";" outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char ch = format[i];
    if (ch == '\\') {
      ++i;
    } else if (ch == '\'' || ch == '"') {
      // A quote that is never closed runs to the end of the format, so a ";" after it does not
      // split.
      size_t close = format.find(ch, i + 1);
      i = close == std::string_view::npos ? format.size() : close;
    } else if (ch == ';') {
      out.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  // Added even when empty, so there is at least one section and falling back to index 0 is valid.
  out.push_back(format.substr(std::min(start, format.size())));
  return out;
}

// Section for positive (0), negative (1) or zero (2) values: a missing or
// empty one falls back to the first.
size_t PickSection(const std::vector<std::string_view>& sections, size_t wanted) {
  if (wanted < sections.size() && !sections[wanted].empty()) return wanted;
  return 0;
}

// Length of an exponent part ("E+00") starting at `i`, or 0 when the letter
// is a plain character.
size_t ExponentPart(std::string_view s, size_t i) {
  // `i` is the index of the letter itself. At least one zero must follow the optional sign: "E+00"
  // gives 4, while "E5" or a final "e" gives 0.
  size_t k = i + 1;
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
  if (k >= s.size() || s[k] != '0') return 0;
  while (k < s.size() && s[k] == '0') ++k;
  return k - i;
}

bool StartsWithPerMille(std::string_view s, size_t i) { return s.substr(i).starts_with("\u2030"); }

// Works in two passes. The first measures the chosen section, then scales and rounds the number to
// fit it; the second walks the section again and writes digits and literal text. Both must skip
// quotes, escapes and exponent parts alike, or the measured positions no longer match.
std::string Custom(const Source& src, std::string_view format, const NumberCulture& c) {
  if (src.IsNaN()) return c.nanSymbol;
  if (src.IsInfinite()) return src.d < 0 ? c.negativeInfinitySymbol : c.positiveInfinitySymbol;
  std::vector<std::string_view> sections = Sections(format);
  Number n = src.Digits(src.KeptDigits());
  size_t section = PickSection(sections, n.IsZero() ? 2 : n.negative ? 1 : 0);

  std::string_view s;
  int digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0, scaleAdjust = 0;
  bool scientific = false, thousandSeps = false;
  for (;;) {
    s = sections[section];
    digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0, scaleAdjust = 0;
    scientific = false, thousandSeps = false;
    int thousandPos = -1, thousandCount = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      char ch = s[i];
      switch (ch) {
        case '#':
          ++digitCount;
          break;
        case '0':
          // Until the scan ends, `firstDigit` is the index of the first "0" placeholder and
          // `lastDigit` the index just past the last one; "#" only adds to the count.
          if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // A comma counts only after a placeholder and before the point. Commas in a row at one
          // position are counted together; a comma at a later position shows that the earlier one
          // stood between digits, which means grouping.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\\':
          ++i;
          break;
        case '\'':
        case '"': {
          size_t close = s.find(ch, i + 1);
          i = close == std::string_view::npos ? s.size() : close;
          break;
        }
        case 'E':
        case 'e':
          if (size_t len = ExponentPart(s, i)) {
            scientific = true;
            i += len - 1;
          }
          break;
        default:
          if (StartsWithPerMille(s, i)) scaleAdjust += 3;
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // Commas directly before the point divide by a thousand each: "0,," shows 1234567 as "1". In
      // "#,##0," the first comma groups and the last divides, giving "1,235".
      if (thousandPos == decimalPos)
        scaleAdjust -= thousandCount * 3;
      else
        thousandSeps = true;
    }
    if (!n.IsZero()) {
      n.scale += scaleAdjust;
      // Plain patterns keep the integer digits plus one digit for each placeholder after the
      // point; exponent patterns keep one for each placeholder in all.
      Round(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
      // A value that rounds away moves to the zero section, which has to be measured afresh: -0.01
      // under "0.0;-0.0;nil" gives "nil". The second round ends at once because a zero is neither
      // scaled nor rounded.
      if (n.IsZero()) {
        size_t zero = PickSection(sections, 2);
        if (zero != section) {
          section = zero;
          continue;
        }
      }
    }
    break;
  }

  // From here both are positions relative to the point: zeros are forced from `firstDigit` integer
  // places down to `lastDigit`, which is zero or negative. "#,##0.00#" gives 1 and -2.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos, adjust;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // `digPos` counts the integer places left and falls below zero after the point. `adjust` is
    // the surplus of digits over placeholders when positive, and the placeholders still without a
    // digit when negative: 42 under "0000" starts at 4 and -2.
    digPos = std::max(n.scale, decimalPos);
    adjust = n.scale - decimalPos;
  }
  size_t dig = 0;
  auto nextDigit = [&]() -> char { return dig < n.digits.size() ? n.digits[dig++] : '\0'; };

  std::string out;
  // The sign belongs to the first section only; the others write their own.
  if (n.negative && section == 0 && !n.IsZero()) out += c.negativeSign;
  auto separatorAfter = [&] {
    // Runs before `digPos` is lowered, so `digPos - 1` integer digits are still to come: in
    // 1234567 the first separator follows the 1, with six left.
    if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += c.groupSeparator;
  };
  bool decimalWritten = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    // The point counts as well, since a pattern may have no integer placeholder: ".00" shows 12.3
    // as "12.30".
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // More integer digits than placeholders: they all go at the first one.
      while (adjust > 0) {
        char d = nextDigit();
        out.push_back(d ? d : '0');
        separatorAfter();
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char d;
        if (adjust < 0) {
          ++adjust;
          // The number has no digit this far left. "0000" turns 42 into "0042", while a lone "#"
          // writes nothing at all for zero.
          d = digPos <= firstDigit ? '0' : '\0';
        } else {
          d = nextDigit();
          // Digits have run out on the right; zeros continue only as far as the last "0"
          // placeholder, so 1.5 under "0.00#" gives "1.50".
          if (!d) d = digPos > lastDigit ? '0' : '\0';
        }
        if (d) {
          out.push_back(d);
          separatorAfter();
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point is written only if a decimal is forced or a digit is left for a "#": "0.##"
        // shows 5 as "5" and 5.5 as "5.5".
        if (lastDigit < 0 || (decimalPos < digitCount && dig < n.digits.size())) {
          out += c.decimalSeparator;
          decimalWritten = true;
        }
        break;
      case ',':
        break;
      case '%':
        out += c.percentSymbol;
        break;
      case '\\':
        if (i + 1 < s.size()) out.push_back(s[++i]);
        break;
      case '\'':
      case '"': {
        size_t close = s.find(ch, i + 1);
        size_t end = close == std::string_view::npos ? s.size() : close;
        out.append(s.substr(i + 1, end - i - 1));
        // Leaves `i` on the closing quote, which the loop then steps over; an unclosed quote
        // prints the rest of the section.
        i = end;
        break;
      }
      case 'E':
      case 'e': {
        size_t len = scientific ? ExponentPart(s, i) : 0;
        if (!len) {
          out.push_back(ch);
          break;
        }
        bool alwaysSign = s[i + 1] == '+';
        // The length less the letter and any sign is the least number of exponent digits: "E+00"
        // gives 2.
        int zeros = static_cast<int>(len) - 1 - (s[i + 1] == '+' || s[i + 1] == '-' ? 1 : 0);
        // `decimalPos` digits stand before the point, so the exponent makes up the rest: 1234
        // under "0.00E+00" has scale 4 and one such digit, giving "1.23E+03".
        int exponent = n.IsZero() ? 0 : n.scale - decimalPos;
        out += Exponent(exponent, ch, alwaysSign, zeros, c);
        i += len - 1;
        break;
      }
      default:
        if (StartsWithPerMille(s, i)) {
          out += c.perMilleSymbol;
          // The sign takes three bytes in UTF-8, and the loop itself steps over the last one.
          i += 2;
        } else {
          out.push_back(ch);
        }
        break;
    }
  }
  return out;
}

std::optional<std::string> Run(const Source& src, std::string_view format, const NumberCulture& c, std::string* error) {
  // Braces are refused even inside quotes or after a backslash.
  if (format.find_first_of("{}") != std::string_view::npos) return Fail(error, "a format cannot hold braces");
  if (format.empty()) return Standard(src, 'G', 0, false, c, error);
  char letter = format[0];
  bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  std::string_view rest = format.substr(1);
  // At most nine digits, so the value fits an int before it is capped. A longer run of digits
  // makes the whole format a custom pattern.
  bool digitsOnly =
      rest.size() <= 9 && std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  // A single letter is always read as a standard format, so an unknown one such as "k" fails
  // instead of being printed as literal text.
  if (isLetter && digitsOnly) {
    int precision = 0;
    if (!rest.empty()) std::from_chars(rest.data(), rest.data() + rest.size(), precision);
    return Standard(src, letter, std::min(precision, kMaxPrecision), !rest.empty(), c, error);
  }
  return Custom(src, format, c);
}

}  // namespace

std::optional<std::string> NumberFormatter::Format(int64_t value, std::string_view format, const NumberCulture& culture,
                                                   std::string* error) {
  Source s{Source::Kind::Signed};
  s.i = value;
  return Run(s, format, culture, error);
}

// Kept apart from the signed overload so that values above the int64_t maximum keep their
// magnitude.
std::optional<std::string> NumberFormatter::Format(uint64_t value, std::string_view format,
                                                   const NumberCulture& culture, std::string* error) {
  Source s{Source::Kind::Unsigned};
  s.u = value;
  return Run(s, format, culture, error);
}

std::optional<std::string> NumberFormatter::Format(double value, std::string_view format, const NumberCulture& culture,
                                                   std::string* error) {
  Source s{Source::Kind::Double};
  s.d = value;
  return Run(s, format, culture, error);
}

std::optional<std::string> NumberFormatter::Format(float value, std::string_view format, const NumberCulture& culture,
                                                   std::string* error) {
  // Widening to double is exact; the kind remembers that only seven digits count and that the
  // shortest form must be found as a float.
  Source s{Source::Kind::Float};
  s.d = value;
  return Run(s, format, culture, error);
}

}  // namespace Text
