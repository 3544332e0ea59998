#pragma once
// A hook table lists its members with whether each is filled, so that a
// debug start-up can name every hook that app/GameWiring left unset.
#include <vector>

struct HookState {
  const char* name;
  bool set;
};

// Inside a hook table's States(): the member's name and whether it is filled.
#define HOOK_STATE(member) HookState{#member, static_cast<bool>(member)}
