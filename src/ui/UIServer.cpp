#include "ui/UIServer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "ui/CPanel.h"

void UIServer::Start() {
  for (CPanel* panel : gameObject()->GetComponentsInChildren<CPanel>(true)) dPanels[panel->gameObject()->Name()] = panel;
  for (const Page& page : pages) dPages[page.name] = std::set<std::string>(page.panels.begin(), page.panels.end());
  if (!defaultPage.empty()) ShowPage(defaultPage);
}

void UIServer::ShowPage(const std::string& page) {
  // A copy: the name may be previousPage itself, which changes below.
  const std::string p = page;
  if (CPanel::uiAnimation > 0 || p == currentPage) return;
  const auto found = dPages.find(p);
  if (found == dPages.end()) {
    // A button naming a page that was never declared: nothing to show, and
    // the page on show stays the current one.
    engine::Log::Warning("UIServer: no page named \"" + p + "\"");
    return;
  }
  previousPage = currentPage;
  currentPage = p;
  for (const auto& [name, panel] : dPanels) {
    if (!panel || found->second.count("?" + name) > 0) continue;
    panel->SetActive(found->second.count(name) > 0);
  }
}

void UIServer::HideAll() {
  for (const auto& [name, panel] : dPanels)
    if (panel) panel->SetActive(false);
}

void UIServer::SetPause(bool p) { engine::Time::SetTimeScale(p ? 0 : 1); }
