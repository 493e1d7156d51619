// The frame of the ellipsoidal heights of a run: PL-ETRF2000, the frame of the
// model, or PL-ETRF89.  The values are the codes 1 and 3 under which the
// program's frame choice knows them.
#pragma once

namespace qv {

enum class Frame : int {
  ETRF89 = 1,
  ETRF2000 = 3,
};

}  // namespace qv
