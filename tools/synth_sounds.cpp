// Writes every sound clip the game plays, from a short recipe each:
//   synth_sounds <output folder>
// Each clip becomes "<output>/<clip>.wav", 16-bit mono PCM at 22050 Hz.
// The clip names come from the game's own sound-effect table, plus the few
// clips played by name (music, spin wheel); a table clip without a recipe or
// a recipe that nothing plays stops the build. Same bytes every run: noise
// comes from a generator seeded by the clip's name. A file is rewritten only
// when its bytes change, and .wav files no recipe makes are removed.
// Exit status 1 on any error.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileIo.h"
#include "foundation/SoundSFX.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPeak = 0.85;  // loudest sample of a clip, of full scale

enum class Wave { Sine, Triangle, Square, Noise };

// One voice: a wave from `at` for `length` seconds, its pitch sliding from
// `from` to `to` Hz (for noise: the low-pass cutoff slides instead), shaped
// by a linear attack, an exponential decay and a linear fade at its end.
struct Tone {
  Wave wave = Wave::Sine;
  double at = 0;
  double length = 0.1;
  double from = 440;
  double to = 0;  // 0: no slide
  double gain = 0.3;
  double attack = 0.004;
  double decay = 0;  // per second; 0 holds the level
  double release = 0.03;
  double vibrato = 0;  // depth in semitones, at 6 Hz
};

struct Recipe {
  std::vector<Tone> tones{};
  double length = 0;  // 0: until the last tone ends
  bool loop = false;  // tails wrap round to the start, so the loop has no seam
};

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// --- small voices the recipes are built from

Tone Blip(double at, double hz, double length, double gain = 0.3, Wave wave = Wave::Sine) {
  return {.wave = wave, .at = at, .length = length, .from = hz, .gain = gain, .attack = 0.002,
          .decay = 6 / length, .release = std::min(0.02, length / 3)};
}
Tone Slide(double at, double fromHz, double toHz, double length, double gain = 0.3, Wave wave = Wave::Sine) {
  return {.wave = wave, .at = at, .length = length, .from = fromHz, .to = toHz, .gain = gain, .attack = 0.004,
          .decay = 2 / length, .release = std::min(0.04, length / 3)};
}
Tone Burst(double at, double length, double cutoffFrom, double cutoffTo, double gain = 0.4) {
  return {.wave = Wave::Noise, .at = at, .length = length, .from = cutoffFrom, .to = cutoffTo, .gain = gain,
          .attack = 0.003, .decay = 4 / length, .release = std::min(0.05, length / 3)};
}
// A struck bell: the note and a quieter inharmonic partial that dies sooner.
std::vector<Tone> Chime(double at, double note, double length, double gain = 0.25) {
  const double hz = Midi(note);
  return {{.at = at, .length = length, .from = hz, .gain = gain, .attack = 0.002, .decay = 4 / length, .release = 0.05},
          {.at = at, .length = length * 0.6, .from = hz * 2.76, .gain = gain * 0.35, .attack = 0.002,
           .decay = 8 / length, .release = 0.03}};
}
// Notes one after another, `step` seconds apart; each rings for `ring`.
std::vector<Tone> Run(double at, double step, std::vector<double> notes, double ring, double gain = 0.22,
                      Wave wave = Wave::Triangle) {
  std::vector<Tone> tones;
  for (size_t i = 0; i < notes.size(); ++i)
    tones.push_back(Blip(at + step * static_cast<double>(i), Midi(notes[i]), ring, gain, wave));
  return tones;
}
std::vector<Tone> ChimeRun(double at, double step, std::vector<double> notes, double ring, double gain = 0.2) {
  std::vector<Tone> tones;
  for (size_t i = 0; i < notes.size(); ++i)
    for (const Tone& t : Chime(at + step * static_cast<double>(i), notes[i], ring, gain)) tones.push_back(t);
  return tones;
}
// A held chord, soft at both ends.
std::vector<Tone> Pad(double at, double length, std::vector<double> notes, double gain = 0.08,
                      Wave wave = Wave::Triangle) {
  std::vector<Tone> tones;
  for (double note : notes)
    tones.push_back({.wave = wave, .at = at, .length = length, .from = Midi(note), .gain = gain,
                     .attack = std::min(0.4, length / 4), .release = std::min(0.6, length / 3)});
  return tones;
}

