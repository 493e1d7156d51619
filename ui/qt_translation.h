// Qt's own Polish translation: the standard dialogs (open, save, print, font,
// colour) and the standard buttons (Tak, Nie, Anuluj) read as they would on a
// Polish desktop.  The program's own texts are Polish already and stay as
// they are.
#pragma once

namespace qv {

// Loads "qtbase_pl" from Qt's translations folder and installs it in the
// application.  Returns false, changing nothing, when the translation is not
// installed.
bool InstallQtTranslation();

// Removes the translation again (for tests that need the untranslated texts).
void RemoveQtTranslation();

}  // namespace qv
