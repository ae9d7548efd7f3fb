/*
 * Anchors the handle base class by defining its virtual destructor out of line.
 */
#include "graphics/ResourceHandle.h"

namespace lv {

ResourceHandle::~ResourceHandle() = default;

} // namespace lv