Recipe Sfx(std::vector<std::vector<Tone>> parts, double length = 0, bool loop = false) {
  Recipe r{.length = length, .loop = loop};
  for (auto& part : parts) r.tones.insert(r.tones.end(), part.begin(), part.end());
  return r;
}
Recipe Loop(double length, std::vector<std::vector<Tone>> parts) { return Sfx(std::move(parts), length, true); }

// Ticks at an even pace over the whole loop.
std::vector<Tone> Ticks(double length, int count, double hz, double gain = 0.4) {
  std::vector<Tone> tones;
  for (int i = 0; i < count; ++i) tones.push_back(Blip(length * i / count, hz, 0.04, gain, Wave::Square));
  return tones;
}

// --- music: four bars of 4/4 in a calm tempo, chords, bass and a bell melody

struct Bar {
  std::vector<double> chord;  // midi notes
  double bass;                // midi note
};

Recipe Music(double bpm, const std::vector<Bar>& bars, const std::vector<double>& melody) {
  const double beat = 60 / bpm;
  const double bar = beat * 4;
  Recipe r{.length = bar * static_cast<double>(bars.size()), .loop = true};
  auto add = [&r](std::vector<Tone> tones) { r.tones.insert(r.tones.end(), tones.begin(), tones.end()); };
  for (size_t b = 0; b < bars.size(); ++b) {
    const double at = bar * static_cast<double>(b);
    // The pad overlaps the next bar a little; its tail wraps round the loop.
    add(Pad(at, bar + beat * 0.5, bars[b].chord, 0.05, Wave::Sine));
    add(Pad(at, bar + beat * 0.5, {bars[b].chord.front() + 12}, 0.02, Wave::Triangle));
    for (int k = 0; k < 2; ++k)
      r.tones.push_back({.at = at + beat * 2 * k, .length = beat * 1.8, .from = Midi(bars[b].bass), .gain = 0.16,
                         .attack = 0.01, .decay = 1.2, .release = 0.2});
  }
  // One melody note (or a rest, < 0) a beat.
  for (size_t i = 0; i < melody.size(); ++i)
    if (melody[i] >= 0)
      for (const Tone& t : Chime(beat * static_cast<double>(i), melody[i], beat * 1.6, 0.09)) r.tones.push_back(t);
  return r;
}

// --- the recipes, by clip name

// A match: two quick notes a fifth apart, a little higher for each step of the combo.
Recipe Combo(int step) {
  const double root = 72 + 2 * (step - 1);
  return Sfx({Run(0, 0.05, {root, root + 7}, 0.18, 0.25), Chime(0.05, root + 19, 0.2, 0.08)});
}

