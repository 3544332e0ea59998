// Writes every sound clip the game plays, from a short recipe each:
//   synth_sounds <output folder>
// Each clip becomes "<output>/<clip>.wav", 16-bit mono PCM at 22050 Hz.
// The music clips are songs of a minute and more, in sections with their own
// chords, melody, bass line and drums, so a player does not hear them loop.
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
#include <stdexcept>
#include <string>
#include <string_view>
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

// --- music: a song of sections (chords, a melody, a bass line and drums),
// written in a small text notation so a tune reads like a lead sheet

constexpr int kBeatsPerBar = 4;

// A note name with its octave ("C5", "F#4", "Bb3") as a midi number.
double NoteNumber(std::string_view name) {
  static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  const auto step = name.empty() ? steps.end() : steps.find(name.front());
  if (step == steps.end()) throw std::runtime_error("not a note: " + std::string(name));
  size_t at = 1;
  int pitch = step->second;
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) pitch += name[at++] == '#' ? 1 : -1;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
    throw std::runtime_error("not a note: " + std::string(name));
  return 12 * (name[at] - '0' + 1) + pitch;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Takes a duration suffix off the word and says its beats: "*3" three,
// "/2" half a beat, none one beat.
double Beats(std::string& word) {
  const size_t mark = word.find_first_of("*/");
  if (mark == std::string::npos) return 1;
  const double n = std::stod(word.substr(mark + 1));
  const bool times = word[mark] == '*';
  word.resize(mark);
  return times ? n : 1 / n;
}

// "E5 - G5/2 A5/2 C6*2 |": a note or a rest ("-") a beat, unless a suffix
// says otherwise; bar lines are only for the reader.
struct Step {
  double note;  // < 0: a rest
  double beats;
};
std::vector<Step> Melody(std::string_view text) {
  std::vector<Step> steps;
  for (std::string w : Words(text)) {
    if (w == "|") continue;
    const double beats = Beats(w);
    steps.push_back({w == "-" ? -1 : NoteNumber(w), beats});
  }
  return steps;
}

// "C | Am | F G | Dm7 G7": the chords of each bar, sharing it evenly.
struct Chord {
  int root;                // pitch class
  std::vector<int> tones;  // semitones above the root
  double beat;             // from the section's start
  double beats;
};
std::vector<Chord> Changes(std::string_view text) {
  static const std::map<std::string, std::vector<int>> kinds{
      {"", {0, 4, 7}}, {"m", {0, 3, 7}}, {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}},
      {"sus4", {0, 5, 7}}};
  std::vector<Chord> chords;
  std::vector<std::string> bar;
  double beat = 0;
  auto close = [&] {
    for (const std::string& name : bar) {
      const size_t rootLength = name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1;
      const auto kind = kinds.find(name.substr(rootLength));
      if (kind == kinds.end()) throw std::runtime_error("not a chord: " + name);
      const double beats = static_cast<double>(kBeatsPerBar) / static_cast<double>(bar.size());
      chords.push_back({static_cast<int>(NoteNumber(name.substr(0, rootLength) + "4")) % 12, kind->second, beat, beats});
      beat += beats;
    }
    bar.clear();
  };
  for (const std::string& w : Words(text)) {
    if (w == "|") close();
    else bar.push_back(w);
  }
  close();
  return chords;
}

// The lowest note of a pitch class at or above `floor`.
double Above(int pitchClass, double floor) {
  const int f = static_cast<int>(floor);
  return f + ((pitchClass - f) % 12 + 12) % 12;
}

enum class Lead { Bell, Flute };
enum class Bass { Held, Steps, Pulse, Walk };
enum class Drums { Soft, Full, Half };

struct Section {
  std::string_view chords;
  std::string_view melody;
  Lead lead = Lead::Bell;
  Bass bass = Bass::Steps;
  Drums drums = Drums::Soft;
  bool arpeggio = false;
  bool fill = false;  // a drum fill in the last bar, leading into the next section
};

struct Band {
  double beat;  // seconds
  std::vector<Tone>& tones;

  void Add(std::vector<Tone> more) const { tones.insert(tones.end(), more.begin(), more.end()); }
  double At(double beats) const { return beats * beat; }

