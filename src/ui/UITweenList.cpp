/*
 * Readies two tween lists once, then restarts one of them whole on each play.
 */
#include "ui/UITweenList.h"

#include <algorithm>

namespace {
using List = std::vector<engine::WeakRef<engine::UITweener>>;

// A tween that is gone counts as delay 0, so sorting never reads through a dead reference.
float DelayOf(const engine::WeakRef<engine::UITweener>& t) { return t ? t->delay : 0.0f; }

// Equal delays keep their list order: 0.1, 0.5, 0.1 becomes 0.5 and then both 0.1s.
void Sort(List& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return DelayOf(a) > DelayOf(b); });
}

void Play(const List& list) {
  for (const auto& t : list) {
    if (!t) continue;
    t->ResetToBeginning();
    t->SetEnabled(true);
  }
}
}  // namespace

void UITweenList::Prepare() {
  // Without this, a Start that follows an early play would disable the tweens already running.
  if (prepared_) return;
  prepared_ = true;
  Sort(m_listTweenClose);
  Sort(m_listTweenOpen);
  for (const List* list : {&m_listTweenClose, &m_listTweenOpen})
    for (const auto& t : *list) {
      if (!t) continue;
      t->SetEnabled(false);
      t->ResetToBeginning();
    }
}

void UITweenList::PlayTweenListOpen() {
  Prepare();
  Play(m_listTweenOpen);
}

void UITweenList::PlayTweenListClose() {
  Prepare();
  Play(m_listTweenClose);
}
