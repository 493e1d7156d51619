// Where the program keeps what it remembers between starts: the user's
// settings of the toolkit (QSettings) under one organisation and application
// name, so that every remembered value lives in the same file.
#pragma once

namespace qv {

inline constexpr const char* kSettingsOrganisation = "Quavelor";
inline constexpr const char* kSettingsApplication = "Quavelor_5021RM";

}  // namespace qv
