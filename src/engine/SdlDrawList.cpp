/*
 * Draws sprites, text, lines and meshes with an SDL_Renderer. Input comes in canvas points with y
 * up; Out maps it into output pixels, still y up, and Y flips it for SDL. BeginFrame must come
 * first in a frame, since it sets the size and fit these use, trims the caches and clears the
 * output. BeginCamera and the PushClip stack then narrow where draws land, and a draw under an
 * empty clip returns at once. Cached sprite and glyph textures are shared by draws of different
 * colours, so each such draw sets its own tint.
 */
#include "engine/SdlDrawList.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/Screen.h"
#include "engine/SpriteSet.h"
#include "engine/TextFonts.h"
#include "engine/TextLayout.h"
#include "engine/TextureCache.h"
#include "engine/UiClip.h"

namespace engine {
namespace {

constexpr size_t kMaxFonts = 64;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A sprite's texture and its nine-slice border in the image's pixels.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int sliceBorder = 0;
};
// One deleter for both caches, as glyph runs store a bare texture and sprites a SpriteTexture.
struct DestroyTexture {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(const SpriteTexture& t) const { SDL_DestroyTexture(t.texture); }
};
template <class Key>
using SdlTextures = TextureCache<Key, SDL_Texture*, DestroyTexture>;
using CachedTexture = TextureEntry<SDL_Texture*>;
using CachedSprite = TextureEntry<SpriteTexture>;

// A text's lines, kept while the text, its font, size and width stay.
using LayoutKey = std::tuple<std::string, std::string, int, long>;
constexpr size_t kMaxLayouts = 512;

}  // namespace

// What the list keeps between calls. The renderer is borrowed and the cached textures belong to
// it, so it must outlive this object, whose destructor destroys them.
struct SdlDrawList::Impl {
  SDL_Renderer* renderer = nullptr;
  int width = 0;
  int height = 0;
  bool ttf = false;
  // Sprites by name and size step. A list that lives long (the window's)
  // lets the sprite set's copy of an image go once it is a texture.
  TextureCache<std::tuple<std::string, int>, SpriteTexture, DestroyTexture> sprites{0};
  bool keepImages = true;
  uint64_t spritesGeneration = SpriteSet::Generation();
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
  // Glyph runs by font, text, size, weight, direction and script.
  SdlTextures<std::tuple<std::string, std::string, int, bool, bool, std::string>> texts{0};
  // Rendered frames since the last sweep of glyph runs, and the text cache's
  // use count then: runs not used since are no longer shown.
  int framesSinceSweep = 0;
  uint64_t sweepMark = 0;
  std::map<LayoutKey, std::vector<TextLine>> layouts;
  // Font names to draw with, by the font asked for; a piece's font number indexes the list.
  std::map<std::string, std::vector<std::string>> chains;
  unsigned fontsGeneration = 0;
  // Problems already reported, so a missing font logs once and not at each draw.
  std::set<std::string> loggedFonts;

  // Fonts are closed before TTF_Quit, which runs only if this list's TTF_Init succeeded.
  ~Impl() {
    sprites.Clear();
    texts.Clear();
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (ttf) TTF_Quit();
  }

  // For a rectangle pass its upper edge, y + height, as SDL counts from the top. With height 600,
  // y 100 becomes 500.
  float Y(float y) const { return static_cast<float>(height) - y; }

  // Draws come in canvas points; the canvas is fitted into the output.
  Screen::Fit fit;
  Vec2 Out(Vec2 p) const { return fit.ToWindow(p); }
  Rect Out(const Rect& r) const {
    const Vec2 at = Out(Vec2{r.x, r.y});
    return {at.x, at.y, r.width * fit.scale, r.height * fit.scale};
  }

