// How the windows speak of the model in use: the name of its normal heights
// and, for the mapping agency's official models, the lines that say whose
// model it is, which heights it leads to and under which licence.  The texts
// of the program's own model quavelor_5021RM are the windows' own.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/model_grid.h"

namespace qv {

// The credit the licence of the official models asks for.
inline constexpr std::string_view kOfficialModelCredit =
    "© Główny Urząd Geodezji i Kartografii, CC BY 4.0";

// Whether `model` is one of the agency's official models (PL-geoid2021,
// PL-geoid2011), whatever the form of its file.
bool IsOfficialModel(const ModelDescription& model);

// How the texts name the normal heights of `system`: "Kronstadt '86" or
// "PL-EVRF2007-NH".
std::string_view NormalHeightsName(HeightSystem system);

// "PL-EVRF2007-NH (EPSG:9651)".
std::string HeightSystemWithEpsg(HeightSystem system);

// The three lines that describe an official model under the main window's
// title: "model PL-geoid2021 Głównego Urzędu Geodezji i Kartografii",
// "wysokości normalne PL-EVRF2007-NH (EPSG:9651), układ PL-ETRF2000" and the
// credit.
std::array<std::string, 3> OfficialModelLines(const ModelDescription& model);

}  // namespace qv
