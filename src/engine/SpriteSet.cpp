/*
 * Turns slash-separated sprite names into pictures and keeps the drawn ones by name and size step.
 * A lookup prefers images set at run time, then follows aliases, then the built-in ui and fx
 * names, then registered designs; a name that matches none gets a shared placeholder. All of this
 * lives in one registry that the static methods share. Changes to names drop the affected cached
 * results and advance a generation counter, from which users of the pictures can learn what to
 * refresh.
 */
#include "engine/SpriteSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "engine/SpritePaint.h"

namespace engine {
namespace {

using namespace paint;
// Nine-slice borders are given for a 128-pixel image and scale with it.
constexpr int kSliceBase = 128;

// ---------------------------------------------------------------- ui

void Button(SpriteCanvas& c, Color col) {
  // Painted from back to front: a dark lip shifted down by 0.1, an outline, the face shaded from
  // light at the top to dark at the bottom, and a pale sheen kept 0.06 inside the face.
  const Sdf s = [](Vec2 p) { return sdf::Box(p - Vec2{0, 0.04f}, {0.92f, 0.86f}, 0.5f); };
  c.Fill([&](Vec2 p) { return s(p - Vec2{0, -0.1f}); }, Shade(col, 0.5f));
  c.Fill([&](Vec2 p) { return s(p) - 0.04f; }, Shade(col, 0.45f));
  c.Fill(s, [col](Vec2 p) { return Mix(Mix(col, kWhite, 0.35f), Shade(col, 0.82f), SmoothStep(0.8f, -0.8f, p.y)); });
  c.Fill([&](Vec2 p) { return sdf::Intersect(sdf::Box(p - Vec2{0, 0.42f}, {0.8f, 0.3f}, 0.3f), s(p) + 0.06f); },
         Color{1, 1, 1, 0.3f});
}

void Panel(SpriteCanvas& c, bool dark) {
  const Sdf s = [](Vec2 p) { return sdf::Box(p, {0.9f, 0.9f}, 0.45f); };
  if (dark) {
    c.Fill([&](Vec2 p) { return s(p) - 0.04f; }, Color{0.55f, 0.6f, 0.95f, 0.6f});
    c.Fill(s, [](Vec2 p) { return Mix(Color{0.16f, 0.18f, 0.4f, 0.88f}, Color{0.1f, 0.1f, 0.26f, 0.9f}, SmoothStep(0.8f, -0.8f, p.y)); });
    return;
  }
  DropShadow(c, s, 0.25f);
  c.Fill([&](Vec2 p) { return s(p) - 0.06f; }, Color{0.55f, 0.33f, 0.18f, 1});
  c.Fill(s, [](Vec2 p) { return Mix(Color{1, 0.98f, 0.92f, 1}, Color{0.98f, 0.9f, 0.76f, 1}, SmoothStep(0.8f, -0.8f, p.y)); });
  // Ring keeps only a thin band around the line where the distance is -0.1, which draws an inner
  // frame following the rounded corners.
  c.Fill([&](Vec2 p) { return sdf::Ring(s(p) + 0.1f, 0.015f); }, Color{0.85f, 0.7f, 0.5f, 0.8f});
}

void Background(SpriteCanvas& c) {
  const Vec2 e = c.Extent();
  // The box reaches slightly past the image so that border pixels are fully covered.
  c.Fill([e](Vec2 p) { return sdf::Box(p, e * 1.01f, 0); }, [e](Vec2 p) {
    const float t = (p.y / e.y + 1) / 2;
    return Mix(Color{0.16f, 0.27f, 0.6f, 1}, Color{0.45f, 0.22f, 0.55f, 1}, t);
  });
  // Each entry is x, y, radius and alpha. The y values go beyond 1 because the design is portrait:
  // at 9:16 the extent is about {1, 1.78}.
  static const std::array<std::array<float, 4>, 9> bokeh{{{-0.6f, 1.3f, 0.35f, 0.10f},
                                                         {0.5f, 1.55f, 0.5f, 0.08f},
                                                         {0.2f, 0.9f, 0.2f, 0.10f},
                                                         {-0.3f, -1.4f, 0.45f, 0.07f},
                                                         {0.55f, -1.0f, 0.28f, 0.09f},
                                                         {-0.45f, 0.3f, 0.18f, 0.06f},
                                                         {0.45f, 0.1f, 0.38f, 0.05f},
                                                         {-0.1f, -0.5f, 0.25f, 0.05f},
                                                         {0.1f, 1.7f, 0.15f, 0.12f}}};
  for (const auto& b : bokeh)
    c.Fill([&](Vec2 p) { return sdf::Circle(p - Vec2{b[0], b[1]}, b[2]); }, Color{1, 1, 1, b[3]}, 0.04f);
}

// ---------------------------------------------------------------- effects

void Glow(SpriteCanvas& c, float power) {
  c.Fill([](Vec2 p) { return sdf::Circle(p, 1); }, [power](Vec2 p) {
    // Alpha falls from 1 at the centre to 0 at the rim, faster for a higher power: at half the
    // radius, power 3 leaves 0.125 and power 1.2 about 0.44.
    const float k = std::pow(Clamp01(1 - Len(p)), power);
    return Color{1, 1, 1, k};
  });
}

void Placeholder(SpriteCanvas& c) {
  c.Fill([](Vec2 p) { return sdf::Box(p, {1.01f, 1.01f}, 0); }, [](Vec2 p) {
    // Maps -1..1 to 0..8 on each axis, giving an 8 by 8 checkerboard.
    const int cx = static_cast<int>(std::floor((p.x + 1) * 4)), cy = static_cast<int>(std::floor((p.y + 1) * 4));
    return ((cx + cy) & 1) != 0 ? Color{1, 0, 1, 1} : Color{0, 0, 0, 1};
  });
}

// ---------------------------------------------------------------- resolution

struct Registry {
  struct Meta {
    bool known = false;
    bool sliced = false;
  };
  std::map<std::string, Meta> meta;  // what a name resolved to, so drawing skips the parse
  // Keyed by name and size step. Get hands out references into these images, so erasing an entry
  // ends their life.
  std::map<std::pair<std::string, int>, std::unique_ptr<SpriteImage>> cache;
  std::map<std::string, std::string> aliases;
  // Names already warned about, so that a missing sprite drawn every frame logs once.
  std::set<std::string> logged;
  std::map<std::string, SpriteResolver> designs;  // by first word
  std::map<std::string, SpriteImage> images;       // made at run time, drawn as they are
  uint64_t generation = 0;
  // The names changed one by one (an alias, a set picture) and when; before
  // `wideChange` any picture may have changed.
  std::vector<std::pair<uint64_t, std::string>> changes;
  uint64_t wideChange = 0;
  void NameChanged(const std::string& name) {
    ++generation;
    constexpr size_t kKept = 64;
    if (changes.size() >= kKept) {
      // The dropped entry's generation becomes the limit: a reader that has seen it misses
      // nothing, an older one must refresh everything. After 65 name changes from the start,
      // entries 2 to 65 remain and wideChange is 1.
      wideChange = changes.front().first;
      changes.erase(changes.begin());
    }
    changes.emplace_back(generation, name);
  }
  void WideChange() {
    ++generation;
    // The single entries are of no use now, as any reader behind this generation has to refresh
    // everything.
    wideChange = generation;
    changes.clear();
  }
};

Registry& R() {
  // Created on first use and never freed, so it still exists while other static objects are being
  // destroyed.
  static Registry* r = new Registry;
  return *r;
}

std::optional<SpriteDesign> ResolveUi(const std::vector<std::string>& w) {
  // Matching is strict: a surplus or unknown word makes the whole name unknown instead of falling
  // back to a similar picture.
  if (w.size() < 2) return std::nullopt;
  const std::string& k = w[1];
  const size_t n = w.size();
  // Square designs with a nine-slice border of 44 pixels in the 128-pixel base image.
  auto sliced = [](std::function<void(SpriteCanvas&)> f) { return SpriteDesign{1, 44, std::move(f)}; };
  if (k == "button") {
    Color col{0.33f, 0.76f, 0.25f, 1};
    if (n == 3) {
      if (w[2] == "grey") {
        col = {0.62f, 0.64f, 0.7f, 1};
      } else if (const std::optional<Color> named = NamedColor(w[2])) {
        col = *named;
      } else {
        return std::nullopt;
      }
    } else if (n != 2) {
      return std::nullopt;
    }
    // The colour is copied into the closure because drawing happens after this function has
    // returned.
    return sliced([col](SpriteCanvas& c) { Button(c, col); });
  }
  if (k == "panel") {
    if (n == 2) return sliced([](SpriteCanvas& c) { Panel(c, false); });
    if (n == 3 && w[2] == "dark") return sliced([](SpriteCanvas& c) { Panel(c, true); });
    return std::nullopt;
  }
  // Of the names with further words, only the bar's fill is left at this point; the ones below
  // take exactly two words.
  if (n != 2) {
    if (k == "bar" && n == 3 && w[2] == "fill")
      return sliced([](SpriteCanvas& c) {
        // Slightly smaller than the box of the plain bar below, so the fill fits inside its track.
        const Sdf s = [](Vec2 p) { return sdf::Box(p, {0.94f, 0.7f}, 0.68f); };
        c.Fill(s, [](Vec2 p) { return Mix(Color{0.6f, 0.95f, 0.4f, 1}, Color{0.2f, 0.65f, 0.15f, 1}, SmoothStep(0.6f, -0.6f, p.y)); });
        c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, 0.3f}, {0.8f, 0.14f}, 0.14f); }, Color{1, 1, 1, 0.35f});
      });
    return std::nullopt;
  }
  if (k == "board")
    return sliced([](SpriteCanvas& c) {
      const Sdf s = [](Vec2 p) { return sdf::Box(p, {0.94f, 0.94f}, 0.4f); };
      DropShadow(c, s, 0.35f);
      c.Fill([&](Vec2 p) { return s(p) - 0.03f; }, Color{0.75f, 0.8f, 1, 0.85f});
      c.Fill(s, Color{0.14f, 0.16f, 0.36f, 0.86f});
    });
  if (k == "bar")
    return sliced([](SpriteCanvas& c) {
      const Sdf s = [](Vec2 p) { return sdf::Box(p, {0.96f, 0.76f}, 0.74f); };
      c.Fill([&](Vec2 p) { return s(p) - 0.04f; }, Color{0.1f, 0.08f, 0.2f, 0.9f});
      c.Fill(s, Color{0.25f, 0.22f, 0.4f, 0.95f});
    });
  if (k == "round")
    return sliced([](SpriteCanvas& c) { c.Fill([](Vec2 p) { return sdf::Box(p, {0.96f, 0.96f}, 0.5f); }, kWhite); });
  if (k == "shadow")
    return sliced([](SpriteCanvas& c) { c.Fill([](Vec2 p) { return sdf::Box(p, {0.7f, 0.7f}, 0.4f); }, Color{0, 0, 0, 0.45f}, 0.12f); });
  if (k == "white")
    return SpriteDesign{1, 0, [](SpriteCanvas& c) { c.Fill([](Vec2 p) { return sdf::Box(p, {1.01f, 1.01f}, 0); }, kWhite); }};
  if (k == "circle") return SpriteDesign{1, 0, [](SpriteCanvas& c) { c.Fill([](Vec2 p) { return sdf::Circle(p, 0.98f); }, kWhite); }};
  // Portrait and without slices; Draw gives the width 9/16 of the requested size.
  if (k == "background") return SpriteDesign{9.0f / 16.0f, 0, Background};
  return std::nullopt;
}

