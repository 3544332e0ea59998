#pragma once
// Which of the two game-server base addresses a build talks to.
enum class URLList : int {
  Dev = 0,
  Release = 1,
};
