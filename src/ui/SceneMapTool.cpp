#include "ui/SceneMapTool.h"

#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

void SceneMapTool::Start() {
  SceneControlManager::Instance()->SetFirstMapToolSet(this);
  // The editor's debug console and top bar join here with the editor.
  UIManager::Instance()->HideLoading();
}
