#pragma once
// Joins the layers at start-up: the lower layers reach the scenes, popups,
// analytics, the level model and the table store through hook tables, and
// this fills them with the real neighbours; no component fills a hook of its
// own. Tests that need a neighbour fill only that hook.
#include <string>
#include <vector>

class GameWiring {
 public:
  // Fills every hook; a debug build then logs each one left unset.
  static void Install();
  // Parts of Install, for tests that stand up only these neighbours:
  // the profile's values that every game-server request sends;
  static void InstallServerLink();
  // and what the game-server link reads of the level being played.
  static void InstallLevelModel();
  // A run that must not reach the network (a seeded or replayed level, the
  // bot): the link reads the network as off, the profile asks no country
  // and the store page's version fails at once, so nothing is sent.
  static void InstallOffline();
  // The hooks left unset, as "Table.member", in table order.
  static std::vector<std::string> UnsetHooks();
  // The one list of hooks that Install leaves unset on purpose: the later
  // subsystems that fill them (the timed events, the level editor, the
  // store, ...) do not exist yet. Any other unset hook is a fault.
  static const std::vector<std::string>& LaterHooks();
};
