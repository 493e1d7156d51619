// The style of the face a font is shown in, as the face's font files name it
// ("Regular", "Bold", "Bold Italic"): the names a font dialog lists.  The name
// the toolkit makes up from a font's weight and slant is translated with the
// toolkit's texts ("Normalny" in Polish) and stands in no such list.
#pragma once

#include <QFont>
#include <QString>

namespace qv {

// The style of the face `font` is shown in whose weight and slant are those
// the face shows; empty when the face's family has no such style (a bold or
// slant made up by the renderer).  A style name that `font` carries itself
// is not asked: it may be left over from a choice since made bold or regular.
QString FaceStyleName(const QFont& font);

}  // namespace qv