  // The camera's area and the mask clips inside it, in output pixels (y up).
  std::optional<Rect> cameraClip;
  std::vector<Rect> clips;
  bool Hidden() const { return !clips.empty() && (clips.back().width <= 0 || clips.back().height <= 0); }
  void ApplyClip() {
    // The innermost clip is already cut to those around it, so it alone is enough.
    const std::optional<Rect> r = clips.empty() ? cameraClip : std::optional<Rect>(clips.back());
    // An empty SDL clip rectangle would turn clipping off: Hidden() skips those draws instead.
    if (!r || r->width <= 0 || r->height <= 0) {
      SDL_RenderSetClipRect(renderer, nullptr);
      return;
    }
    // Rounds both edges and subtracts, so neighbouring clips share an edge: x 10.4 and width 10.3
    // give 10..21, 11 pixels wide.
    const long x0 = std::lround(r->x), x1 = std::lround(r->x + r->width);
    const long top = std::lround(Y(r->y + r->height)), bottom = std::lround(Y(r->y));
    const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(top), static_cast<int>(x1 - x0),
                        static_cast<int>(bottom - top)};
    SDL_RenderSetClipRect(renderer, &clip);
  }

  // Returns null when no texture can be made; nothing is cached then, so the next draw tries
  // again. Sizes with the same SizeStep share a texture.
  const CachedSprite* Sprite(const std::string& name, int want) {
    const auto key = std::make_tuple(name, SpriteSet::SizeStep(want));
    if (const CachedSprite* found = sprites.Find(key)) return found;
    const SpriteImage& img = SpriteSet::Get(name, want);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (t == nullptr) {
      Log::Error(std::string("sdl: cannot make a texture: ") + SDL_GetError());
      return nullptr;
    }
    if (img.rgba.empty() && !img.alpha.empty()) {
      // A one-channel picture goes up as white at its opacity.
      std::vector<uint8_t> rgba(img.alpha.size() * 4);
      for (size_t i = 0; i < img.alpha.size(); ++i) {
        const std::array<uint8_t, 4> px = img.Pixel(i);
        std::copy(px.begin(), px.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i * 4));
      }
      SDL_UpdateTexture(t, nullptr, rgba.data(), img.width * 4);
    } else {
      SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Added before Release below, as it still reads the image's size and border.
    const CachedSprite* made = sprites.Add(key, {t, img.sliceBorder}, img.width, img.height);
    if (!keepImages) SpriteSet::Release(name, want);  // `img` goes with it
    return made;
  }

  // Textures of pictures changed under their names are made again.
  void FollowSpriteChanges() {
    if (spritesGeneration == SpriteSet::Generation()) return;
    const bool named = SpriteSet::ChangesSince(spritesGeneration, [this](const std::string& name) {
      sprites.DropIf([&name](const auto& key, const CachedSprite&) { return std::get<0>(key) == name; });
    });
    // Without a list of names to go by, any texture may be old, so the cache is emptied.
    if (!named) sprites.Clear();
    spritesGeneration = SpriteSet::Generation();
  }

  // Opens a font once per size and weight. Null means text support did not start, no file was
  // found or the file did not open; callers must check.
  TTF_Font* Font(const std::string& font, int size, bool bold) {
    if (!ttf) return nullptr;
    const auto key = std::make_tuple(font, size, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string path = TextFonts::File(font, bold);
    if (path.empty()) {
      if (loggedFonts.insert("none").second) Log::Error("text: no DejaVu font found; texts are not drawn");
      return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (f == nullptr) {
      if (loggedFonts.insert(path).second) Log::Error("text: cannot open " + path + ": " + TTF_GetError());
      return nullptr;
    }
    // A font without a bold face of its own is emboldened.
    if (bold && path == TextFonts::File(font, false)) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts.emplace(key, f);
    return f;
  }

  const std::vector<std::string>& Chain(const std::string& font) {
    auto it = chains.find(font);
    if (it == chains.end()) it = chains.emplace(font, TextFonts::Chain(font)).first;
    return it->second;
  }

  // Right-to-left and shaped scripts go through the shaper with their own
  // direction and script; the font is shared, so each use sets both.
  static void Shape(TTF_Font* f, bool rightToLeft, const std::string& script) {
    TTF_SetFontDirection(f, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // A script code has four letters; anything else is set to Zyyy, the code for common
    // characters, so no earlier text's script lingers.
    TTF_SetFontScriptName(f, script.size() == 4 ? script.c_str() : "Zyyy");
  }

  int Measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  CachedTexture* Run(TTF_Font* f, const std::string& font, const TextPiece& piece, int size, bool bold) {
    // The key holds what changes the pixels. Colour is not in it: runs are rendered white and
    // tinted when drawn, so one texture serves any colour.
    const auto key = std::make_tuple(font, piece.text, size, bold, piece.rightToLeft, piece.script);
    if (CachedTexture* found = texts.Find(key)) return found;
    Shape(f, piece.rightToLeft, piece.script);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surf == nullptr) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surf);
    const int w = surf->w, h = surf->h;
    SDL_FreeSurface(surf);
    if (t == nullptr) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return texts.Add(key, t, w, h);
  }

  void Copy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst) { SDL_RenderCopyF(renderer, t, &src, &dst); }

  void NineSlice(const CachedSprite& img, const SDL_FRect& dst) {
    SDL_Texture* t = img.texture.texture;
    // The border takes at most half the image, and on screen at most half the target. Across, a
    // border of 20 in a 64-pixel image drawn 30 wide gives source cuts 0, 20, 44, 64 and target
    // cuts 0, 15, 15, 30; the empty middle is skipped.
    const int s = std::min({img.texture.sliceBorder, img.width / 2, img.height / 2});
    const float b = std::min({static_cast<float>(s), dst.w / 2, dst.h / 2});
    const int sx[4] = {0, s, img.width - s, img.width};
    const int sy[4] = {0, s, img.height - s, img.height};
    // Whole-pixel edges shared by neighbouring pieces: no gaps, no double blends.
    const float dx[4] = {std::round(dst.x), std::round(dst.x + b), std::round(dst.x + dst.w - b), std::round(dst.x + dst.w)};
    const float dy[4] = {std::round(dst.y), std::round(dst.y + b), std::round(dst.y + dst.h - b), std::round(dst.y + dst.h)};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
        const SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        if (src.w > 0 && src.h > 0 && d.w > 0 && d.h > 0) Copy(t, src, d);
      }
  }

  // A strip with a one-pixel feather on each side, so edges are smooth.
  void Stroke(const std::vector<Vec2>& in, const std::vector<float>& widths, const std::vector<Color>& colors) {
    std::vector<Vec2> pts;
    std::vector<float> w;
    std::vector<Color> col;
    for (size_t i = 0; i < in.size(); ++i) {
      // Points closer than 0.01 to the last kept one go, since dir divides by the distance between
      // neighbours. Their widths and colours go with them, so the three lists stay in step.
      if (!pts.empty() && (in[i] - pts.back()).Length() < 0.01f) continue;
      pts.push_back(in[i]);
      w.push_back(widths[i]);
      col.push_back(colors[i]);
    }
    if (pts.size() < 2) return;
    const size_t n = pts.size();
    auto dir = [&](size_t a, size_t b) {
      const Vec2 d = pts[b] - pts[a];
      const float l = d.Length();
      return Vec2{d.x / l, d.y / l};
    };
    std::vector<SDL_Vertex> verts;
    verts.reserve(n * 4);
    for (size_t i = 0; i < n; ++i) {
      Vec2 t;
      float miter = 1;
      if (i == 0) {
        t = dir(0, 1);
      } else if (i == n - 1) {
        t = dir(n - 2, n - 1);
      } else {
        const Vec2 a = dir(i - 1, i), b = dir(i, i + 1);
        t = a + b;
        const float l = t.Length();
        // A line that turns straight back has no middle direction, so the next segment's is used.
        t = l > 1e-4f ? Vec2{t.x / l, t.y / l} : b;
        const float cosHalf = t.x * a.x + t.y * a.y;
        // Widens the joint so the strip keeps its thickness: a right angle has cosHalf 0.707 and a
        // miter of 1.41. The floor of 0.35 caps it near 2.86, so sharp turns do not grow long
        // spikes.
        miter = 1 / std::max(cosHalf, 0.35f);
      }
      const Vec2 normal{-t.y, t.x};
      const float half = std::max(w[i], 0.0f) / 2;
      // Lines thinner than a pixel fade instead of shrinking.
      const float alphaScale = std::min(1.0f, std::max(w[i], 0.0f));
      // Width 4 is solid to 1.5 either side and fades out by 2.5. Width 0.5 has no solid core,
      // fades out by 0.75 and is drawn at half opacity.
      const float inner = std::max(half - 0.5f, 0.0f) * miter, outer = (half + 0.5f) * miter;
      SDL_Color c = ToSdl(col[i]);
      c.a = static_cast<Uint8>(std::lround(c.a * alphaScale));
      SDL_Color clear = c;
      clear.a = 0;
      for (const auto& [off, cc] : {std::pair{outer, clear}, std::pair{inner, c}, std::pair{-inner, c}, std::pair{-outer, clear}}) {
        const Vec2 p = pts[i] + normal * off;
        // Four vertices a point, from one side to the other; the index step below counts on this
        // order.
        verts.push_back(SDL_Vertex{SDL_FPoint{p.x, Y(p.y)}, cc, SDL_FPoint{0, 0}});
      }
    }
    std::vector<int> idx;
    idx.reserve((n - 1) * 18);
    for (size_t i = 0; i + 1 < n; ++i) {
      const int a = static_cast<int>(i * 4), b = static_cast<int>((i + 1) * 4);
      for (int k = 0; k < 3; ++k) {
        // Three bands a segment, each of two triangles: the solid core between two fading rims.
        // Three points make 12 vertices and 36 indices.
        idx.insert(idx.end(), {a + k, a + k + 1, b + k, a + k + 1, b + k + 1, b + k});
      }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }
};

