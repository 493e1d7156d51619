/*
 * Writes the lines about the model on standard error. ModelInUseLine only builds the text, so
 * ConsoleHost can send the same line through its own stream, while the Report functions write it
 * directly. Missing and unreadable models go through Complain, and the missing-model report is
 * followed by the places from ResolveCommandModel.
 */
#include "cli/common/model_report.h"

#include <cstdio>

#include "cli/common/command_messages.h"

namespace qv {

std::string ModelInUseLine(std::string_view program, const ModelDescription& description,
                           const std::string& path) {
  // ModelTitle gives the model's name and height system; the path follows in parentheses.
  return std::string(program) + ": model quasi-geoidy: " + ModelTitle(description) + " (" + path +
         ")";
}

void ReportModelInUse(std::string_view program, const ModelDescription& description,
                      const std::string& path) {
  std::fprintf(stderr, "%s\n", ModelInUseLine(program, description, path).c_str());
}

// Places are written in the order ResolveCommandModel stored them, one per line, after the heading
// line.
void ReportModelPlaces(std::string_view program, const CommandModel& model) {
  Complain(program, "szukano pliku modelu w:");
  for (const std::string& place : model.places) std::fprintf(stderr, "  %s\n", place.c_str());
}

// The name is soughtFileName, the last path component, not the full path.
void ReportMissingModel(std::string_view program, const CommandModel& model) {
  Complain(program, "*** Brak pliku: " + model.soughtFileName);
  ReportModelPlaces(program, model);
}

void ReportBadModel(std::string_view program, const std::string& reason) {
  Complain(program, "*** Błędny plik modelu: " + reason);
}

}  // namespace qv