std::map<std::string, Recipe> Recipes() {
  std::map<std::string, Recipe> r;
  for (int step = 1; step <= 10; ++step) {
    char name[40];
    std::snprintf(name, sizeof name, "PV_ingame_sfx_combo_%02d", step);
    r[name] = Combo(step);
  }

  // Board moves and clears
  r["PV_ingame_sfx_click"] = Sfx({{Blip(0, 1600, 0.06, 0.35)}});
  r["PV_ingame_sfx_move"] = Sfx({{Burst(0, 0.12, 1500, 5000, 0.25), Slide(0, 500, 800, 0.1, 0.12)}});
  r["PV_ingame_sfx_block_clear"] = Sfx({{Slide(0, 900, 1500, 0.07, 0.3), Burst(0, 0.12, 4000, 1500, 0.25)}});
  r["PV_ingame_sfx_block_move"] = Sfx({{Slide(0, 180, 90, 0.1, 0.35)}});
  r["PV_ingame_sfx_block_missmatch"] =
      Sfx({{Blip(0, Midi(55), 0.14, 0.4, Wave::Square), Blip(0.14, Midi(50), 0.18, 0.4, Wave::Square)}});
  r["PV_ingame_sfx_shuffle"] =
      Sfx({{Burst(0, 0.6, 800, 6000, 0.2)}, Run(0, 0.05, {72, 76, 79, 84, 79, 76, 72, 76, 79, 84}, 0.08, 0.14)});
  r["PV_ingame_sfx_collect"] = Sfx({Chime(0, 88, 0.2, 0.22)});
  r["PV_ingame_obj_mission_fly"] = Sfx({{Slide(0, 500, 1400, 0.3, 0.15, Wave::Triangle), Burst(0, 0.3, 2000, 6000, 0.1)}});
  r["PV_ingame_obj_mission_get"] = Sfx({ChimeRun(0, 0.06, {84, 91}, 0.3, 0.2)});
  r["PV_ingame_sfx_fusion"] =
      Sfx({{Slide(0, 300, 1200, 0.45, 0.2, Wave::Square), Slide(0, 600, 2400, 0.45, 0.12)}, Chime(0.4, 96, 0.3, 0.12)});
  r["PV_ingame_daily_block"] = Sfx({ChimeRun(0, 0.07, {84, 88, 91, 96}, 0.3, 0.16)});

  // Specials: line bomb, area bomb, colour bomb, candy bomb
  r["PV_ingame_sfx_14_1"] = Sfx({{Slide(0, 1800, 200, 0.35, 0.22, Wave::Square), Burst(0, 0.3, 6000, 800, 0.2)}});
  r["PV_ingame_sfx_14_2"] = Sfx({{Slide(0, 1500, 160, 0.35, 0.22, Wave::Square), Burst(0, 0.3, 5000, 700, 0.2)}});
  r["PV_ingame_sfx_33"] = Sfx({{Slide(0, 140, 40, 0.5, 0.5), Burst(0, 0.45, 3000, 200, 0.4)}});
  r["PV_ingame_sfx_15_start"] = Sfx({{Slide(0, 200, 1600, 0.6, 0.2, Wave::Triangle), Burst(0.1, 0.5, 1000, 8000, 0.1)}});
  r["PV_ingame_sfx_15_loop"] = Loop(1.0, {Ticks(1.0, 8, 2400, 0.15), Pad(0, 1.0, {84, 88, 91}, 0.05, Wave::Sine)});
  r["PV_ingame_sfx_15_firework"] = Sfx({{Slide(0, 900, 2600, 0.25, 0.15, Wave::Triangle), Burst(0.2, 0.2, 7000, 2000, 0.2)}});
  r["PV_ingame_sfx_15_boom"] = Sfx({{Burst(0, 0.25, 5000, 600, 0.35), Slide(0, 200, 70, 0.2, 0.3)}});
  r["PV_ingame_sfx_15_end"] = Sfx({ChimeRun(0, 0.05, {84, 88, 91, 96}, 0.6, 0.15), {Burst(0, 0.4, 6000, 1000, 0.15)}});
  r["PV_ingame_sfx_22_start"] = Sfx({{Slide(0, 120, 300, 0.35, 0.3, Wave::Triangle), Burst(0, 0.35, 400, 1500, 0.2)}});
  r["PV_ingame_sfx_22_loop"] =
      Loop(0.8, {{Burst(0, 0.4, 500, 300, 0.25), Burst(0.4, 0.4, 500, 300, 0.25)},
                 {{.wave = Wave::Triangle, .length = 0.8, .from = 80, .gain = 0.2, .attack = 0.2, .release = 0.2, .vibrato = 1}}});
  r["PV_ingame_sfx_22_end"] = Sfx({{Slide(0, 160, 45, 0.6, 0.5), Burst(0, 0.55, 2500, 150, 0.45)}});
  r["PV_ingame_sfx_2222_loop"] =
      Loop(0.8, {{Burst(0, 0.2, 700, 300, 0.25), Burst(0.2, 0.2, 700, 300, 0.25), Burst(0.4, 0.2, 700, 300, 0.25),
                  Burst(0.6, 0.2, 700, 300, 0.25)},
                 {{.wave = Wave::Triangle, .length = 0.8, .from = 65, .gain = 0.25, .attack = 0.2, .release = 0.2, .vibrato = 2}}});
  r["PV_ingame_sfx_2222_end"] = Sfx({{Slide(0, 180, 35, 0.9, 0.55), Burst(0, 0.85, 3000, 120, 0.5)}});

  // Mixes of two specials
  r["PV_ingame_sfx_3333"] = Sfx({{Slide(0, 160, 35, 0.8, 0.55), Burst(0, 0.75, 4000, 150, 0.45)}});
  r["PV_ingame_sfx_4133"] =
      Sfx({{Slide(0, 1800, 200, 0.3, 0.18, Wave::Square), Slide(0.15, 150, 40, 0.6, 0.5), Burst(0.15, 0.6, 3500, 200, 0.4)}});
  r["PV_ingame_sfx_4141"] = Sfx({{Slide(0, 2000, 200, 0.4, 0.18, Wave::Square), Slide(0.08, 200, 2000, 0.4, 0.14, Wave::Square),
                                  Burst(0, 0.5, 7000, 900, 0.25)}});
  r["PV_ingame_sfx_5151"] =
      Sfx({{Slide(0, 150, 2000, 0.6, 0.2, Wave::Triangle), Slide(0.55, 180, 30, 0.85, 0.55), Burst(0.55, 0.85, 6000, 150, 0.45)},
           ChimeRun(0.6, 0.08, {84, 88, 91, 96, 100}, 0.5, 0.1)});

  // Obstacles and goals
  r["PV_ingame_obj_ginger_S"] = Sfx({{Slide(0, 500, 1000, 0.12, 0.25, Wave::Triangle)}, Chime(0.08, 86, 0.2, 0.12)});
  r["PV_ingame_obj_ginger_L"] = Sfx({Run(0, 0.07, {72, 76, 79}, 0.2, 0.2), ChimeRun(0.21, 0.08, {84, 91}, 0.4, 0.16)});
  r["PV_ingame_obj_chocolet"] = Sfx({{Burst(0, 0.2, 2500, 500, 0.4), Slide(0, 300, 150, 0.12, 0.2)}});
  r["PV_ingame_obj_cracker"] = Sfx({{Burst(0, 0.08, 8000, 3000, 0.45), Burst(0.06, 0.1, 4000, 1500, 0.3)}});
  r["PV_ingame_obj_jelly"] =
      Sfx({{{.length = 0.3, .from = 300, .to = 450, .gain = 0.3, .attack = 0.01, .decay = 6, .release = 0.05, .vibrato = 3}}});
  r["PV_ingame_obj_diggingblock_s"] = Sfx({{Slide(0, 160, 90, 0.12, 0.35), Burst(0.02, 0.18, 1500, 300, 0.3)}});
  r["PV_ingame_obj_diggingblock"] = Sfx({{Slide(0, 140, 60, 0.25, 0.45), Burst(0.02, 0.4, 2000, 200, 0.4)}});
  r["PV_ingame_sfx_5move"] = Sfx({Run(0, 0.16, {81, 81}, 0.12, 0.4, Wave::Square)});
  r["PV_ingame_sfx_exblock"] = Sfx({{Burst(0, 0.4, 3000, 300, 0.4), Slide(0, 120, 50, 0.3, 0.35)}});

  // Boosters and items
  r["PV_ingame_item_mh"] = Sfx({{Blip(0, 900, 0.05, 0.25, Wave::Triangle), Blip(0.05, 1300, 0.06, 0.2, Wave::Triangle)}});
  r["PV_ingame_item_cb"] = Sfx({{Blip(0, 700, 0.05, 0.25, Wave::Triangle), Blip(0.05, 1050, 0.07, 0.2, Wave::Triangle)}});
  r["PV_ingame_item_hammer"] = Sfx({{Slide(0, 220, 80, 0.15, 0.5), Burst(0, 0.12, 5000, 800, 0.3)}, Chime(0.02, 79, 0.3, 0.12)});
  r["PV_ingame_item_cb_used"] = Sfx({{Slide(0, 400, 900, 0.1, 0.25), Burst(0.1, 0.4, 3000, 200, 0.4), Slide(0.1, 150, 45, 0.4, 0.4)}});
  r["PV_ingame_item_rocket_used"] = Sfx({{Burst(0, 0.8, 600, 5000, 0.3), Slide(0, 200, 900, 0.8, 0.12, Wave::Square)}});
  r["PV_ingame_buy_item"] = Sfx({ChimeRun(0, 0.08, {79, 84}, 0.4, 0.2)});
  r["PV_ingame_sfx_5move_Fin"] = Sfx({ChimeRun(0, 0.06, {79, 83, 86, 91}, 0.35, 0.16)});
  r["PV_ingame_buy_coin_start"] = Sfx({ChimeRun(0, 0.05, {91, 96, 91, 96}, 0.12, 0.22)});
  r["PV_ingame_buy_coin_end"] = Sfx({Chime(0, 96, 0.5, 0.2), Chime(0, 100, 0.5, 0.12)});

  // Popups and buttons
  r["PV_lobby_sfx_click"] = Sfx({{Blip(0, 1200, 0.05, 0.3), Burst(0, 0.02, 8000, 4000, 0.1)}});
  r["PV_lobby_sfx_popup_close"] = Sfx({{Slide(0, 900, 450, 0.12, 0.25)}});
  r["PV_lobby_sfx_popup_high"] = Sfx({{Slide(0, 800, 1400, 0.12, 0.25)}});
  r["PV_lobby_sfx_popup_mid"] = Sfx({{Slide(0, 550, 950, 0.12, 0.25)}});
  r["PV_lobby_sfx_popup_low"] = Sfx({{Slide(0, 350, 600, 0.12, 0.25)}});
  r["PV_lobby_sfx_popup_slide"] = Sfx({{Burst(0, 0.25, 1000, 4000, 0.25)}});
  r["PV_ingame_sfx_slide_in"] = Sfx({{Burst(0, 0.25, 800, 5000, 0.25)}});
  r["PV_ingame_sfx_slide_out"] = Sfx({{Burst(0, 0.25, 5000, 800, 0.25)}});
  r["PV_ingame_sfx_zoom_in"] = Sfx({{Slide(0, 300, 900, 0.18, 0.2)}});
  r["PV_ingame_sfx_zoom_out"] = Sfx({{Slide(0, 900, 300, 0.18, 0.2)}});

  // Level end: stars, score count, the clear party and the fail
  r["PV_ingame_sfx_Star_1"] = Sfx({Chime(0, 88, 0.6), {Burst(0, 0.15, 9000, 4000, 0.06)}});
  r["PV_ingame_sfx_Star_2"] = Sfx({Chime(0, 91, 0.6), {Burst(0, 0.15, 9000, 4000, 0.06)}});
  r["PV_ingame_sfx_Star_3"] = Sfx({Chime(0, 96, 0.7), Chime(0.05, 100, 0.6, 0.12), {Burst(0, 0.2, 9000, 4000, 0.08)}});
  r["PV_ingame_sfx_count_loop"] = Loop(0.4, {Ticks(0.4, 4, 1800)});
  r["PV_ingame_sfx_count_end"] = Sfx({Chime(0, 91, 0.4, 0.22)});
  r["PV_ingame_bgm_mode_FE"] = Sfx({Run(0, 0.12, {67, 72, 76}, 0.25, 0.2), Pad(0.36, 0.8, {72, 76, 79}, 0.08), Chime(0.36, 84, 0.8, 0.15)});
  r["PV_ingame_bgm_SF"] =
      Sfx({Run(0, 0.1, {72, 76, 79, 84}, 0.2, 0.2), Pad(0.4, 1.0, {72, 76, 79, 84}, 0.07), ChimeRun(0.4, 0.12, {88, 91, 96}, 0.6, 0.12)});
  r["PV_ingame_bgm_SF_loop"] =
      Loop(1.5, {Run(0, 0.1875, {72, 76, 79, 76, 74, 77, 81, 77}, 0.17, 0.12), Pad(0, 0.75, {60, 64, 67}, 0.05),
                 Pad(0.75, 0.75, {62, 65, 69}, 0.05)});
  r["PV_ingame_bgm_SF_end"] = Sfx({Run(0, 0.09, {79, 77, 76, 74}, 0.15, 0.15), Pad(0.36, 0.8, {72, 76, 79}, 0.08), Chime(0.36, 84, 0.8, 0.15)});
  r["PV_ingame_sfx_SF"] = Sfx({{Slide(0, 700, 2200, 0.3, 0.12, Wave::Triangle), Burst(0.3, 0.35, 8000, 1500, 0.3),
                                Burst(0.55, 0.3, 6000, 1200, 0.2), Burst(0.8, 0.35, 7000, 1000, 0.15)},
                               ChimeRun(0.32, 0.11, {96, 91, 100}, 0.4, 0.06)});
  r["PV_ingame_bgm_gameover"] = Sfx({Run(0, 0.22, {67, 66, 65}, 0.3, 0.18), Pad(0.66, 0.8, {62, 65, 68}, 0.07),
                                     {Blip(0.66, Midi(50), 0.8, 0.2)}});

  // Lobby rewards, slot machine and spin wheel
  r["PV_Lobby_sfx_dailybonus_get"] = Sfx({ChimeRun(0, 0.08, {84, 88, 91, 96, 100}, 0.5, 0.14)});
  r["PV_Lobby_sfx_goalbox"] = Sfx({ChimeRun(0, 0.1, {79, 84, 88}, 0.45, 0.16)});
  r["QX_lobby_slot_reel_start"] = Sfx({Ticks(0.5, 10, 1400, 0.3), {Slide(0, 300, 700, 0.5, 0.08, Wave::Triangle)}});
  r["QX_lobby_slot_reel_stop"] = Sfx({{Slide(0, 260, 120, 0.12, 0.4), Blip(0, 1500, 0.03, 0.15, Wave::Square)}});
  r["QX_lobby_slot_reward"] = Sfx({Run(0, 0.1, {72, 76, 79, 84}, 0.2, 0.18), Pad(0.4, 0.8, {72, 76, 79}, 0.07), ChimeRun(0.4, 0.1, {91, 96}, 0.6, 0.14)});
  r["QX_lobby_slot_lucky"] = Sfx({ChimeRun(0, 0.06, {84, 86, 88, 91, 93, 96, 98, 100}, 0.4, 0.1), {Burst(0, 1.0, 9000, 5000, 0.05)}});
  r["PV_Lobby_wheel_loop"] = Loop(0.5, {Ticks(0.5, 5, 1100)});
  r["PV_Lobby_wheel_end"] = Sfx({Chime(0, 84, 0.6, 0.2), Chime(0.08, 91, 0.5, 0.14)});

  // Music: the lobby's and the level's ("BGM", as the level plays it)
  r["Lobby"] = Music(84, {{{60, 64, 67}, 48}, {{57, 60, 64}, 45}, {{53, 57, 60}, 41}, {{55, 59, 62}, 43}},
                     {76, -1, 79, 76, 72, -1, 74, 76, 77, -1, 76, 72, 74, -1, -1, -1});
  r["BGM"] = Music(96, {{{57, 60, 64}, 45}, {{53, 57, 60}, 41}, {{60, 64, 67}, 48}, {{55, 59, 62}, 43}},
                   {72, 76, -1, 74, 72, -1, 69, -1, 72, 74, 76, -1, 74, -1, 71, -1});
  return r;
}

