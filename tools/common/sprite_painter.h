// Draws the placeholder frames of one manifest entry: a shape per kind of object, in
// its colour, on a transparent background so that collision shapes are real. Frame
// numbers are the contact sheets' (zsheet), painted into frames only when asked for.
#pragma once
#include <string>

#include "sprite_manifest.h"
#include "vidrane/sprite_writer.h"

namespace ztools {

// folder: the manifest's folder, for options that name files ("chars=@LettersCode").
bool PaintSprite(const SpriteSpec& spec, const std::string& folder, vidrane::SpriteWriter& out, std::string& error);

// The shapes PaintSprite knows, for messages and documentation.
const char* const* SpriteShapes();

}  // namespace ztools