std::optional<SpriteDesign> ResolveFx(const std::vector<std::string>& w) {
  if (w.size() != 2) return std::nullopt;
  const std::string& k = w[1];
  if (k == "spark") return SpriteDesign{1, 0, [](SpriteCanvas& c) { Glow(c, 2.2f); }};
  if (k == "glow") return SpriteDesign{1, 0, [](SpriteCanvas& c) { Glow(c, 1.2f); }};
  if (k == "star")
    return SpriteDesign{1, 0, [](SpriteCanvas& c) {
                    Glow(c, 3);
                    c.Fill([](Vec2 p) { return sdf::Star(p, 0.95f, 4, 0.92f); }, kWhite);
                  }};
  if (k == "ring") return SpriteDesign{1, 0, [](SpriteCanvas& c) { c.Fill([](Vec2 p) { return sdf::Ring(sdf::Circle(p, 0.8f), 0.08f); }, kWhite, 0.04f); }};
  if (k == "dot") return SpriteDesign{1, 0, [](SpriteCanvas& c) { c.Fill([](Vec2 p) { return sdf::Circle(p, 0.8f); }, kWhite); }};
  if (k == "confetti") return SpriteDesign{1, 0, [](SpriteCanvas& c) { c.Fill([](Vec2 p) { return sdf::Box(p, {0.8f, 0.45f}, 0.1f); }, kWhite); }};
  if (k == "beam")
    return SpriteDesign{4, 0, [](SpriteCanvas& c) {
                    const Vec2 e = c.Extent();
                    c.Fill([e](Vec2 p) { return sdf::Box(p, {e.x, 0.9f}, 0.9f); }, [e](Vec2 p) {
                      // Fades across the beam from its middle line and over the last unit at both
                      // ends. The extent is about {4, 1}, so the beam is at full strength up to
                      // |x| = 3, half at 3.5 and gone at 4.
                      return Color{1, 1, 1, (1 - std::fabs(p.y)) * SmoothStep(e.x, e.x - 1, std::fabs(p.x))};
                    });
                  }};
  return std::nullopt;
}

