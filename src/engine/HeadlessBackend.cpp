/*
 * Draws the current object tree into an SDL surface in memory and returns its pixels or writes
 * them as a PNG. The surface, its software renderer and the draw list live together in Impl, are
 * created on the first render and are reused while the size stays the same.
 */
#include "engine/HeadlessBackend.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/Screen.h"
#include "engine/SdlDrawList.h"

namespace engine {

struct HeadlessBackend::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlDrawList> list;

  void Drop() {
    // Teardown runs against the order of creation: the list was built on the renderer, and the
    // renderer draws into the surface.
    list.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
  }
  ~Impl() { Drop(); }

  // The software renderer needs no video driver, so this works with no display.
  bool Ensure(int width, int height) {
    // Another size rebuilds everything, so texts cached by the old list go too.
    if (surface != nullptr && surface->w == width && surface->h == height) return true;
    Drop();
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
      Log::Error(std::string("headless: no surface: ") + SDL_GetError());
      return false;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
      Log::Error(std::string("headless: no software renderer: ") + SDL_GetError());
      Drop();
      return false;
    }
    list = std::make_unique<SdlDrawList>(renderer);
    return true;
  }
};

HeadlessBackend::HeadlessBackend() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::StepFrames(int frames) { Engine::StepFrames(frames); }

std::vector<uint8_t> HeadlessBackend::Render(int width, int height) {
  // Rejecting sizes of zero or less first keeps the casts to size_t below from wrapping.
  if (width <= 0 || height <= 0 || !impl_->Ensure(width, height)) return {};
  const int oldW = Screen::Width(), oldH = Screen::Height();
  Screen::SetSize(width, height);
  impl_->list->BeginFrame(width, height);
  RenderPipeline::Render(*impl_->list);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Rows are packed with no padding: a width of 640 gives a pitch of 2560 bytes.
  const int rc = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
  // Restored before the result is checked, so a failed read also leaves the old screen size.
  Screen::SetSize(oldW, oldH);
  if (rc != 0) {
    Log::Error(std::string("headless: cannot read the frame: ") + SDL_GetError());
    return {};
  }
  return pixels;
}

// Zero until a render has created the list.
size_t HeadlessBackend::CachedTexts() const { return impl_->list ? impl_->list->CachedTextCount() : 0; }
size_t HeadlessBackend::CachedTextBytes() const { return impl_->list ? impl_->list->CachedTextBytes() : 0; }

bool HeadlessBackend::RenderToPng(const std::string& path, int width, int height) {
  const std::vector<uint8_t> pixels = Render(width, height);
  return !pixels.empty() && PngWriter::Write(path, width, height, pixels);
}

}  // namespace engine
