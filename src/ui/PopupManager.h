#pragma once
// The popup stack. Open makes a view of the kind's template on top of the
// stack (the top one is current and takes the back key); Add queues a
// request while a popup is open, and the queue gives one request each time
// the stack empties. The manager lives in the never-unloaded scene with its
// own camera (depth 10, over the scene's cameras) and canvas, so popups and
// waiting requests outlive scene changes.
//
// CurrentPopup is a weak handle: read it through CurrentPopupObject(), which
// is nullptr for a view that is gone.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/UiEvent.h"
#include "foundation/MonoSingleton.h"
#include "ui/IPopupData.h"
#include "ui/PopupType.h"

namespace engine {
class Camera;
class CanvasScaler;
class EventTrigger;
class GameObject;
}  // namespace engine
class Popup;
class PopupList;

// A waiting open request.
struct WaitingPopupItem {
  using Action = std::function<void()>;
  WaitingPopupItem(PopupType type, PopupDataPtr data, bool enableBackCloseButton, Action actionCloseEvent,
                   Action actionEvent, Action actionNegativeEvent, bool holdEventOK, bool holdEventNegative,
                   bool isReserve, bool enableOverlapPopup, bool disableBackKey, bool enableBlocking);
  PopupType Type;
  bool EnableBackCloseButton;
  Action ActionCloseEvent;
  Action ActionEvent;
  Action ActionNegativeEvent;
  bool HoldEventOK;
  bool HoldEventNegative;
  bool IsReserve;
  bool EnableOverlapPopup;
  bool DisableBackKey;
  bool EnableBlocking;
  PopupDataPtr PopupData;
};

class PopupManager : public MonoSingleton<PopupManager> {
 public:
  using Action = std::function<void()>;
  // The popups draw on this layer, which only the popup camera draws.
  static constexpr int kPopupLayer = 5;
  static constexpr float kPopupCameraDepth = 10;

  // Raised inside Close with the closed kind, for popups marked IsCloseEvent.
  engine::UiEvent<PopupType> eventPoupClose;
  PopupList* m_PopupList = nullptr;
  PopupType CurrentPopupType = PopupType::PopupNone;
  engine::WeakRef<Popup> CurrentPopup;
  engine::GameObject* ObjBackBlocking = nullptr;
  engine::EventTrigger* EventTriggerBackBlocking = nullptr;
  engine::GameObject* ParentPopupGroup = nullptr;
  engine::CanvasScaler* popupCanvasScaler = nullptr;
  // The stack, bottom first.
  std::vector<engine::WeakRef<Popup>> listOpenedPopupObject;
  std::deque<WaitingPopupItem> waitingPopups;
  // Views opened since the manager was made, for the log.
  int openedCount = 0;

  Popup* Open(PopupType type, bool enableBackCloseButton = true, Action actionCloseEvent = {}, Action actionEvent = {},
              Action actionNegativeEvent = {}, bool holdEventOK = false, bool holdEventNegative = false,
              bool isReserve = false, bool enableOverlapPopup = false, bool disableBackKey = false,
              bool enableBlocking = true, PopupDataPtr data = {});
  // True only when it queued the request.
  bool Add(PopupType type, PopupDataPtr popupdata = {}, bool enableBackCloseButton = true, Action actionCloseEvent = {},
           Action actionEvent = {}, Action actionNegativeEvent = {}, bool holdEventOK = false,
           bool holdEventNegative = false, bool isReserve = false, bool enableOverlapPopup = false,
           bool disableBackKey = false, bool enableBlocking = true);
  // Closes the top popup; with none left, the next waiting request opens.
  void Close();
  // Closes every popup; no waiting request opens meanwhile (they stay queued).
  void CloseAllPopup(bool UseCloseEvent);
  // Open with the blocker shown, then the common popup's texts; the popup
  // when its view is a PopupCommon, else nullptr.
  Popup* OpenCommonPopup(PopupType type, const std::string& title, const std::string& message,
                         Action actionCloseEvent = {}, Action actionEvent = {}, Action actionNegativeEvent = {},
                         bool enableBackCloseButton = true, bool disableBackKey = false);
  Popup* OpenCommonCustomPopup(PopupType type, const std::string& title, const std::string& message,
                               const std::string& buttonYes, const std::string& buttonNo, Action actionCloseEvent = {},
                               Action actionEvent = {}, Action actionNegativeEvent = {},
                               bool enableBackCloseButton = true, bool disableBackKey = false);

  // Where a player short of coins is sent: the starter pack while its
  // window is open, a running event's offer, else the coin shop of the moment.
  void OpenPopupShopCoin();
  // Opens the offer of the first running event whose offer is on (its close
  // opens the coin shop); false when there is none.
  bool CheckSeasonEvent();
  // The coin shop, or the double-coin shop while that offer stands; its
  // close lets the coin counter's add button go again.
  void StarterPackCloseEventAfterShopCoinButtonPress();

  bool IsOpenPopupNow();
  // Whether the popup manager there is has a popup open; without one (a
  // bare board) none is, and asking makes none.
  static bool AnyOpen();
  bool IsOpendPopupObject(PopupType type);
  // The current popup's view, or nullptr when there is none or it is gone.
  Popup* CurrentPopupObject() const;
  // The live popups of the stack, bottom first.
  std::vector<Popup*> OpenedPopups();

  void OnPressBlocker();
  void EnableBackCloseEvent();
  void DisableBackCloseEvent();
  void OnOffBackBlocker(bool isOn);
  engine::GameObject* GetBackBlockingTransform() const { return ObjBackBlocking; }
  engine::Camera* PopupCamera() const { return popupCamera_; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void NextOpen();
  void RefreshScaler();
  // Drops the gone views from the top of the stack; true when one was dropped.
  bool DropGoneFromTop();
  void TakeTop();

  engine::Camera* popupCamera_ = nullptr;
  int blockerListener_ = 0;
  bool closingAll_ = false;
};
