/*
 * Stores point names and N in fixed arrays reserved in the constructor. Add writes each new entry
 * at the next free index until kPointCapacity entries are held.
 */
#include "compute/tasks/point_table.h"

#include <algorithm>

namespace qv {

PointTable::PointTable(std::size_t nameBytes)
    : nameBytes_(nameBytes),
      names_(new char[static_cast<size_t>(kPointCapacity) * nameBytes]),
      lengths_(new uint8_t[kPointCapacity]),
      anomalies_(new long double[kPointCapacity]) {}

bool PointTable::Add(std::string_view name, long double N) {
  if (Full()) return false;
  // A longer name is cut to nameBytes_ bytes, and only the bytes kept are counted in its length.
  const std::string_view kept = name.substr(0, nameBytes_);
  std::copy(kept.begin(), kept.end(), &names_[static_cast<size_t>(count_) * nameBytes_]);
  lengths_[count_] = static_cast<uint8_t>(kept.size());
  anomalies_[count_] = N;
  ++count_;
  return true;
}

}  // namespace qv
