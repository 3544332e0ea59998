// The editor's cell board: the 81 cell views of the shown sub-board and the
// edits made on them.
#include "editor/MapToolManager.h"

void MapToolManager::ResetCurrentBoardData() {
  // The cell views draw the shown sub-board here once the board is built.
}
