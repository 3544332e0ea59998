/*
 * Start only launches the routine, which waits a frame before it touches the list.
 */
#include "ui/ScrollRectConstraint.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

void ScrollRectConstraint::Start() { StartRoutine(Settle()); }

engine::Routine ScrollRectConstraint::Settle() {
  // After the first layout and the list's own first frame.
  co_await engine::NextFrame{};
  auto* view = gameObject()->GetComponent<engine::ScrollRect>();
  // Stopped first, since leftover speed could carry the content off again.
  if (view != nullptr) view->StopMovement();
  engine::RectTransform* c = content.Get();
  // With neither content set, nothing moves.
  if (c == nullptr && view != nullptr) c = view->content.Get();
  if (c == nullptr) co_return;
  c->SetAnchoredPosition({c->AnchoredPosition().x, 0});
}