SdlDrawList::SdlDrawList(SDL_Renderer* renderer, bool keepSpriteImages) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  impl_->keepImages = keepSpriteImages;
  // A failure here costs only the texts: Font then returns null and Text gives up, while the other
  // draws still work.
  if (TTF_Init() == 0) {
    impl_->ttf = true;
  } else {
    Log::Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
  }
}

SdlDrawList::~SdlDrawList() = default;

size_t SdlDrawList::CachedTextCount() const { return impl_->texts.Count(); }
size_t SdlDrawList::CachedTextBytes() const { return impl_->texts.Bytes(); }
size_t SdlDrawList::CachedSpriteBytes() const { return impl_->sprites.Bytes(); }

void SdlDrawList::BeginFrame(int width, int height) {
  // Fonts and layouts are dropped between frames only, never while a text
  // draws with them; glyph runs do not keep their font.
  if (impl_->fonts.size() > kMaxFonts) {
    for (auto& [k, f] : impl_->fonts) TTF_CloseFont(f);
    impl_->fonts.clear();
  }
  if (impl_->layouts.size() > kMaxLayouts || impl_->fontsGeneration != TextFonts::Generation()) {
    // Layouts hold font numbers that index the chains, so the two are cleared together.
    impl_->layouts.clear();
    impl_->chains.clear();
    impl_->fontsGeneration = TextFonts::Generation();
  }
  // Bytes of one full screen at 4 a pixel: 1920 x 1080 gives 8294400. A side of 0 counts as 1, so
  // the budget does not drop to nothing.
  const size_t screen = static_cast<size_t>(std::max(width, 1)) * static_cast<size_t>(std::max(height, 1)) * 4;
  impl_->sprites.SetBudget(screen * kSpriteBudgetScreens);
  impl_->texts.SetBudget(screen * kTextBudgetScreens);
  // Before the frame's draws, so changed pictures do not show with their old texture.
  impl_->FollowSpriteChanges();
  impl_->sprites.BeginFrame();
  impl_->texts.BeginFrame();
  if (++impl_->framesSinceSweep >= kTextKeepFrames) {
    // Drops runs not used since the previous sweep, so an unused run stays for between one and two
    // sweep periods unless the budget takes it sooner.
    impl_->texts.DropUnusedSince(impl_->sweepMark);
    impl_->sweepMark = impl_->texts.Clock();
    impl_->framesSinceSweep = 0;
  }
  impl_->width = width;
  impl_->height = height;
  impl_->fit = Screen::FitFor(width, height);
  impl_->cameraClip.reset();
  impl_->clips.clear();
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
  SDL_RenderClear(impl_->renderer);
}

