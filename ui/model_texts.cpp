/*
 * Answers the windows' questions about a model from kKnownModels and the height-system helpers:
 * whether it is an official model, how its heights are named, and the lines that describe it.
 */
#include "ui/model_texts.h"

#include "model/model_catalogue.h"

namespace qv {

bool IsOfficialModel(const ModelDescription& model) {
  // Every known model but the program's own (the first) is the agency's.
  for (size_t i = 1; i < std::size(kKnownModels); ++i) {
    if (model.name == kKnownModels[i].name) return true;
  }
  return false;
}

std::string_view NormalHeightsName(HeightSystem system) {
  // Only Kron86 gets its own text; every other system keeps HeightSystemName.
  return system == HeightSystem::Kron86 ? std::string_view("Kronstadt '86")
                                        : HeightSystemName(system);
}

std::string HeightSystemWithEpsg(HeightSystem system) {
  return std::string(HeightSystemName(system)) +
         " (EPSG:" + std::to_string(HeightSystemEpsg(system)) + ")";
}

std::array<std::string, 3> OfficialModelLines(const ModelDescription& model) {
  return {"model " + model.name + " Głównego Urzędu Geodezji i Kartografii",
          "wysokości normalne " + HeightSystemWithEpsg(model.heights) + ", układ PL-ETRF2000",
          std::string(kOfficialModelCredit)};
}

}  // namespace qv