  void Kick(double at, double gain = 0.32) const {
    tones.push_back({.at = At(at), .length = 0.22, .from = 150, .to = 45, .gain = gain, .attack = 0.001, .decay = 12,
                     .release = 0.04});
  }
  void Snare(double at, double gain = 0.12) const {
    tones.push_back(Burst(At(at), 0.16, 6000, 2500, gain));
    tones.push_back(Blip(At(at), 190, 0.08, gain * 0.7, Wave::Triangle));
  }
  void Hat(double at, double gain = 0.045) const { tones.push_back(Burst(At(at), 0.035, 10000, 9000, gain)); }
  void Tom(double at, double hz) const { tones.push_back(Slide(At(at), hz, hz * 0.6, 0.2, 0.2)); }
  void Crash(double at) const { tones.push_back(Burst(At(at), 1.4, 9500, 5000, 0.07)); }

  void DrumBar(double bar, Drums style, bool fill, bool odd) const {
    const double b = bar * kBeatsPerBar;
    switch (style) {
      case Drums::Soft:
        Kick(b, 0.22);
        Kick(b + 2.5, 0.14);
        for (int i = 0; i < 4; ++i) Hat(b + i + 0.5, 0.03);
        Snare(b + 3, 0.04);
        break;
      case Drums::Full:
        Kick(b);
        Kick(b + 2);
        if (odd) Kick(b + 2.5, 0.2);
        else Kick(b + 1.5, 0.16);
        Snare(b + 1);
        if (!fill) Snare(b + 3);
        for (int i = 0; i < 8; ++i) Hat(b + i * 0.5, i % 2 == 1 ? 0.05 : 0.03);
        break;
      case Drums::Half:
        Kick(b, 0.26);
        if (!fill) Snare(b + 2, 0.1);
        for (int i = 0; i < 4; ++i) Hat(b + i, 0.035);
        break;
    }
    if (fill) {
      Tom(b + 2, 220);
      Tom(b + 2.5, 180);
      Tom(b + 3, 150);
      for (int i = 0; i < 4; ++i) Snare(b + 3 + i * 0.25, 0.05 + 0.025 * i);
    }
  }

  void Pads(const Chord& c, double from) const {
    std::vector<double> notes;
    for (int t : c.tones) notes.push_back(Above((c.root + t) % 12, 55));
    const double length = At(c.beats + 0.5);  // a little into the next chord
    Add(Pad(At(from + c.beat), length, notes, 0.035, Wave::Sine));
    Add(Pad(At(from + c.beat), length, {Above(c.root, 67)}, 0.012, Wave::Triangle));
  }

  void BassNote(double at, double note, double beats, double gain = 0.15) const {
    tones.push_back({.wave = Wave::Triangle, .at = At(at), .length = At(beats) * 0.92, .from = Midi(note), .gain = gain,
                     .attack = 0.006, .decay = 1.4, .release = 0.05});
  }
  void BassLine(const Chord& c, const Chord& next, double from, Bass style) const {
    const double root = Above(c.root, 40);
    const double fifth = root + 7;
    const double at = from + c.beat;
    switch (style) {
      case Bass::Held:
        BassNote(at, root, c.beats);
        break;
      case Bass::Steps:
        BassNote(at, root, 1.5);
        BassNote(at + 1.5, root, 0.5, 0.1);
        if (c.beats > 2) {
          BassNote(at + 2, fifth, 1);
          BassNote(at + 3, root + 12, 1, 0.12);
        }
        break;
      case Bass::Pulse:
        for (int i = 0; i < static_cast<int>(c.beats * 2); ++i)
          BassNote(at + i * 0.5, i == static_cast<int>(c.beats * 2) - 1 ? root + 12 : root, 0.5, i % 2 == 0 ? 0.15 : 0.1);
        break;
      case Bass::Walk: {
        const double third = root + c.tones[1];
        const double toward = Above(next.root, 40) - 1;  // a step up into the next chord
        const std::vector<double> walk = c.beats > 2 ? std::vector<double>{root, third, fifth, toward}
                                                     : std::vector<double>{root, toward};
        for (size_t i = 0; i < walk.size(); ++i) BassNote(at + static_cast<double>(i), walk[i], 1, i == 0 ? 0.16 : 0.12);
        break;
      }
    }
  }

