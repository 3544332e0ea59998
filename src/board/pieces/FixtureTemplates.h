#pragma once
// The look of the board fixtures: yarn with its buttons and strands, road
// gates and their milk flow, rail portals and the rescue figures. Registered
// only under names that nothing has claimed yet, so a fuller look registered
// earlier stays.
class FixtureTemplates {
 public:
  static void Register();
};
