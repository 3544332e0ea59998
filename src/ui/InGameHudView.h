#pragma once
// The level HUD's widgets, built in code on a canvas over the main camera:
// level, score with its star gauges, moves, the goal row, the booster bar,
// the exit button and the end bonus's skip button, wired into the HUD's
// portrait layout.
class CPanelGameUI;
class InGameUIOrientationPortrait;

class InGameHudView {
 public:
  static InGameUIOrientationPortrait* Build(CPanelGameUI& hud);
};
