// The names of blh.grs that task 5 cannot take for one point: a name that
// stands for more than one entry of task 4's point table, because it is
// given twice or because long names equal in their first 16 characters
// become one name by the name rule (PunktBardzoDlugi_1, PunktBardzoDlugi_2).
// Task 4 levels each vector with the entry it finds; task 5 lists these
// names in hn.wyr and leaves their vectors out, since two positions (whose N
// may differ by metres) would enter the network as one point.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "compute/adjustment/levelling_network.h"
#include "compute/tasks/satellite_levelling.h"
#include "compute/tasks/task_context.h"

namespace qv {

struct DoubtfulPoints {
  // The names as the vectors give them (the encoding of deltah.gps).
  std::unordered_set<std::string, NetworkNameHash, std::equal_to<>> names;
  // The lines of hn.wyr, one per name, in the order of blh.grs.
  std::vector<std::string> lines;
};

// The doubtful names of the point table of `tables`; reads blh.grs of the
// work folder again only when there are some, for the names as written.
// Throws Error when blh.grs cannot be read.
DoubtfulPoints FindDoubtfulPoints(const TaskContext& context, const LevellingTables& tables,
                                  const ReportText& say);

}  // namespace qv
