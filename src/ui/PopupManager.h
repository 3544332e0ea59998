#pragma once
// The popup stack. A popup is open while its view is active; the newest open
// one is the current popup.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "foundation/MonoSingleton.h"
#include "ui/PopupType.h"

class Popup;

class PopupManager : public MonoSingleton<PopupManager> {
 public:
  using Action = std::function<void()>;
  // One popup the game asked for. Until the popup views exist every ask is
  // kept here with its actions, so a caller's follow-up can be played out.
  struct Request {
    PopupType type = PopupType::PopupCommonInfo;
    bool queued = false;  // Add: waits for the open ones to close
    bool closed = false;
    std::string title;
    std::string message;
    Action actionCloseEvent;
    Action actionEvent;
    Action actionNegativeEvent;
    std::any data;
  };
  std::vector<Request> requests;

  void Open(PopupType type, bool enableBackCloseButton = true, Action actionCloseEvent = {}, Action actionEvent = {},
            Action actionNegativeEvent = {}, bool holdEventOK = false, bool holdEventNegative = false,
            bool isReserve = false, bool enableOverlapPopup = false, bool disableBackKey = false,
            bool enableBlocking = true, std::any data = {});
  void Add(PopupType type, std::any popupdata = {}, Action actionCloseEvent = {}, Action actionEvent = {},
           Action actionNegativeEvent = {});
  void OpenCommonPopup(PopupType type, std::string title, std::string message, Action actionCloseEvent = {},
                       Action actionEvent = {}, Action actionNegativeEvent = {}, bool enableBackCloseButton = true,
                       bool disableBackKey = false, bool enableBlocking = true);
  // Closes every open popup, newest first; close actions run only with UseCloseEvent.
  void CloseAllPopup(bool UseCloseEvent);
  // The last ask of that kind, or nullptr.
  const Request* LastRequest(PopupType type) const;

  // The popup now on screen, or nullptr.
  Popup* CurrentPopup() const;
  bool IsOpenPopupNow() const { return CurrentPopup() != nullptr; }
  // The camera the popups draw through; none yet.
  engine::Camera* PopupCamera() const { return nullptr; }

 private:
  friend class Popup;
  void OnPopupOpened(Popup* popup);

  // Opening order; closed and destroyed views are dropped when met.
  mutable std::vector<engine::WeakRef<Popup>> openPopups_;
};
