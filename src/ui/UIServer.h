#pragma once
// A page switcher over named panels: each page names the panels it shows;
// showing a page shows those and hides the rest, each with its clip. A
// panel named "?" followed by its name on a page is left as it is.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"

class CPanel;

class UIServer : public engine::Component {
 public:
  struct Page {
    std::string name;
    std::vector<std::string> panels;
  };

  std::string currentPage;
  std::string defaultPage;
  std::unordered_map<std::string, std::set<std::string>> dPages;
  // By name, so every page change walks the panels in one order.
  std::map<std::string, engine::WeakRef<CPanel>> dPanels;
  std::vector<Page> pages;
  std::string previousPage;

  inline static UIServer* main = nullptr;

  void Awake() override { main = this; }
  void Start() override;
  void OnDestroy() override {
    if (main == this) main = nullptr;
  }

  void ShowPage(const std::string& page);
  void ShowPreviousPage() { ShowPage(previousPage); }
  void HideAll();
  void SetPause(bool p);

  static void ResetClassState() { main = nullptr; }
  inline static const engine::ClassStateReset classStateReset{"UIServer", &ResetClassState};
};
