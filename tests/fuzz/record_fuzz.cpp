// Fuzz target of the record layer: one line is split, tested and converted.
// The results are checked against plain reference rules written here, so the
// target finds wrong answers as well as crashes.  What an input needs beyond
// its own bytes (the field list, the reference runs, a copy of a field) is
// kept from one input to the next, so that an input costs its checks only.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/survey_io/record.h"

// The reference rules and the checks are left out of the coverage that steers
// the fuzzer: it is to explore the record layer's code, and the bookkeeping of
// the checks' own branches would only slow every input down.
#if defined(__clang__)
#define QV_NOT_STEERING __attribute__((no_sanitize("coverage")))
#else
#define QV_NOT_STEERING
#endif

namespace {

QV_NOT_STEERING bool IsSeparator(unsigned char c) {
  return c == 0 || c == '\t' || c == ' ' || c == ',' || c == ';';
}

QV_NOT_STEERING void Runs(std::string_view line, std::vector<std::string_view>& runs) {
  runs.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (i > start) runs.push_back(line.substr(start, i - start));
  }
}

QV_NOT_STEERING void Check(bool condition) {
  if (!condition) std::abort();
}

QV_NOT_STEERING bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
QV_NOT_STEERING bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
QV_NOT_STEERING int HexValue(char c) {
  return IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : c - 'A' + 10;
}

// The integer rule: sign, optional hex prefix, digits; the signed value must
// fit 32 bits.
QV_NOT_STEERING bool ReferenceInteger(std::string_view s, int64_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == s.size()) return false;
  int64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    if (base == 10 ? !IsDigit(s[i]) : !IsHexDigit(s[i])) return false;
    magnitude = magnitude * base + (base == 10 ? s[i] - '0' : HexValue(s[i]));
    if (magnitude > (int64_t{1} << 32)) magnitude = int64_t{1} << 32;  // saturate: too big anyway
  }
  value = negative ? -magnitude : magnitude;
  return value >= INT32_MIN && value <= INT32_MAX;
}

// The real rule: sign, digits with an optional point (a digit on one side at
// least), optional exponent.
QV_NOT_STEERING bool ReferenceRealSyntax(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

// The tasks read their fields by the rules without an exception; the
// throwing forms are the same rules with a throw for no value, so they are
// called here only where they must give a value (an exception per bad input
// would cost more than the checks themselves).
QV_NOT_STEERING void CheckInteger(std::string_view field) {
  int64_t expected = 0;
  const bool valid = ReferenceInteger(field, expected);
  const std::optional<int32_t> got = qv::ParseInteger(field);
  Check(got.has_value() == valid);
  if (valid) {
    Check(*got == expected);
    Check(qv::IntegerField(field) == expected);
  }
}

QV_NOT_STEERING void CheckReal(std::string_view field) {
  bool valid = ReferenceRealSyntax(field);
  long double expected = 0;
  if (valid) {
    static std::string copy;  // strtold needs the field ended by a NUL
    copy.assign(field);
    expected = std::strtold(copy.c_str(), nullptr);
    if (expected == HUGE_VALL || expected == -HUGE_VALL) valid = false;
  }
  const std::optional<long double> got = qv::ParseReal(field);
  Check(got.has_value() == valid);
  if (valid) {
    Check(std::memcmp(&*got, &expected, 10) == 0);
    const long double thrown = qv::RealField(field);
    Check(std::memcmp(&thrown, &expected, 10) == 0);
  }
}

// The fields of the list: the runs while it holds them, nothing after.  The
// list is kept from input to input, so its entries past this line's fields
// still hold fields of earlier lines: the first number past the fields, the
// last number an earlier line filled and the first past the list's room must
// give nothing.  (The other numbers past the fields take the same path.)
QV_NOT_STEERING void CheckFields(const qv::FieldList& fields, int count,
                                 const std::vector<std::string_view>& runs) {
  static int earlierHeld = 0;  // fields held by the list for the previous input
  const int held = std::min(count, qv::kFieldListSize);
  for (int i = 1; i <= held; ++i) Check(fields[i] == runs[i - 1]);
  Check(fields[held + 1].empty());
  if (earlierHeld > held) Check(fields[earlierHeld].empty());
  Check(fields[qv::kFieldListSize + 1].empty());
  earlierHeld = held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  static std::vector<std::string_view> runs;
  Runs(line, runs);

  // Kept from the previous input: the split must not depend on what the list
  // held before.
  static qv::FieldList fields;
  int count = qv::SplitRecord(line, fields);
  Check(count == static_cast<int>(runs.size()));
  CheckFields(fields, count, runs);
  for (int minimum : {2, 3, 7, 8}) {
    bool expected = count >= minimum && runs[0] != "0";
    Check(qv::IsDataRecord(fields, count, minimum) == expected);
  }
  Check(qv::NameField(fields[1]) == fields[1].substr(0, qv::kNameLength));
  // In UTF-8: a prefix of at most 16 characters, all of the field when it is
  // shorter, and never a cut inside a well-formed character.
  const std::string_view utf8Name = qv::NameField(fields[1], qv::TextEncoding::Utf8);
  Check(fields[1].starts_with(utf8Name));
  Check(qv::Utf8Length(utf8Name) == std::min<std::size_t>(qv::Utf8Length(fields[1]), 16));
  if (qv::IsValidUtf8(fields[1])) Check(qv::IsValidUtf8(utf8Name));

  for (int i = 1; i <= 8 && i <= count; ++i) {
    CheckInteger(fields[i]);
    CheckReal(fields[i]);
  }
  // A point record: a value exactly when each of fields 1 to 7 converts, and
  // then the same record as the throwing form gives.
  const std::optional<qv::PointRecord> record = qv::ParsePointRecord(fields);
  bool convertible = count >= 7;
  for (int i = 2; convertible && i <= 7; ++i) {
    convertible = (i == 4 || i == 7) ? qv::ParseReal(fields[i]).has_value()
                                     : qv::ParseInteger(fields[i]).has_value();
  }
  Check(record.has_value() == convertible);
  if (record) {
    const qv::PointRecord read = qv::ReadPointRecord(fields);
    Check(read.name == record->name && read.BDeg == record->BDeg && read.BMin == record->BMin &&
          read.LDeg == record->LDeg && read.LMin == record->LMin &&
          read.BSecText == record->BSecText && read.LSecText == record->LSecText);
    Check(std::memcmp(&read.BSec, &record->BSec, 10) == 0 &&
          std::memcmp(&read.LSec, &record->LSec, 10) == 0);
    const long double b = qv::ArcSeconds(record->BDeg, record->BMin, record->BSec);
    const long double l = qv::ArcSeconds(record->LDeg, record->LMin, record->LSec);
    (void)b;
    (void)l;
  }
  return 0;
}
