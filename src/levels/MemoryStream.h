#pragma once
// The memory stream lives with the other streams.
#include "data/MemoryStream.h"