// Clips the game plays by name rather than through the effect table.
const std::set<std::string>& ClipsPlayedByName() {
  static const std::set<std::string> names{"PV_Lobby_wheel_loop", "PV_Lobby_wheel_end", "Lobby", "BGM"};
  return names;
}

// --- rendering

uint32_t NameSeed(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h == 0 ? 1 : h;
}

struct Noise {
  uint32_t state;
  double Next() {  // xorshift32, in [-1, 1)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

size_t Samples(double seconds) { return static_cast<size_t>(std::llround(seconds * kRate)); }

void AddTone(std::vector<double>& mix, const Tone& t, bool wrap, Noise& noise) {
  const size_t start = Samples(t.at);
  const size_t count = Samples(t.length);
  const double to = t.to > 0 ? t.to : t.from;
  double phase = 0;
  double low = 0;  // the noise's low-pass state
  for (size_t i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / kRate;
    const double along = static_cast<double>(i) / static_cast<double>(count);
    double hz = t.from * std::pow(to / t.from, along);
    if (t.vibrato > 0) hz *= std::pow(2.0, t.vibrato / 12 * std::sin(2 * std::numbers::pi * 6 * time));
    double v = 0;
    switch (t.wave) {
      case Wave::Sine: v = std::sin(2 * std::numbers::pi * phase); break;
      case Wave::Triangle: v = 4 * std::abs(phase - 0.5) - 1; break;
      case Wave::Square: v = phase < 0.5 ? 0.6 : -0.6; break;  // quieter: it carries more
      case Wave::Noise:
        low += (1 - std::exp(-2 * std::numbers::pi * hz / kRate)) * (noise.Next() - low);
        v = low * 1.5;
        break;
    }
    phase += hz / kRate;
    phase -= std::floor(phase);
    double env = t.gain * std::exp(-t.decay * time);
    if (time < t.attack) env *= time / t.attack;
    const double left = t.length - time;
    if (left < t.release) env *= left / t.release;
    size_t at = start + i;
    if (at >= mix.size()) {
      if (!wrap) continue;
      at %= mix.size();
    }
    mix[at] += v * env;
  }
}

std::vector<int16_t> Render(const std::string& name, const Recipe& recipe) {
  double length = recipe.length;
  if (length <= 0)
    for (const Tone& t : recipe.tones) length = std::max(length, t.at + t.length);
  std::vector<double> mix(std::max<size_t>(1, Samples(length)), 0.0);
  Noise noise{NameSeed(name)};
  for (const Tone& t : recipe.tones) AddTone(mix, t, recipe.loop, noise);
  double peak = 0;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  const double scale = peak > kPeak ? kPeak / peak : 1.0;
  std::vector<int16_t> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(mix[i] * scale * 32767));
  return pcm;
}

std::string Wav(const std::vector<int16_t>& pcm) {
  std::string out;
  auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&out](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
  const auto bytes = static_cast<uint32_t>(pcm.size() * 2);
  out += "RIFF";
  u32(36 + bytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(bytes);
  for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: synth_sounds <output folder>\n";
    return 1;
  }
  try {
    const std::map<std::string, Recipe> recipes = Recipes();
    std::set<std::string> played = ClipsPlayedByName();
    for (const auto& [index, clip] : SoundSFX::Table()) played.insert(clip);
    for (const std::string& clip : played)
      if (!recipes.contains(clip)) throw std::runtime_error("no recipe for the clip " + clip);
    for (const auto& [clip, recipe] : recipes)
      if (!played.contains(clip)) throw std::runtime_error("the recipe " + clip + " is no clip the game plays");

    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (const auto& entry : std::filesystem::directory_iterator(out))
      if (entry.path().extension() == ".wav" && !recipes.contains(entry.path().stem().string()))
        std::filesystem::remove(entry.path());
    for (const auto& [clip, recipe] : recipes) {
      const std::string bytes = Wav(Render(clip, recipe));
      const std::filesystem::path target = out / (clip + ".wav");
      if (engine::FileIo::ReadWhole(target) == bytes) continue;
      if (!engine::FileIo::WriteAtomic(target, bytes)) throw std::runtime_error("cannot write " + target.string());
    }
  } catch (const std::exception& e) {
    std::cerr << "synth_sounds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
