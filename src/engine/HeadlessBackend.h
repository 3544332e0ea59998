#pragma once
// Runs the game without a display: frames advance by the fixed step, and
// the current object tree can be drawn through SDL's software renderer into
// pixels or a PNG file, the same drawing the window shows. Input comes from
// engine::Input's queue (pointer, keys, typed text), as tests fill it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HeadlessBackend {
 public:
  HeadlessBackend();
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  void StepFrames(int frames);
  // RGBA, top row first; empty (logged) on failure. The screen is this size
  // while drawing and gets its old size back afterwards.
  std::vector<uint8_t> Render(int width, int height);
  bool RenderToPng(const std::string& path, int width, int height);
  // Glyph runs the drawing keeps as textures, and their bytes.
  size_t CachedTexts() const;
  size_t CachedTextBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
