// The one fix-up of a UI string after the string table is built.
#pragma once

namespace gq::data::textModification {

// Puts the superscript two of `char` of `str` in place of "u00b2" in `kmSquare`.
void modify();

}  // namespace gq::data::textModification
