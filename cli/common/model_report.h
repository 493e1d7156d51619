// What both commands tell about their model on standard error: the model in
// use when the user did not name its file, and the model file that is
// missing or cannot be read, with the places it was sought in.  Texts are
// UTF-8, each line "PROGRAM: …" unless it continues the one before.
#pragma once

#include <string>
#include <string_view>

#include "cli/common/model_option.h"
#include "model/model_catalogue.h"

namespace qv {

// "PROGRAM: model quasi-geoidy: PL-geoid2021 (2021), PL-EVRF2007-NH (PATH)":
// the line without its line break, for the command's own way of writing it.
std::string ModelInUseLine(std::string_view program, const ModelDescription& description,
                           const std::string& path);

// That line written on standard error (quavelor-batch writes it as a message
// of its run instead).
void ReportModelInUse(std::string_view program, const ModelDescription& description,
                      const std::string& path);

// The places a missing model was sought in: "PROGRAM: szukano pliku modelu
// w:", then each place on a line of its own, indented by two blanks.
void ReportModelPlaces(std::string_view program, const CommandModel& model);

// "PROGRAM: *** Brak pliku: NAME", then the places as ReportModelPlaces()
// writes them.  (quavelor-batch's run writes the first line itself, as a
// message of the run; the command adds the places.)
void ReportMissingModel(std::string_view program, const CommandModel& model);

// "PROGRAM: *** Błędny plik modelu: REASON".
void ReportBadModel(std::string_view program, const std::string& reason);

}  // namespace qv
