#pragma once
// Joins the layers at start-up: the lower layers reach the scenes, popups,
// analytics and the table store through hook tables, and this fills them
// with the real neighbours. Tests that need a neighbour fill only that hook.
class GameWiring {
 public:
  static void Install();
};
