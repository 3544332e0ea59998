/*
 * Keeps the open popups as a stack and those asked for meanwhile as a queue. Open builds a view
 * from its kind's template and pushes it; Close takes the top away, then either uncovers the one
 * below or, with the stack empty, opens the next waiting item. CurrentPopup and CurrentPopupType
 * mirror the top of the stack, and one shared dark blocker lies behind the views. The stack holds
 * weak references, so DropGoneFromTop runs before the stack is relied on, to clear out views
 * destroyed from elsewhere.
 */
#include "ui/PopupManager.h"

#include <exception>
#include <string>
#include <utility>

#include "data/PlayerDataManager.h"
#include "data/StartPackData.h"
#include "live/CommonServerDataTable.h"
#include "live/ISeasonShopPopup.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "services/AppEventManager.h"
#include "ui/Popup.h"
#include "ui/PopupBoosterPack.h"
#include "ui/PopupCommon.h"
#include "ui/PopupList.h"
#include "ui/PopupViews.h"
#include "ui/UIManager.h"
#include "ui/UITweenList.h"

namespace {
// A popup whose component or object is already being destroyed counts as gone, even while the
// reference can still reach it.
Popup* Live(const engine::WeakRef<Popup>& ref) {
  Popup* popup = ref.Get();
  return popup != nullptr && !popup->IsDestroying() && !popup->gameObject()->IsDestroying() ? popup : nullptr;
}

// Anchored to all four corners with no size of its own, so it always covers exactly its parent.
engine::GameObject* FullScreen(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  return go;
}
}  // namespace

WaitingPopupItem::WaitingPopupItem(PopupType type, PopupDataPtr data, bool enableBackCloseButton,
                                   Action actionCloseEvent, Action actionEvent, Action actionNegativeEvent,
                                   bool holdEventOK, bool holdEventNegative, bool isReserve, bool enableOverlapPopup,
                                   bool disableBackKey, bool enableBlocking)
    : Type(type),
      EnableBackCloseButton(enableBackCloseButton),
      ActionCloseEvent(std::move(actionCloseEvent)),
      ActionEvent(std::move(actionEvent)),
      ActionNegativeEvent(std::move(actionNegativeEvent)),
      HoldEventOK(holdEventOK),
      HoldEventNegative(holdEventNegative),
      IsReserve(isReserve),
      EnableOverlapPopup(enableOverlapPopup),
      DisableBackKey(disableBackKey),
      EnableBlocking(enableBlocking),
      PopupData(std::move(data)) {}

// Builds the popup layer in code: a camera, a canvas, the group that holds the views, and the
// blocker inside that group. Opening needs all of these, as well as the template list loaded last.
void PopupManager::Awake() {
  engine::GameObject* self = gameObject();
  // Only a root object can be kept across scene loads; as a child, the manager lives as long as
  // its parent.
  if (self->Parent() == nullptr) engine::GameObject::DontDestroyOnLoad(self);

  engine::GameObject* cameraObject = engine::GameObject::Create("PopupCamera", self);
  cameraObject->SetLocalPosition({0, 0, -10});
  popupCamera_ = cameraObject->AddComponent<engine::Camera>();
  // The orthographic size is half the visible height, so one unit matches one design pixel.
  popupCamera_->orthographicSize = engine::Screen::kDesignHeight / 2.0f;
  popupCamera_->depth = kPopupCameraDepth;
  // Clearing nothing keeps the scene's picture visible around and behind the popups.
  popupCamera_->clearFlags = engine::CameraClearFlags::Nothing;
  // This camera draws just the popup layer, so a view left on another layer would not appear
  // through it.
  popupCamera_->cullingMask = 1u << kPopupLayer;

  engine::GameObject* canvasObject = engine::GameObject::Create("PopupCanvas", self);
  canvasObject->SetLayer(kPopupLayer);
  engine::RectTransform::Of(canvasObject);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = popupCamera_;
  popupCanvasScaler = canvasObject->AddComponent<engine::CanvasScaler>();

  ParentPopupGroup = FullScreen("ParentPopupGroup", canvasObject);
  // A sibling of the views, so its place among them decides which popups it covers.
  ObjBackBlocking = FullScreen("BackBlocking", ParentPopupGroup);
  ObjBackBlocking->AddComponent<engine::Image>("ui/white")->SetColor({0, 0, 0, 0.6f});
  EventTriggerBackBlocking = ObjBackBlocking->AddComponent<engine::EventTrigger>();
  // Hidden from the start, so no frame shows it without a popup.
  ObjBackBlocking->SetActive(false);

  // The templates are registered first, since the next step already instantiates one. Without a
  // popup list, Open returns nullptr and Add returns false.
  PopupViews::Register();
  if (engine::GameObject* list = engine::Templates::Instantiate(PopupViews::kPopupListTemplate, self))
    m_PopupList = list->GetComponent<PopupList>();
}

