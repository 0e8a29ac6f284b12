// The scene object that carries the advertisement manager, with the identifiers the game ships
// with; the first scene of the game creates it.
#pragma once

namespace engine {
class GameObject;
}

namespace ads {

engine::GameObject& CreateAdManagerObject();

}  // namespace ads
