// Sprites, levels, screens, collision maps, the video output and samples.
#pragma once
#include "vidrane/buildable.h"
#include "vidrane/check.h"
#include "vidrane/cmanager.h"
#include "vidrane/files.h"
#include "vidrane/level.h"
#include "vidrane/lobject.h"
#include "vidrane/sample.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"
#include "vidrane/wav.h"