// Aliases and nested names (a goal badge holds another picture) resolve
// through here; the depth stops a loop of aliases.
int resolveDepth = 0;

std::optional<SpriteDesign> Resolve(const std::string& name) {
  // Five nested calls are allowed and the sixth gives up, so two aliases pointing at each other
  // end as an unknown name.
  if (resolveDepth > 4) return std::nullopt;
  // The destructor lowers the depth on every way out, including the early returns below.
  struct Nest {
    Nest() { ++resolveDepth; }
    ~Nest() { --resolveDepth; }
  } nest;
  // Aliases come before the parse, so an alias can also replace a built-in name.
  if (auto a = R().aliases.find(name); a != R().aliases.end()) return Resolve(a->second);
  const std::vector<std::string> w = Split(name);
  const std::string& first = w[0];
  if (first == "ui") return ResolveUi(w);
  if (first == "fx") return ResolveFx(w);
  // Reached only for other first words, so a design registered under ui or fx is not consulted.
  if (auto d = R().designs.find(first); d != R().designs.end()) return d->second(w);
  return std::nullopt;
}

// The size is the longer side, and the aspect (width over height) shortens the other one, to at
// least one pixel. Size 512 with aspect 9/16 gives 288 by 512.
std::unique_ptr<SpriteImage> Draw(const SpriteDesign& d, int size) {
  const int longer = size;
  int w = longer, h = longer;
  if (d.aspect >= 1) {
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(longer) / d.aspect)));
  } else {
    w = std::max(1, static_cast<int>(std::lround(static_cast<float>(longer) * d.aspect)));
  }
  SpriteCanvas canvas(w, h);
  d.draw(canvas);
  auto img = std::make_unique<SpriteImage>(canvas.ToImage());
  // Scales the border with the image: 44 becomes 22 at size 64 and 88 at size 256.
  img->sliceBorder = static_cast<int>(std::lround(static_cast<float>(d.slice * size) / kSliceBase));
  return img;
}

}  // namespace