void PopupManager::Start() {
  // A popup may have been opened between Awake and Start, and its blocker must then stay.
  if (listOpenedPopupObject.empty()) ObjBackBlocking->SetActive(false);
}

// Switching the scaler off and on makes it go through its enable step again, so the scale is
// worked out anew after the views change.
void PopupManager::RefreshScaler() {
  if (popupCanvasScaler == nullptr) return;
  popupCanvasScaler->SetEnabled(false);
  popupCanvasScaler->SetEnabled(true);
}

Popup* PopupManager::CurrentPopupObject() const { return Live(CurrentPopup); }

// Returns a copy, bottom to top, so a caller may open or close popups while going through it.
std::vector<Popup*> PopupManager::OpenedPopups() {
  std::vector<Popup*> out;
  for (const auto& ref : listOpenedPopupObject)
    if (Popup* popup = Live(ref)) out.push_back(popup);
  return out;
}

// Returns the popup on top when done, or nullptr if the kind has no template or the view has no
// Popup component. Popups already open stay on the stack below and are not hidden here.
Popup* PopupManager::Open(PopupType type, bool enableBackCloseButton, Action actionCloseEvent, Action actionEvent,
                          Action actionNegativeEvent, bool holdEventOK, bool holdEventNegative, bool, bool
                          enableOverlapPopup, bool disableBackKey, bool enableBlocking, PopupDataPtr data) {
  // Without this, the type of a view already destroyed could still pass for the current one.
  DropGoneFromTop();
  if (type == CurrentPopupType) {
    // Asking for the kind already on top gives back that popup unchanged; the new actions, flags
    // and data are dropped.
    if (Popup* current = CurrentPopupObject()) return current;
  }
  const std::string* name = m_PopupList != nullptr ? m_PopupList->GetPopup(type) : nullptr;
  if (name == nullptr) return nullptr;
  engine::GameObject* view = engine::Templates::Instantiate(*name, ParentPopupGroup);
  if (view == nullptr) return nullptr;
  if (!view->ActiveSelf()) view->SetActive(true);
  Popup* popup = view->GetComponent<Popup>();
  RefreshScaler();
  if (popup == nullptr) {
    // A view without a Popup could never be closed through the stack, so it is not left under the
    // group.
    engine::GameObject::Destroy(view);
    return nullptr;
  }
  // Data and flags go in before popup->Open, so that code run by the opening can already read
  // them.
  popup->popupData = std::move(data);
  popup->EnableOverlapPopup = enableOverlapPopup;
  popup->DisableBackKey = disableBackKey;
  view->SetLocalPosition({0, 0, 0});
  popup->Open(type, std::move(actionEvent), std::move(actionNegativeEvent), std::move(actionCloseEvent), holdEventOK,
              holdEventNegative);
  // The blocker moves to just beneath the new view and so covers the older popups. With blocker, A
  // and the new view at 0, 1 and 2, it is moved to 1, giving A, blocker, new view. Without overlap
  // it stays where it is.
  if (popup->EnableOverlapPopup) ObjBackBlocking->SetSiblingIndex(view->SiblingIndex() - 1);
  listOpenedPopupObject.emplace_back(popup);
  ++openedCount;
  // Stored on the popup as well, because TakeTop needs it to restore the blocker's behaviour when
  // this popup comes back to the top.
  popup->enableBackBlockingClose = enableBackCloseButton;
  CurrentPopup = popup;
  CurrentPopupType = type;
  popup->SoundPlayShow();
  if (popup->enableBackBlockingClose) EnableBackCloseEvent();
  else DisableBackCloseEvent();
  // Only ever switches the blocker on: opening with false leaves one already showing for a popup
  // below.
  if (enableBlocking) ObjBackBlocking->SetActive(true);
  if (auto* tweens = view->GetComponent<UITweenList>()) tweens->PlayTweenListOpen();
  return popup;
}

