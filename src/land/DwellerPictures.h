#pragma once
// Which character pictures Dwellers.ini declares, for the content lists.
#include "content/DwellerPictures.h"

#include <string>

namespace lv {

class DataScriptBlockContainer;

// From the parsed file: a character's block, its "Anim" block, the frame size and the
// animations it names.
DwellerPictures dwellerPicturesFrom(const DataScriptBlockContainer& root);
// Parses the file; false when it cannot be read or holds no block.
bool readDwellerPictures(const std::u16string& name, DwellerPictures& pictures);

} // namespace lv