int SpriteSet::SizeStep(int sizePx) {
  // Rounding up to a few steps limits how many versions of a picture are kept. 100 becomes 128,
  // and anything above 512 is drawn at 512.
  static const std::array<int, 9> steps{32, 48, 64, 96, 128, 192, 256, 384, 512};
  for (int s : steps)
    if (sizePx <= s) return s;
  return steps.back();
}

namespace {
Registry::Meta MetaOf(const std::string& name) {
  Registry& r = R();
  auto m = r.meta.find(name);
  if (m == r.meta.end()) {
    const std::optional<SpriteDesign> d = Resolve(name);
    // Failures are stored too, so an unknown name is not parsed again until its entry is dropped.
    m = r.meta.emplace(name, Registry::Meta{d.has_value(), d && d->slice > 0}).first;
  }
  return m->second;
}
}  // namespace

const SpriteImage& SpriteSet::Get(const std::string& name, int sizePx) {
  Registry& r = R();
  // Run-time images are returned at their own size, whatever size was asked for.
  if (auto made = r.images.find(name); made != r.images.end()) return made->second;
  const Registry::Meta meta = MetaOf(name);
  if (!meta.known && r.logged.insert(name).second) Log::Warning("sprite set: no drawing for the sprite \"" + name + "\"");
  const int step = SizeStep(sizePx);
  // All unknown names share one key, so there is a single placeholder per size step.
  const std::string key = meta.known ? name : std::string("\x01placeholder");
  // The reference to the slot stays valid even if drawing adds other entries, since map nodes do
  // not move.
  auto& slot = r.cache[{key, step}];
  if (slot) return *slot;
  // Resolved once more because the stored meta holds only flags, not the drawing function.
  if (const std::optional<SpriteDesign> design = meta.known ? Resolve(name) : std::nullopt) {
    slot = Draw(*design, step);
  } else {
    slot = Draw(SpriteDesign{1, 0, Placeholder}, step);
    slot->placeholder = true;
  }
  return *slot;
}

