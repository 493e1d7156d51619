// The part of quavelor-eval --help that names, for each of a few CRS, the
// operation PROJ takes from it to ETRF2000-PL with its accuracy, asked of
// PROJ when the text is written, so that it is what the program will do.
#pragma once

#include <string>

namespace qv {

// One entry per EPSG code of `codes` (`count` of them), as
// InputCrs::OperationText() gives it or why the CRS cannot be used, wrapped
// to the width of a terminal, continuation lines indented.
std::string OperationsHelpText(const int* codes, int count);

}  // namespace qv