// True means the popup was queued and nothing else. False covers the rest: opened at once because
// the stack was empty, already on top, already waiting, or without a template.
bool PopupManager::Add(PopupType type, PopupDataPtr popupdata, bool enableBackCloseButton, Action actionCloseEvent,
                       Action actionEvent, Action actionNegativeEvent, bool holdEventOK, bool holdEventNegative,
                       bool isReserve, bool enableOverlapPopup, bool disableBackKey, bool enableBlocking) {
  DropGoneFromTop();
  if (type == CurrentPopupType && CurrentPopupObject() != nullptr) return false;
  if (m_PopupList == nullptr || m_PopupList->GetPopup(type) == nullptr) return false;
  if (!IsOpenPopupNow()) {
    Open(type, enableBackCloseButton, std::move(actionCloseEvent), std::move(actionEvent),
         std::move(actionNegativeEvent), holdEventOK, holdEventNegative, false, enableOverlapPopup, disableBackKey,
         enableBlocking, std::move(popupdata));
    return false;
  }
  // One waiting item per kind: a second request is dropped and the first keeps its actions and
  // data.
  for (const WaitingPopupItem& item : waitingPopups)
    if (item.Type == type) return false;
  waitingPopups.emplace_back(type, std::move(popupdata), enableBackCloseButton, std::move(actionCloseEvent),
                             std::move(actionEvent), std::move(actionNegativeEvent), holdEventOK, holdEventNegative,
                             isReserve, enableOverlapPopup, disableBackKey, enableBlocking);
  return true;
}

// Closes the top popup without calling its eventClose; running that action is left to the caller,
// as CloseAllPopup does.
void PopupManager::Close() {
  // What the closing needs is read before the view goes.
  if (Popup* current = CurrentPopupObject()) {
    const bool overlap = current->EnableOverlapPopup;
    const bool keep = current->DontDestroy;
    const bool closeEvent = current->IsCloseEvent;
    // Undoes the move made on opening, so the blocker lies behind all remaining views again.
    if (overlap) ObjBackBlocking->SetAsFirstSibling();
    current->SoundPlayHide();
    engine::GameObject* view = current->gameObject();
    // Hidden at once, so it is off the screen whenever the destruction takes effect. A DontDestroy
    // view is only hidden, but leaves the stack like the others.
    view->SetActive(false);
    if (!keep) engine::GameObject::Destroy(view);
    // Sent while CurrentPopupType still names the closing kind; further down it changes to the
    // next one.
    if (closeEvent) eventPoupClose.Invoke(CurrentPopupType);
  }
  if (!listOpenedPopupObject.empty()) listOpenedPopupObject.pop_back();
  DropGoneFromTop();
  if (!listOpenedPopupObject.empty()) {
    TakeTop();
    return;
  }
  ObjBackBlocking->SetActive(false);
  CurrentPopupType = PopupType::PopupNone;
  CurrentPopup.Reset();
  RefreshScaler();
  // While CloseAllPopup is at work the queue must wait, or each emptied stack would bring up a new
  // popup.
  if (!closingAll_) NextOpen();
}

// Tries the offers in turn and stops at the first that applies; the coin shop itself comes last.
// The starter pack and season offers get a close action that goes on to the shop, so the player
// still reaches it.
void PopupManager::OpenPopupShopCoin() {
  // The starter pack first, while its window is open and it was not bought;
  // on a season spin its season's booster pack; then a running event's offer.
  const StartPackData* pack = PlayerDataManager::Instance()->GetData<StartPackData>();
  const bool onSeasonSpin = CurrentPopupType == PopupType::PopupSeansonSpinEventChristmas ||
                            CurrentPopupType == PopupType::PopupSeansonSpinEventValentine;
  if (pack != nullptr && pack->IsOpenStartPackTime() && pack->IsBuy == 0 && !pack->OpenTime.empty() &&
      !onSeasonSpin) {
    if (Popup* opened = Open(PopupType::PopupStarterPack))
      opened->eventClose = [] { PopupManager::Instance()->StarterPackCloseEventAfterShopCoinButtonPress(); };
    return;
  }
  // On a season spin: its season's booster pack while one is unbought.
  if (CurrentPopupType == PopupType::PopupSeansonSpinEventChristmas && PopupBoosterPack::CheckOpenChristmasPackage())
    return;
  if (CurrentPopupType == PopupType::PopupSeansonSpinEventValentine && PopupBoosterPack::CheckOpenValentinePackage())
    return;
  if (CheckSeasonEvent()) return;
  StarterPackCloseEventAfterShopCoinButtonPress();
}