// Resolves afresh and logs nothing, so it suits probing for names that may not exist.
bool SpriteSet::Has(const std::string& name) { return R().images.contains(name) || Resolve(name).has_value(); }

// A run-time image hides the design of the same name, and with it the design's slicing.
bool SpriteSet::IsSliced(const std::string& name) { return !R().images.contains(name) && MetaOf(name).sliced; }

float SpriteSet::Aspect(const std::string& name) {
  if (auto made = R().images.find(name); made != R().images.end())
    return made->second.height > 0 ? static_cast<float>(made->second.width) / static_cast<float>(made->second.height)
                                   : 1.0f;
  const std::optional<SpriteDesign> d = Resolve(name);
  // Unknown names count as square, which matches the placeholder.
  return d ? d->aspect : 1.0f;
}

void SpriteSet::AddAlias(const std::string& name, const std::string& target) {
  Registry& r = R();
  r.aliases[name] = target;
  r.meta.erase(name);
  // The key's second part is the size step, so this drops every size of the name.
  std::erase_if(r.cache, [&](const auto& entry) { return entry.first.first == name; });
  r.NameChanged(name);
}

void SpriteSet::RegisterDesign(const std::string& firstWord, SpriteResolver resolver) {
  Registry& r = R();
  // An empty resolver removes the design for that word.
  if (resolver) {
    r.designs[firstWord] = std::move(resolver);
  } else {
    r.designs.erase(firstWord);
  }
  // What a name resolved to may have changed, under its own name or an alias.
  r.meta.clear();
  // This ends the life of every drawn picture Get has returned; images from SetImage stay.
  r.cache.clear();
  r.logged.clear();
  r.WideChange();
}

bool SpriteSet::HasDesign(const std::string& firstWord) { return R().designs.contains(firstWord); }

void SpriteSet::SetImage(const std::string& name, SpriteImage image) {
  Registry& r = R();
  // An image without area removes the run-time picture, so the name goes back to its alias or
  // design.
  if (image.width <= 0 || image.height <= 0) r.images.erase(name);
  else r.images[name] = std::move(image);
  r.meta.erase(name);
  // Copies drawn under this name earlier would otherwise stay in memory behind the new image.
  std::erase_if(r.cache, [&](const auto& entry) { return entry.first.first == name; });
  r.NameChanged(name);
}

uint64_t SpriteSet::Generation() { return R().generation; }

void SpriteSet::Clear() {
  R().images.clear();
  R().meta.clear();
  R().cache.clear();
  R().aliases.clear();
  R().logged.clear();
  R().designs.clear();
  // The generation goes on rising instead of restarting, so a number remembered from before the
  // clear is recognised as out of date.
  R().WideChange();
}

bool SpriteSet::ChangesSince(uint64_t since, const std::function<void(const std::string&)>& changed) {
  const Registry& r = R();
  // False means that any picture may have changed; the callback has not run and the caller must
  // refresh everything.
  if (since < r.wideChange) return false;
  // Reports from oldest to newest, and a name changed twice comes up twice. The callback must not
  // change the set, because the loop walks the live list.
  for (const auto& [at, name] : r.changes)
    if (at > since) changed(name);
  return true;
}

void SpriteSet::Release(const std::string& name, int sizePx) {
  Registry& r = R();
  // Images set at run time are not cached by size; they go through SetImage or Clear.
  if (r.images.contains(name)) return;
  // Uses the same key as Get, so releasing an unknown name drops the placeholder shared by all
  // unknown names at that step. The next Get draws it again.
  const std::string& key = MetaOf(name).known ? name : std::string("\x01placeholder");
  r.cache.erase({key, SizeStep(sizePx)});
}

}  // namespace engine
