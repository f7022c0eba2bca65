// Kept so that existing includes still build; include "platform/drawing.h".
#pragma once

#include "platform/drawing.h"
