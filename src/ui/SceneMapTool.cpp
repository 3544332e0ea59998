#include "ui/SceneMapTool.h"

#include "ui/SceneControlManager.h"

void SceneMapTool::Start() {
  SceneControlManager::Instance()->SetFirstMapToolSet(this);
  // The editor's top bar and the UI root's loading veil join here with the editor.
}