  // Eighths up and down the chord, above the melody's range.
  void Arpeggio(const Chord& c, double from) const {
    std::vector<double> notes;
    for (int t : c.tones) notes.push_back(Above((c.root + t) % 12, 67));
    std::sort(notes.begin(), notes.end());
    if (notes.size() == 3) notes.push_back(notes.front() + 12);
    static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int i = 0; i < static_cast<int>(c.beats * 2); ++i)
      tones.push_back(Blip(At(from + c.beat + i * 0.5), Midi(notes[static_cast<size_t>(kOrder[i % 8])]), 0.3,
                           i % 2 == 0 ? 0.035 : 0.025, Wave::Triangle));
  }

  void Tune(const std::vector<Step>& steps, double from, Lead lead) const {
    double beats = from;
    for (const Step& s : steps) {
      if (s.note >= 0) {
        if (lead == Lead::Bell) {
          Add(Chime(At(beats), s.note, At(std::max(1.0, s.beats)) * 1.5, 0.09));
        } else {
          const double length = At(s.beats) * 0.95;
          tones.push_back({.wave = Wave::Triangle, .at = At(beats), .length = length, .from = Midi(s.note), .gain = 0.07,
                           .attack = 0.03, .decay = 0.8, .release = std::min(0.08, length / 3), .vibrato = 0.12});
          tones.push_back({.at = At(beats), .length = length, .from = Midi(s.note + 12), .gain = 0.015, .attack = 0.03,
                           .decay = 1.5, .release = std::min(0.08, length / 3)});
        }
      }
      beats += s.beats;
    }
  }
};

// The sections play one after another and the song loops: the last
// section's tails ring on into the first.
Recipe Song(double bpm, const std::vector<Section>& sections) {
  Recipe r{.loop = true};
  const Band band{60 / bpm, r.tones};
  std::vector<std::vector<Chord>> changes;
  for (const Section& s : sections) changes.push_back(Changes(s.chords));
  double beat = 0;  // the section's start
  for (size_t i = 0; i < sections.size(); ++i) {
    const Section& s = sections[i];
    const std::vector<Chord>& chords = changes[i];
    const double beats = chords.back().beat + chords.back().beats;
    const std::vector<Step> melody = Melody(s.melody);
    double sung = 0;
    for (const Step& step : melody) sung += step.beats;
    if (std::abs(sung - beats) > 1e-9)
      throw std::runtime_error("a melody of " + std::to_string(sung) + " beats over " + std::to_string(beats) +
                               " beats of chords: " + std::string(s.chords));
    for (size_t c = 0; c < chords.size(); ++c) {
      const Chord& next = c + 1 < chords.size() ? chords[c + 1] : changes[(i + 1) % sections.size()].front();
      band.Pads(chords[c], beat);
      band.BassLine(chords[c], next, beat, s.bass);
      if (s.arpeggio) band.Arpeggio(chords[c], beat);
    }
    const int bars = static_cast<int>(beats) / kBeatsPerBar;
    for (int b = 0; b < bars; ++b)
      band.DrumBar(beat / kBeatsPerBar + b, s.drums, s.fill && b == bars - 1, b % 2 == 1);
    if (sections[(i + sections.size() - 1) % sections.size()].fill) band.Crash(beat);
    band.Tune(melody, beat, s.lead);
    beat += beats;
  }
  r.length = band.At(beat);
  return r;
}

// The lobby's: calm, in C, a bell tune over a soft beat.
Recipe LobbySong() {
  return Song(84, {
      {.chords = "C | Am | F | G",
       .melody = "E5 - G5 E5 | C5 - D5 E5 | F5 - E5 C5 | D5*2 - -",
       .bass = Bass::Held},
      {.chords = "C | Am | F G | C",
       .melody = "E5 - G5 E5 | C6 - B5 A5 | F5/2 G5/2 A5 G5 D5 | C5*3 -",
       .arpeggio = true},
      {.chords = "Dm7 | G7 | Em7 | Am7",
       .melody = "A5*1.5 G5/2 F5 E5 | D5*2 G5 - | G5*1.5 F5/2 E5 D5 | C5*2 E5 -",
       .lead = Lead::Flute, .bass = Bass::Walk, .drums = Drums::Full, .arpeggio = true},
      {.chords = "Dm7 | G7 | Em7 A7 | Dm7 G7",
       .melody = "A5*1.5 G5/2 F5 E5 | D5 E5 F5 G5 | G5 B5 A5 G5 | F5 A5 G5 D5",
       .lead = Lead::Flute, .bass = Bass::Walk, .drums = Drums::Full, .arpeggio = true, .fill = true},
      {.chords = "F | Fm | Em A7 | Dm G7",
       .melody = "C6*2 A5 F5 | Ab5*2 - C6 | B5 G5 A5 C#6 | D6 C6 B5 G5",
       .bass = Bass::Held, .drums = Drums::Half, .arpeggio = true},
      {.chords = "C | Am | F | Dm7 G7",
       .melody = "E5 G5 C6 G5 | A5*2 E5 C5 | F5 A5 C6 A5 | F5*1.5 E5/2 D5*2",
       .drums = Drums::Full, .arpeggio = true, .fill = true},
  });
}