void SdlDrawList::BeginCamera(const Rect& area, bool clear, Color clearColor) {
  const Rect r = impl_->Out(area);
  const SDL_Rect clip{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(impl_->Y(r.y + r.height))),
                      static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
  SDL_RenderSetClipRect(impl_->renderer, &clip);
  impl_->cameraClip = r;
  impl_->clips.clear();
  if (!clear) return;
  const SDL_Color c = ToSdl(clearColor);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(impl_->renderer, &clip);
}

void SdlDrawList::EndCamera() {
  impl_->cameraClip.reset();
  impl_->clips.clear();
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
}

void SdlDrawList::PushClip(const Rect& rect) {
  Rect r = impl_->Out(rect);
  if (!impl_->clips.empty()) {
    // An inner clip can only shrink what shows: 0..100 with 50..150 inside leaves 50..100.
    r = UiClip::Intersect(impl_->clips.back(), r);
  } else if (impl_->cameraClip) {
    r = UiClip::Intersect(*impl_->cameraClip, r);
  }
  // Pushed even when empty, so PushClip and PopClip still pair up.
  impl_->clips.push_back(r);
  impl_->ApplyClip();
}

void SdlDrawList::PopClip() {
  if (impl_->clips.empty()) return;
  impl_->clips.pop_back();
  impl_->ApplyClip();
}

