/*
 * Each setter stores a changed value and marks the layout group of the parent object dirty, so
 * that the group's next pass reads the new value; setting an equal value costs no pass.
 */
#include "engine/LayoutElement.h"

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"

namespace engine {

void LayoutElement::TellGroup() const {
  const GameObject* parent = gameObject() != nullptr ? gameObject()->Parent() : nullptr;
  // An object without a parent, or whose parent has no layout group, has nobody to tell.
  if (LayoutGroup* group = parent != nullptr ? parent->OwnLayoutGroup() : nullptr) group->SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
  if (ignoreLayout_ == ignore) return;
  ignoreLayout_ = ignore;
  TellGroup();
}

void LayoutElement::SetPreferredWidth(float width) {
  if (preferredWidth_ == width) return;
  preferredWidth_ = width;
  TellGroup();
}

void LayoutElement::SetPreferredHeight(float height) {
  if (preferredHeight_ == height) return;
  preferredHeight_ = height;
  TellGroup();
}

void LayoutElement::SetFlexible(bool flexible) {
  if (flexible_ == flexible) return;
  flexible_ = flexible;
  TellGroup();
}

}  // namespace engine