// The level's: livelier, in A minor, with a pulsing bass.
Recipe LevelSong() {
  return Song(96, {
      {.chords = "Am | F | C | G",
       .melody = "C5 E5 - D5 | C5 - A4 - | C5 D5 E5 - | D5 - B4 -",
       .bass = Bass::Pulse},
      {.chords = "Am | F | C | G E7",
       .melody = "C5 E5 A5 G5 | F5 E5 C5 A4 | G4/2 A4/2 C5 E5 G5 | B4*2 G#4 -",
       .bass = Bass::Pulse, .drums = Drums::Full, .arpeggio = true},
      {.chords = "F | G | Em | Am",
       .melody = "A5*1.5 G5/2 F5 C5 | D5*1.5 E5/2 D5 B4 | E5 G5 B5 G5 | A5*3 -",
       .lead = Lead::Flute, .bass = Bass::Walk, .drums = Drums::Full, .arpeggio = true},
      {.chords = "F | G | E7 | Am G",
       .melody = "A5*1.5 G5/2 F5 C5 | D5 E5 F5 G5 | G#5*1.5 E5/2 D5 B4 | C5 A4 B4 G4",
       .lead = Lead::Flute, .bass = Bass::Walk, .drums = Drums::Full, .arpeggio = true, .fill = true},
      {.chords = "Dm | Am | Bb | E7",
       .melody = "F5*2 A5 D6 | C6*2 E5 - | D5*2 F5 Bb5 | G#5*2 B5 E5",
       .bass = Bass::Held, .drums = Drums::Half, .arpeggio = true},
      {.chords = "Am | F | C | G",
       .melody = "C5/2 C5/2 E5 A5 D5 | C5*1.5 B4/2 A4 - | C5 D5 E5 G5 | D5*2 B4 -",
       .bass = Bass::Pulse, .drums = Drums::Full, .arpeggio = true},
      {.chords = "F | G",
       .melody = "A4 C5 F5 A5 | G5 - D5 B4",
       .lead = Lead::Flute, .bass = Bass::Walk, .drums = Drums::Full, .fill = true},
  });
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
  r["Lobby"] = LobbySong();
  r["BGM"] = LevelSong();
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

// sin(2 pi phase) for a phase in [0, 1), from a table: exact enough for
// 16-bit samples and far quicker than std::sin on a minute of chords.
double Sine(double phase) {
  constexpr size_t kSize = 4096;
  static const std::vector<double> table = [] {
    std::vector<double> t(kSize + 1);
    for (size_t i = 0; i <= kSize; ++i) t[i] = std::sin(2 * std::numbers::pi * static_cast<double>(i) / kSize);
    return t;
  }();
  const double at = phase * kSize;
  const auto i = static_cast<size_t>(at);
  return table[i] + (table[i + 1] - table[i]) * (at - static_cast<double>(i));
}

void AddTone(std::vector<double>& mix, const Tone& t, bool wrap, Noise& noise) {
  const size_t start = Samples(t.at);
  const size_t count = Samples(t.length);
  const double to = t.to > 0 ? t.to : t.from;
  // The slide and the decay as steps of one sample: the music's many long
  // notes would otherwise spend the build's time in pow and exp.
  const double glide = to == t.from ? 1 : std::pow(to / t.from, 1.0 / static_cast<double>(count));
  const double fade = std::exp(-t.decay / kRate);
  double pitch = t.from;
  double level = t.gain;
  double cutoff = -1, pole = 0;  // the noise's low-pass coefficient, for the cutoff it was made for
  double phase = 0;
  double low = 0;  // the noise's low-pass state
  for (size_t i = 0; i < count; ++i, pitch *= glide, level *= fade) {
    const double time = static_cast<double>(i) / kRate;
    double hz = pitch;
    if (t.vibrato > 0) hz *= std::pow(2.0, t.vibrato / 12 * std::sin(2 * std::numbers::pi * 6 * time));
    double v = 0;
    switch (t.wave) {
      case Wave::Sine: v = Sine(phase); break;
      case Wave::Triangle: v = 4 * std::abs(phase - 0.5) - 1; break;
      case Wave::Square: v = phase < 0.5 ? 0.6 : -0.6; break;  // quieter: it carries more
      case Wave::Noise:
        if (hz != cutoff) pole = 1 - std::exp(-2 * std::numbers::pi * (cutoff = hz) / kRate);
        low += pole * (noise.Next() - low);
        v = low * 1.5;
        break;
    }
    phase += hz / kRate;
    if (phase >= 1) phase -= std::floor(phase);
    double env = level;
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
