// Sprites, levels, screens, collision maps and video settings.
#pragma once
#include "vidrane/buildable.h"
#include "vidrane/check.h"
#include "vidrane/cmanager.h"
#include "vidrane/files.h"
#include "vidrane/level.h"
#include "vidrane/lobject.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"
