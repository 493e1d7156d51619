// The point table of task 4: the points of blh.grs that lie inside the model
// area, in file order, each with its name and its height anomaly N.  Entries
// are numbered from 1; names need not be unique, every accepted point gets an
// entry of its own.  The capacity is fixed and reserved once, when the table is
// made; the table never grows and allocates nothing afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "compute/survey_io/record.h"

namespace qv {

inline constexpr int32_t kPointCapacity = 100000;
// Room for a name of kNameLength characters in UTF-8, four bytes each at most.
inline constexpr std::size_t kUtf8NameBytes = 4 * kNameLength;

class PointTable {
 public:
  // Reserves kPointCapacity entries of `nameBytes` bytes of name each
  // (kNameLength for Windows-1250 names, kUtf8NameBytes for UTF-8 ones); the
  // table starts empty.
  explicit PointTable(std::size_t nameBytes = kNameLength);
  PointTable(const PointTable&) = delete;
  PointTable& operator=(const PointTable&) = delete;

  // Empties the table; the room stays reserved.
  void Clear() { count_ = 0; }

  // Stores `name` (its first NameBytes() bytes) and `N` (metres) as entry
  // Count() + 1.  False, and nothing stored, when the table is full.
  bool Add(std::string_view name, long double N);

  int32_t Count() const { return count_; }
  bool Full() const { return count_ == kPointCapacity; }
  std::size_t NameBytes() const { return nameBytes_; }

  // Entry k, 1 <= k <= Count().
  std::string_view Name(int32_t k) const {
    return {&names_[static_cast<size_t>(k - 1) * nameBytes_], lengths_[k - 1]};
  }
  long double N(int32_t k) const { return anomalies_[k - 1]; }

 private:
  std::size_t nameBytes_;
  int32_t count_ = 0;
  std::unique_ptr<char[]> names_;             // nameBytes_ bytes per entry
  std::unique_ptr<uint8_t[]> lengths_;        // bytes in use of each name
  std::unique_ptr<long double[]> anomalies_;  // N, metres
};

}  // namespace qv