// Opens the offer of the first event, in the order of Keys, that is on for both player and server,
// and returns true. Events after it are not looked at.
bool PopupManager::CheckSeasonEvent() {
  const CommonUserLocalData* users = PlayerDataManager::Instance()->commonUserLocalData.get();
  if (users == nullptr) return false;
  for (const EventConstants::eEventKey key : EventConstants::Keys) {
    const AbstractUserEventLocalData* user = users->GetDataKey(key);
    const AbstractServerData* server = CommonServerDataTable::Instance()->GetDataKey(key);
    if (user == nullptr || server == nullptr) continue;
    if (!user->IsEventOn || !user->IsShopOn() || !server->IsEventTime() || !server->IsSpecialOffer()) continue;
    // Set before Open, so anything reported while the offer opens already carries this event's
    // category.
    AppEventManager::m_TempBox.coinCategory = server->AppEventCoinCategory();
    Popup* opened = Open(server->NameSpecialPopup());
    // An offer without a view leaves the way on to the coin shop.
    if (opened == nullptr) continue;
    if (auto* offer = dynamic_cast<ISeasonShopPopup*>(opened))
      offer->SetActionCloseEvent([] { PopupManager::Instance()->StarterPackCloseEventAfterShopCoinButtonPress(); });
    return true;
  }
  return false;
}

// The last step of the coin button, also used as the close action of the offers. Either shop, on
// closing, tells the UI manager if it is still live.
void PopupManager::StarterPackCloseEventAfterShopCoinButtonPress() {
  Action offShop = [] {
    if (UIManager* ui = UIManager::Live()) ui->OffPopupShopCoin();
  };
  if (PlayerDataManager::Instance()->EnabledDoubleShopCoin) {
    AppEventManager::m_TempBox.adAccessedBy = AdAccessedBy::Coin_Store_Automatic_Popup;
    Open(PopupType::PopupCoinDoubleShop, true, std::move(offShop));
    return;
  }
  Open(PopupType::PopupShopCoin, true, std::move(offShop));
}

// Makes the last entry current again and restores its blocker listener. The stack must not be
// empty and its last entry must be live, which both callers ensure by dropping gone views first.
void PopupManager::TakeTop() {
  Popup* top = Live(listOpenedPopupObject.back());
  top->gameObject()->SetActive(true);
  CurrentPopup = top;
  CurrentPopupType = top->m_PopupType;
  RefreshScaler();
  if (top->enableBackBlockingClose) EnableBackCloseEvent();
  else DisableBackCloseEvent();
}

// Returns true only if the top itself was gone. With A, a gone B and C on top, B is removed and
// the result is false; with A below a gone C, A becomes current and the result is true. Opening
// the next waiting popup is left to the caller.
bool PopupManager::DropGoneFromTop() {
  bool dropped = false;
  while (!listOpenedPopupObject.empty() && Live(listOpenedPopupObject.back()) == nullptr) {
    listOpenedPopupObject.pop_back();
    dropped = true;
  }
  // Gone views below the top are dropped too: they can never be current.
  std::erase_if(listOpenedPopupObject, [](const engine::WeakRef<Popup>& ref) { return Live(ref) == nullptr; });
  if (!dropped) return false;
  if (!listOpenedPopupObject.empty()) {
    TakeTop();
  } else {
    ObjBackBlocking->SetActive(false);
    CurrentPopupType = PopupType::PopupNone;
    CurrentPopup.Reset();
  }
  return true;
}

void PopupManager::LateUpdate() {
  // A view destroyed without Close: once the stack empties so, the queue goes on.
  if (DropGoneFromTop() && listOpenedPopupObject.empty() && !closingAll_) NextOpen();
}

void PopupManager::NextOpen() {
  if (waitingPopups.empty()) return;
  // Moved out and removed before Open, so the item is no longer in the queue if opening it leads
  // to another Add.
  WaitingPopupItem item = std::move(waitingPopups.front());
  waitingPopups.pop_front();
  Open(item.Type, item.EnableBackCloseButton, std::move(item.ActionCloseEvent), std::move(item.ActionEvent),
       std::move(item.ActionNegativeEvent), item.HoldEventOK, item.HoldEventNegative, false, item.EnableOverlapPopup,
       item.DisableBackKey, item.EnableBlocking, std::move(item.PopupData));
}

