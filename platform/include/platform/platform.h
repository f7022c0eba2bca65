// The windowing layer in one include.
#pragma once

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/drawing.h"
#include "platform/help.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/print.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/types.h"
#include "platform/window.h"
