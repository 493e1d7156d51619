// Task 6: normal heights carried from one height system into the other.
// hn_kron86 (heights in PL-KRON86-NH) → hn_evrf2007.1, and hn_evrf2007
// (heights in PL-EVRF2007-NH) → hn_kron86.1, each converted when present, by
// the shift ΔH of the PL-geoid2011 pair (model/height_shift.h):
// H_EVRF2007 = H_KRON86 + ΔH.  The records have the layout of blh_n: a name,
// B and L in degrees, minutes and seconds, the height in metres in field 8.
// A result line keeps the name, B and L as read and holds the height given,
// ΔH and the height converted (metres, 4 decimals), then the names of the two
// systems, from the one given to the one computed.
#pragma once

#include <string>
#include <string_view>

#include "compute/survey_io/record.h"
#include "compute/tasks/run_host.h"
#include "compute/tasks/task_context.h"
#include "compute/tasks/task_files.h"
#include "model/height_shift.h"
#include "platform/text_encoding.h"

namespace qv {

// The line of the result for one data record of an input of heights in
// `given` (`line` as read, split into `fields`, in `encoding`), appended to
// `out`: the result, the out-of-area line or the bad-record line.  Reads only
// its arguments.
void HeightSystemsResult(const HeightShift& shift, HeightSystem given, TextEncoding encoding,
                         std::string_view line, const FieldList& fields, std::string& out);

// Runs the task's jobs whose input is in the work folder, one after the
// other: for each the start message "<input>-><result>", the result begun as
// the input begins (BeginLike), the line of every data record (on
// context.threads threads).  Reads the pair first (LoadedHeightShift).
// Throws Error when a file cannot be opened, read or written, or the pair
// cannot be read.
RunOutcome RunHeightSystemsTask(const TaskContext& context);

}  // namespace qv
