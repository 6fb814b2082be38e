// All the engine's math types in one include.
#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
