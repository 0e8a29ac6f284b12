// The build's baked pictures and sounds in use for as long as this lives, read as the game reads
// them headless: sizes at once, pixels only when asked for. For tests of scenes and their flow,
// which never look at the art's pixels and would otherwise paint every skin under test again.
#pragma once

#include "content/BakedAssets.h"

namespace testsupport {

class BuildAssets {
 public:
  BuildAssets() { content::BakedAssets::Get().Use(HUNTER_ASSET_DIR, false); }
  ~BuildAssets() { content::BakedAssets::Get().Use({}); }
  BuildAssets(const BuildAssets&) = delete;
  BuildAssets& operator=(const BuildAssets&) = delete;
};

}  // namespace testsupport