void SdlDrawList::Sprite(const SpriteDraw& d) {
  if (impl_->Hidden()) return;
  // The sign of the size does not mirror; flipX and flipY do.
  const float w = std::fabs(d.size.x) * impl_->fit.scale, h = std::fabs(d.size.y) * impl_->fit.scale;
  const Vec2 center = impl_->Out(d.center);
  if (w < 0.5f || h < 0.5f || d.color.a <= 0 || d.sprite.empty()) return;
  // Nine-slice sprites are drawn at the screen's scale so their corners map pixel to pixel.
  const bool sliced = d.angle == 0 && !d.flipX && !d.flipY && SpriteSet::IsSliced(d.sprite);
  const float uiScale = std::max(0.25f, impl_->fit.scale);
  // A sliced sprite asks for 128 at scale 1 and 192 at 1.5, whatever its size on screen; others
  // ask for their longer side, so 40.2 by 20 wants 41.
  const int want = sliced ? static_cast<int>(std::lround(128 * uiScale)) : static_cast<int>(std::ceil(std::max(w, h)));
  const CachedSprite* img = impl_->Sprite(d.sprite, want);
  if (img == nullptr) return;
  SDL_Texture* t = img->texture.texture;
  const SDL_Color c = ToSdl(d.color);
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  const SDL_FRect dst{center.x - w / 2, impl_->Y(center.y) - h / 2, w, h};
  if (sliced && img->texture.sliceBorder > 0) {
    impl_->NineSlice(*img, dst);
    return;
  }
  const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise with y down; ours is counter-clockwise with y up.
  SDL_RenderCopyExF(impl_->renderer, t, nullptr, &dst, -d.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlDrawList::Polyline(const std::vector<Vec2>& points, float widthPx, Color color) {
  if (impl_->Hidden()) return;
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec2& p : points) out.push_back(impl_->Out(p));
  impl_->Stroke(out, std::vector<float>(points.size(), widthPx * impl_->fit.scale),
                std::vector<Color>(points.size(), color));
}

void SdlDrawList::GradientPolyline(const std::vector<Vec2>& points, const std::vector<float>& widthsPx,
                                  const std::vector<Color>& colors) {
  if (impl_->Hidden()) return;
  // The shortest list decides; what the others have beyond it is ignored.
  const size_t n = std::min({points.size(), widthsPx.size(), colors.size()});
  std::vector<Vec2> out;
  std::vector<float> widths;
  out.reserve(n);
  widths.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    out.push_back(impl_->Out(points[i]));
    widths.push_back(widthsPx[i] * impl_->fit.scale);
  }
  impl_->Stroke(out, widths, {colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(n)});
}

