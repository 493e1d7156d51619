#include "compute/survey_io/record.h"

#include <locale.h>
#include <stdlib.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "frames/angle_units.h"

namespace qv {
namespace {

// How much of a failing field the message of a ConversionError quotes.
constexpr std::size_t kQuotedFieldLength = 64;

constexpr std::array<bool, 256> MakeFieldCharTable() {
  std::array<bool, 256> table{};
  for (auto& t : table) t = true;
  for (unsigned char separator : {'\0', '\t', ' ', ',', ';'}) table[separator] = false;
  return table;
}
constexpr std::array<bool, 256> kFieldChar = MakeFieldCharTable();

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Value of a hexadecimal digit, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Significant decimal digits that an unsigned 64-bit integer always holds, and
// the largest power of ten that long double holds exactly (5^27 < 2^64).
constexpr int kExactDigits = 19;
constexpr int kExactPowerOfTen = 27;
constexpr std::array<long double, kExactPowerOfTen + 1> kPowersOfTen = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// An exponent beyond this is out of every range; larger written exponents are
// held at it so that the count cannot overflow.
constexpr long kExponentCap = 1000000;

// Number conversion must not follow the regional settings of the process (the
// desktop toolkit installs the user's locale, whose decimal separator may be a
// comma): the C locale is used explicitly.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

// The general conversion: glibc's strtold is correctly rounded.  `text` has
// already passed the syntax check.
long double SlowReal(std::string_view text) {
  constexpr std::size_t kStackRoom = 256;
  char stack[kStackRoom];
  std::string heap;
  const char* z;
  if (text.size() < kStackRoom) {
    text.copy(stack, text.size());
    stack[text.size()] = '\0';
    z = stack;
  } else {
    heap.assign(text);
    z = heap.c_str();
  }
  return strtold_l(z, nullptr, CLocale());
}

}  // namespace

ConversionError::ConversionError(std::string_view field)
    : std::runtime_error("not a number: \"" + std::string(field.substr(0, kQuotedFieldLength)) +
                         (field.size() > kQuotedFieldLength ? "...\"" : "\"")) {}

bool IsFieldChar(unsigned char c) {
  return kFieldChar[c];
}

int SplitRecord(std::string_view line, FieldList& fields) {
  const char* p = line.data();
  const char* const end = p + line.size();
  int count = 0;
  for (;;) {
    while (p != end && !kFieldChar[static_cast<unsigned char>(*p)]) ++p;
    if (p == end) break;
    const char* start = p;
    while (p != end && kFieldChar[static_cast<unsigned char>(*p)]) ++p;
    if (count < INT_MAX) ++count;
    if (count <= kFieldListSize) {
      fields.entry[count] = std::string_view(start, static_cast<std::size_t>(p - start));
    }
  }
  fields.count = count;
  return count;
}

bool IsDataRecord(const FieldList& fields, int count, int minimum) {
  return fields[1] != "0" && count >= minimum;
}

std::string_view NameField(std::string_view field, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return Utf8Prefix(field, kNameLength);
  return field.substr(0, kNameLength);
}

std::optional<int32_t> ParseInteger(std::string_view field) {
  // The common case first, in one short loop: one to nine decimal digits,
  // whose value always fits.  Any other text takes the general way below.
  constexpr std::size_t kDigitsThatAlwaysFit = 9;
  if (!field.empty() && field.size() <= kDigitsThatAlwaysFit) {
    int32_t value = 0;
    std::size_t k = 0;
    for (; k < field.size() && IsDigit(field[k]); ++k) value = value * 10 + (field[k] - '0');
    if (k == field.size()) return value;
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  int base = 10;
  std::string_view rest = field.substr(i);
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    i += 2;
  } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    base = 16;
    i += 1;
  }
  if (i == field.size()) return std::nullopt;
  // The largest magnitude of the sign: 2^31 for a negative value, 2^31 - 1 else.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  uint64_t magnitude = 0;
  for (; i < field.size(); ++i) {
    int digit = base == 16 ? HexDigit(field[i]) : (IsDigit(field[i]) ? field[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (magnitude > limit) return std::nullopt;
  }
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                  : static_cast<int32_t>(magnitude);
}

int32_t IntegerField(std::string_view field) {
  const std::optional<int32_t> value = ParseInteger(field);
  if (!value) throw ConversionError(field);
  return *value;
}

namespace {

// The common case of ParseReal, in one pass: [+-]? digits [. digits] with at
// most kExactDigits digits in all, no exponent.  The digits form M exactly and
// the decimals k count the power: the value is M · 10^0 or M / 10^k, one
// correctly rounded operation, the very operations the general way does for
// such a text (which also gives 0 for M = 0 and the sign last), so the bits
// are the same.  False for any other text, which takes the general way.
bool ShortReal(std::string_view field, long double& value) {
  const char* p = field.data();
  const char* const end = p + field.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;
  uint64_t mantissa = 0;
  std::size_t digits = 0;
  std::size_t decimals = 0;
  for (; p != end && IsDigit(*p); ++p, ++digits) mantissa = mantissa * 10 + (*p - '0');
  if (p != end && *p == '.') {
    for (++p; p != end && IsDigit(*p); ++p, ++digits, ++decimals) {
      mantissa = mantissa * 10 + (*p - '0');
    }
  }
  if (p != end || digits == 0 || digits > static_cast<std::size_t>(kExactDigits)) return false;
  value = 0.0L;
  if (mantissa != 0) {
    value = decimals == 0 ? static_cast<long double>(mantissa) * kPowersOfTen[0]
                          : static_cast<long double>(mantissa) / kPowersOfTen[decimals];
  }
  if (negative) value = -value;
  return true;
}

// The mantissa of a real's text: the first kExactDigits significant digits as
// an integer M and the power of ten that scales M to the written value.
struct DecimalMantissa {
  uint64_t mantissa = 0;
  int64_t scale = 0;
  bool exact = true;       // no nonzero digit beyond those in M
  std::size_t digits = 0;  // digits written, before and after the point
};

// Reads the digits and the point of `field` from `i` on; `i` ends after them.
DecimalMantissa ReadMantissa(std::string_view field, std::size_t& i) {
  const std::size_t n = field.size();
  DecimalMantissa m;
  int significant = 0;
  for (; i < n && IsDigit(field[i]); ++i, ++m.digits) {
    int d = field[i] - '0';
    if (significant == 0 && d == 0) continue;
    if (significant < kExactDigits) {
      m.mantissa = m.mantissa * 10 + static_cast<uint64_t>(d);
      ++significant;
    } else {
      m.exact = m.exact && d == 0;
      ++m.scale;
    }
  }
  if (i < n && field[i] == '.') {
    for (++i; i < n && IsDigit(field[i]); ++i, ++m.digits) {
      int d = field[i] - '0';
      if (significant == 0 && d == 0) {
        --m.scale;
      } else if (significant < kExactDigits) {
        m.mantissa = m.mantissa * 10 + static_cast<uint64_t>(d);
        ++significant;
        --m.scale;
      } else {
        m.exact = m.exact && d == 0;
      }
    }
  }
  return m;
}

// The exponent after 'e' or 'E' at `i`, if any (0 without one), capped at
// kExponentCap; `i` ends after it.  No value for an 'e' without digits.
std::optional<long> ReadExponent(std::string_view field, std::size_t& i) {
  const std::size_t n = field.size();
  long exponent = 0;
  if (i < n && (field[i] == 'e' || field[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (field[i] == '+' || field[i] == '-')) negativeExponent = field[i++] == '-';
    std::size_t first = i;
    for (; i < n && IsDigit(field[i]); ++i) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (field[i] - '0');
    }
    if (i == first) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  return exponent;
}

}  // namespace

std::optional<long double> ParseReal(std::string_view field) {
  if (long double value; ShortReal(field, value)) return value;

  const std::size_t n = field.size();
  std::size_t i = 0;
  bool negative = false;
  if (i < n && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  const DecimalMantissa m = ReadMantissa(field, i);
  if (m.digits == 0) return std::nullopt;
  const std::optional<long> exponent = ReadExponent(field, i);
  if (!exponent || i != n) return std::nullopt;

  long double value;
  const int64_t power = m.scale + *exponent;
  if (m.mantissa == 0) {
    value = 0.0L;
  } else if (m.exact && power >= 0 && power <= kExactPowerOfTen) {
    // M and 10^k are exact, so the one product is correctly rounded.
    value = static_cast<long double>(m.mantissa) * kPowersOfTen[power];
  } else if (m.exact && power < 0 && -power <= kExactPowerOfTen) {
    // Likewise the one quotient.
    value = static_cast<long double>(m.mantissa) / kPowersOfTen[-power];
  } else {
    // The sign is left to the caller's negation below.
    value = SlowReal(field.substr(negative || field[0] == '+' ? 1 : 0));
    if (std::isinf(value)) return std::nullopt;
  }
  return negative ? -value : value;
}

long double RealField(std::string_view field) {
  const std::optional<long double> value = ParseReal(field);
  if (!value) throw ConversionError(field);
  return *value;
}

PointRecord ReadPointRecord(const FieldList& fields, TextEncoding encoding) {
  PointRecord p;
  p.name = NameField(fields[1], encoding);
  p.BDeg = IntegerField(fields[2]);
  p.BMin = IntegerField(fields[3]);
  p.BSec = RealField(fields[4]);
  p.LDeg = IntegerField(fields[5]);
  p.LMin = IntegerField(fields[6]);
  p.LSec = RealField(fields[7]);
  p.BSecText = fields[4];
  p.LSecText = fields[7];
  return p;
}

std::optional<PointRecord> ParsePointRecord(const FieldList& fields, TextEncoding encoding) {
  PointRecord p;
  p.name = NameField(fields[1], encoding);
  const std::optional<int32_t> bDeg = ParseInteger(fields[2]);
  if (!bDeg) return std::nullopt;
  const std::optional<int32_t> bMin = ParseInteger(fields[3]);
  if (!bMin) return std::nullopt;
  const std::optional<long double> bSec = ParseReal(fields[4]);
  if (!bSec) return std::nullopt;
  const std::optional<int32_t> lDeg = ParseInteger(fields[5]);
  if (!lDeg) return std::nullopt;
  const std::optional<int32_t> lMin = ParseInteger(fields[6]);
  if (!lMin) return std::nullopt;
  const std::optional<long double> lSec = ParseReal(fields[7]);
  if (!lSec) return std::nullopt;
  p.BDeg = *bDeg;
  p.BMin = *bMin;
  p.BSec = *bSec;
  p.LDeg = *lDeg;
  p.LMin = *lMin;
  p.LSec = *lSec;
  p.BSecText = fields[4];
  p.LSecText = fields[7];
  return p;
}

long double ArcSeconds(int32_t degrees, int32_t minutes, long double seconds) {
  const int64_t whole = int64_t{degrees} * kSecondsPerDegreeIn<int64_t> +
                        int64_t{minutes} * kSecondsPerMinuteIn<int64_t>;
  return static_cast<long double>(whole) + seconds;
}

}  // namespace qv