// Closes from the top down, running each popup's close action if asked. closingAll_ holds back the
// queue throughout, and waiting items are not removed.
void PopupManager::CloseAllPopup(bool UseCloseEvent) {
  closingAll_ = true;
  // The count is fixed at the start, so close actions that open new popups cannot keep the loop
  // going.
  for (size_t n = listOpenedPopupObject.size(); n > 0; --n) {
    Popup* current = CurrentPopupObject();
    // Copied out first, since Close may destroy the popup that owns it. It runs after Close, when
    // the popup has left the stack.
    const Action closeAction = current != nullptr ? current->eventClose : Action{};
    try {
      Close();
      if (UseCloseEvent && closeAction) closeAction();
    } catch (const std::exception& e) {
      // One failing action is logged and the remaining popups still get closed.
      engine::Log::Error(std::string("closing a popup failed: ") + e.what());
    }
  }
  // An action above may have opened a popup: none stays on screen.
  for (Popup* left : OpenedPopups()) {
    left->gameObject()->SetActive(false);
    if (!left->DontDestroy) engine::GameObject::Destroy(left->gameObject());
  }
  closingAll_ = false;
  listOpenedPopupObject.clear();
  ObjBackBlocking->SetActive(false);
  // Back to the bottom of the group, since an overlapping popup may have moved it up.
  ObjBackBlocking->SetAsFirstSibling();
  CurrentPopupType = PopupType::PopupNone;
  CurrentPopup.Reset();
}

// If this kind is already on top, Open returns that popup and its texts are replaced, but its
// actions remain those of the first call. The result is nullptr when the view is not a
// PopupCommon.
Popup* PopupManager::OpenCommonPopup(PopupType type, const std::string& title, const std::string& message,
                                     Action actionCloseEvent, Action actionEvent, Action actionNegativeEvent,
                                     bool enableBackCloseButton, bool disableBackKey) {
  Popup* popup = Open(type, enableBackCloseButton, std::move(actionCloseEvent), std::move(actionEvent),
                      std::move(actionNegativeEvent), false, false, false, false, disableBackKey, true);
  auto* common = dynamic_cast<PopupCommon*>(popup);
  if (common == nullptr) return nullptr;
  common->SetText(title, message, "");
  return common;
}

// Works like OpenCommonPopup but also sets the labels of both buttons.
Popup* PopupManager::OpenCommonCustomPopup(PopupType type, const std::string& title, const std::string& message,
                                           const std::string& buttonYes, const std::string& buttonNo,
                                           Action actionCloseEvent, Action actionEvent, Action actionNegativeEvent,
                                           bool enableBackCloseButton, bool disableBackKey) {
  Popup* popup = Open(type, enableBackCloseButton, std::move(actionCloseEvent), std::move(actionEvent),
                      std::move(actionNegativeEvent), false, false, false, false, disableBackKey, true);
  auto* common = dynamic_cast<PopupCommon*>(popup);
  if (common == nullptr) return nullptr;
  common->SetText(title, message, buttonYes, buttonNo);
  return common;
}

// Not a plain query: gone views are dropped first, which can make a lower popup current.
bool PopupManager::IsOpenPopupNow() {
  DropGoneFromTop();
  return !listOpenedPopupObject.empty();
}

// Can be asked at any time: without a manager the answer is false.
bool PopupManager::AnyOpen() {
  PopupManager* popups = Existing();
  return popups != nullptr && popups->IsOpenPopupNow();
}

// Searches the whole stack, so a popup covered by others counts as open too.
bool PopupManager::IsOpendPopupObject(PopupType type) {
  for (Popup* popup : OpenedPopups())
    if (popup->m_PopupType == type) return true;
  return false;
}

void PopupManager::OnPressBlocker() {
  Popup* current = CurrentPopupObject();
  // A second condition besides the listener: a popup can refuse to be closed by the blocker even
  // while presses are heard.
  if (current != nullptr && current->UseClosingByBlocker) current->OnEventClose();
}

// blockerListener_ is 0 while no listener is attached. The test keeps repeated calls from adding a
// second one, which would handle each press twice.
void PopupManager::EnableBackCloseEvent() {
  if (blockerListener_ != 0 || EventTriggerBackBlocking == nullptr) return;
  const engine::WeakRef<PopupManager> self(this);
  blockerListener_ = EventTriggerBackBlocking->On(engine::EventTriggerType::PointerClick)
                         .AddListener([self](engine::PointerEventData&) {
                           if (PopupManager* manager = self.Get()) manager->OnPressBlocker();
                         });
}

void PopupManager::DisableBackCloseEvent() {
  if (blockerListener_ == 0 || EventTriggerBackBlocking == nullptr) return;
  EventTriggerBackBlocking->On(engine::EventTriggerType::PointerClick).RemoveListener(blockerListener_);
  // Back to 0, so the next EnableBackCloseEvent attaches a listener again.
  blockerListener_ = 0;
}

// Changes only whether the blocker shows; its listener and place in the group stay as they are.
void PopupManager::OnOffBackBlocker(bool isOn) {
  if (ObjBackBlocking != nullptr) ObjBackBlocking->SetActive(isOn);
}
