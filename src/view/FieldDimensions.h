#pragma once

#include "model/FieldDimensions.h"

// The dimensions of the field the scene shows: the document's, taken at each
// rebuild.
extern FieldDimensions fieldDimensions;
