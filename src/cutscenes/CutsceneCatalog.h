#pragma once
// The story scenes made by their class names ("ContextCutsceneIntro1"), for
// the overlay stacks that play them and for the scene runner. The chapter
// map takes a chapter and music and is made by its own constructor.

#include <string>
#include <string_view>
#include <vector>

class ContextCutscene;

namespace CutsceneCatalog {

// A new scene of that class, or null when no scene has that name.
ContextCutscene* make(std::u16string_view className);
// Every name make() knows, in the story's order.
const std::vector<std::u16string>& classNames();

}  // namespace CutsceneCatalog
