// "Showcase": a small proving ground for the world renderer -- terrain, sky, fog, one of each
// animal playing a clip, a rifle in the rifle camera. Its switches are statics so an automation
// script can flip them between screenshots; `animals` and `hunt` are read when the scene is built.
#pragma once

#include <string>

namespace scenes {

struct Showcase {
  static bool fog;          // fog on
  static bool night;        // the night sky with stars, the night ambient light, the sun off
  static bool nightVision;  // the goggles on both cameras
  static bool viewCamera;   // the view camera; off leaves only the rifle camera drawing
  static int animals;       // animals in the herd, in rows of one of each species
  static bool closeUp;      // the view camera near the first row instead of back at the stand
  static int focus;         // 1 to 8: the view camera a few metres in front of that species; 0 off
  static bool hunt;         // live animals with controllers and receivers instead of the posed herd
  // "NAME head" or "NAME body": a bullet from the stand at that animal (hunt only); "Rock",
  // "Tree", "Water" or "Terrain": at that piece of scenery.
  static std::string shot;
  static float range;       // metres from its mark a shot leaves, on the line from the stand; 0: from the stand
  static int preset;        // the action camera's preset for the shots; -1: a random one for each
  static bool watch;        // the view camera beside the last shot's mark, to see its strike close by

  static void RegisterStatics();
  static void ResetStatics();  // tests: the values a fresh process starts with
};

void BuildShowcase();

}  // namespace scenes