void SdlDrawList::Text(const TextDraw& canvasDraw) {
  if (impl_->Hidden()) return;
  if (canvasDraw.text.empty() || canvasDraw.color.a <= 0) return;
  // Laid out in output pixels, so glyphs are drawn at the window's size.
  TextDraw d = canvasDraw;
  d.position = impl_->Out(canvasDraw.position);
  d.sizePx *= impl_->fit.scale;
  d.maxWidth *= impl_->fit.scale;
  // Whole sizes limit the fonts opened: 14 at a fit scale of 1.5 is 21.
  const int size = std::clamp(static_cast<int>(std::lround(d.sizePx)), 4, 300);
  const std::vector<std::string>& chain = impl_->Chain(d.font);
  // Parsed at each draw although the layout is cached, since the colours come from here: a piece's
  // style is the index of its run.
  const std::vector<RichTextRun> runs = RichText::Parse(d.text, d.color);
  // Fonts open when a piece needs them, so a Latin text never opens a CJK font.
  auto fontAt = [&](size_t i, bool bold) -> TTF_Font* {
    // A number past the chain gives null; a bold font that cannot be opened gives way to the
    // regular one.
    if (i >= chain.size()) return nullptr;
    TTF_Font* f = impl_->Font(chain[i], size, bold);
    return f != nullptr || !bold ? f : impl_->Font(chain[i], size, false);
  };
  // The first font sets line height and baseline, so without it there is nothing to lay out by.
  TTF_Font* own = fontAt(0, false);
  if (own == nullptr) return;
  auto isBold = [&](const TextPiece& p) {
    return static_cast<size_t>(p.style) < runs.size() && runs[static_cast<size_t>(p.style)].bold;
  };
  // Measuring and drawing both pick the font here, first-font fallback included, so the widths
  // laid out fit the glyphs drawn.
  auto fontOf = [&](const TextPiece& p) {
    TTF_Font* f = fontAt(static_cast<size_t>(p.font), isBold(p));
    return f != nullptr ? f : fontAt(0, isBold(p));
  };

  // The width is rounded here and Lay gets the rounded one back from the key, so 200.4 and 200.2
  // share one layout whichever came first. 0 stands for no maxWidth given.
  const LayoutKey key{d.font, d.text, size, d.maxWidth > 0 ? std::lround(d.maxWidth) : 0L};
  auto laid = impl_->layouts.find(key);
  if (laid == impl_->layouts.end()) {
    std::vector<TextSpan> spans;
    for (size_t i = 0; i < runs.size(); ++i) spans.push_back({runs[i].text, static_cast<int>(i)});
    const auto provides = [&](int f, char32_t c) {
      TTF_Font* font = fontAt(static_cast<size_t>(f), false);
      return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
    };
    const auto measure = [&](const TextPiece& p) {
      TTF_Font* f = fontOf(p);
      // Same direction and script as Run sets, so measured and drawn widths agree.
      Impl::Shape(f, p.rightToLeft, p.script);
      return static_cast<float>(impl_->Measure(f, p.text));
    };
    laid = impl_->layouts
               .emplace(key, TextLayout::Lay(spans, static_cast<float>(std::get<3>(key)), static_cast<int>(chain.size()),
                                             provides, measure))
               .first;
  }
  const std::vector<TextLine>& lines = laid->second;

  const float skip = static_cast<float>(TTF_FontLineSkip(own));
  const float ascent = static_cast<float>(TTF_FontAscent(own));
  const float blockHeight = skip * static_cast<float>(lines.size());
  float top = d.position.y;  // in DrawList space
  // Three lines of skip 20 make 60. From position 100 the top is 130 for Center, 160 for Left,
  // where the position is the block's bottom, and 100 for Right, where it is the top.
  if (d.verticalAlign == TextAlign::Center) top += blockHeight / 2;
  if (d.verticalAlign == TextAlign::Left) top += blockHeight;
  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    // A right-to-left line starts at the box's right edge where a
    // left-to-right one starts at its left.
    TextAlign align = d.align;
    float anchor = d.position.x;
    if (line.rightToLeft && d.maxWidth > 0 && align != TextAlign::Center) {
      // At x 10 with maxWidth 200, Left becomes right-aligned at 210. Right turns into Left and
      // starts maxWidth further left.
      anchor += align == TextAlign::Left ? d.maxWidth : -d.maxWidth;
      align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
    }
    float x = anchor;
    if (align == TextAlign::Center) x -= line.width / 2;
    if (align == TextAlign::Right) x -= line.width;
    const float y = impl_->Y(top - skip * static_cast<float>(li));
    for (const TextPiece& p : line.pieces) {
      TTF_Font* f = fontOf(p);
      CachedTexture* tt = impl_->Run(f, chain[static_cast<size_t>(p.font) < chain.size() ? static_cast<size_t>(p.font) : 0], p,
                                   size, isBold(p));
      if (tt != nullptr) {
        const SDL_Color c = ToSdl(static_cast<size_t>(p.style) < runs.size() ? runs[static_cast<size_t>(p.style)].color : d.color);
        SDL_SetTextureColorMod(tt->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tt->texture, c.a);
        // Pieces of other fonts share the line's baseline.
        const float baseline = y + ascent - static_cast<float>(TTF_FontAscent(f));
        // Whole pixels and the texture's own size keep the glyphs sharp.
        const SDL_FRect dst{std::round(x), std::round(baseline), static_cast<float>(tt->width),
                            static_cast<float>(tt->height)};
        SDL_RenderCopyF(impl_->renderer, tt->texture, nullptr, &dst);
      }
      // Advances even when the piece has no texture, so what follows keeps its place.
      x += p.width;
    }
  }
}

void SdlDrawList::FillRect(const Rect& area, Color color) {
  if (impl_->Hidden()) return;
  const Rect r = impl_->Out(area);
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect f{r.x, impl_->Y(r.y + r.height), r.width, r.height};
  SDL_RenderFillRectF(impl_->renderer, &f);
}

void SdlDrawList::Mesh(const std::vector<UIVertex>& triangles) {
  if (impl_->Hidden()) return;
  std::vector<SDL_Vertex> v;
  // Vertices that do not fill a triangle are dropped: 7 give 6.
  v.reserve(triangles.size() - triangles.size() % 3);
  for (size_t i = 0; i < triangles.size() - triangles.size() % 3; ++i) {
    const UIVertex& t = triangles[i];
    const Vec2 p = impl_->Out(Vec2{t.position.x, t.position.y});
    v.push_back({{p.x, impl_->Y(p.y)}, {t.color.r, t.color.g, t.color.b, t.color.a}, {t.uv0.x, t.uv0.y}});
  }
  if (v.empty()) return;
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  // No texture and no indices: each three vertices in a row make a triangle in their own colours.
  SDL_RenderGeometry(impl_->renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace engine
