/*
 * Builds the settings popup and answers its buttons. BuildView makes the widgets, keeps pointers
 * to them in the component and wires each button through a weak reference; SetPopup then has to
 * run to fill the empty labels and pick the lobby or the level face. The sound switches are read
 * from the profile on each enable and written back on each tap, with the toggle's value inverted
 * both ways. The banner shown by SetPopup in a level is hidden again by OnEventClose, so both
 * depend on the stored type.
 */
#include "ui/PopupSetting.h"

#include "board/GameMain.h"
#include "board/pieces/PieceSprites.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SoundManager.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "foundation/AndroidNativeUtils.h"
#include "foundation/BuildNumber.h"
#include "foundation/GlobalSetting.h"
#include "foundation/IRVManager.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "platform/ReachabilityStatus.h"
#include "platform/SystemBrowser.h"
#include "services/AdNetworkManager.h"
#include "services/FacebookManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupViews.h"
#include "ui/PopupWidgets.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
namespace w = popupwidgets;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// The profile when there is one; the popup never makes it.
PlayerDataManager* Profile() { return engine::SceneManager::FindObjectOfType<PlayerDataManager>(); }

}  // namespace

// A popup marked DontDestroy skips the opening tween.
void PopupSetting::Start() {
  if (!DontDestroy) StartPopupTween();
}

// A switched-off sound shows as a toggle that is on. Setting them does not
// answer as a tap would: opening the popup changes nothing.
void PopupSetting::OnEnable() {
  Popup::OnEnable();
  const PlayerDataManager* profile = Profile();
  // Without a profile both sounds count as on, so both toggles are set to off and show no cross.
  const bool music = profile == nullptr || profile->IsOnSoundBGM;
  const bool effects = profile == nullptr || profile->IsOnSoundEffect;
  if (ToggleSoundBGMButton != nullptr) ToggleSoundBGMButton->SetIsOnWithoutNotify(!music);
  if (ToggleSoundEffectButton != nullptr) ToggleSoundEffectButton->SetIsOnWithoutNotify(!effects);
}

// Turns the built view into its lobby or level form. The labels are built empty and the version
// row hidden, so the popup is incomplete until this has run. Widgets that are null are passed
// over.
void PopupSetting::SetPopup(OptionMenuType menuType) {
  type = menuType;
  if (deviceID != nullptr) deviceID->text = PlayerDataManager::GetDeviceID();
  if (DebugBuildVersion != nullptr) {
    // The whole version row was built inactive, so it is the label's parent that must be switched
    // on for the text to appear.
    if (GameObject* parent = DebugBuildVersion->gameObject()->Parent()) parent->SetActive(true);
    DebugBuildVersion->text = VersionLine();
  }
  const bool lobby = type == OptionMenuType::Lobby;
  // Both leaving buttons stand at the same place, so exactly one of them may be active.
  if (buttonHome != nullptr) buttonHome->SetActive(lobby);
  if (buttonQuit != nullptr) buttonQuit->SetActive(!lobby);
  if (ObjGroupOption != nullptr) ObjGroupOption->SetLocalPosition({0, 0, 0});
  if (!lobby) AdNetworkManager::Instance()->ShowBanner();
}

void PopupSetting::OnEventClose() {
  // Copied before the base class closes the popup, so the banner test afterwards does not depend
  // on a member of this object.
  const OptionMenuType was = type;
  Popup::OnEventClose();
  if (was == OptionMenuType::Game) AdNetworkManager::Instance()->HideBanner();
}

// The argument is the toggle's new state, not the sound's: true means the cross is on, so
// IsOnSoundBGM becomes false and the volume 0. The flag is set before the save, which stores it.
void PopupSetting::OnToggleSoundBGMButton(bool changed) {
  SoundSFX::Play(SFXIndex::ButtonClick);
  PlayerDataManager* profile = PlayerDataManager::Instance();
  profile->IsOnSoundBGM = !changed;
  engine::SoundManager::SetMusicVolume(profile->IsOnSoundBGM ? 1.0f : 0.0f);
  profile->SaveOptionSound();
}

// The click comes after the switch, so switching effects off is silent.
void PopupSetting::OnToggleSoundEffectButton(bool changed) {
  PlayerDataManager* profile = PlayerDataManager::Instance();
  profile->IsOnSoundEffect = !changed;
  // This call takes the toggle's value as it is, while the profile flag above takes its opposite.
  engine::SoundManager::SetEffectsOff(changed);
  if (!profile->IsOnSoundEffect) engine::SoundManager::StopAllEffects();
  profile->SaveOptionSound();
  SoundSFX::Play(SFXIndex::ButtonClick);
}

// A tap has one of three results: a logged-in user is logged out and the popup closes; otherwise a
// login starts behind the loading view; with the network known to be off, the connection popup
// opens instead. The last two do not close this popup here.
void PopupSetting::OnPressButtonFacebook() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  FacebookManager* social = FacebookManager::Instance();
  if (social->IsLogin) {
    social->CallFBLogout();
    OnEventClose();
    return;
  }
  // Only a known lack of network stops the login; a check still under way does not.
  if (IRVManager::CurrentNetStatus() != static_cast<int>(platform::ReachabilityStatus::Offline)) {
    // The loading view goes up before the login begins. Without a live UIManager the login still
    // starts, just without the view.
    if (UIManager* ui = UIManager::Live()) ui->ShowLoading();
    social->CallFBLogin(FacebookManager::FacebookLoginFromWhere::Option_Popup);
    return;
  }
  PopupManager::Instance()->Open(PopupType::PopupConnectionLost, true);
}

// Leaves the level through GameMain's own exit step. Outside the game scene, without a GameMain,
// or while the first board is still being set, the tap only clicks. The null test must stay ahead
// of the isFirstBoardSetting read.
void PopupSetting::OnPressGameQuit() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  GameMain* game = GameMain::main;
  if (SceneControlManager::CurrentSceneType != SceneType::Game || game == nullptr || game->isFirstBoardSetting) return;
  game->OnPressButtonExit();
}

// Wired to the lobby's home button: it ends the application and changes no scene.
void PopupSetting::OnPressTitle() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  engine::Application::Quit();
}

void PopupSetting::OnPressCopyToClipboard() {
  AndroidNativeUtils::SetTextToClipboard(DeviceIdClipText(PlayerDataManager::GetDeviceID()));
  AndroidNativeUtils::ShowToast(kCopiedToast);
}

void PopupSetting::OnPressHelpShiftFAQ() { platform::SystemBrowser::OpenURL(ServerDataTable::Instance()->faqCsUrl); }

// With app version 1.2.3, build 45 and hash ab12 the line reads "Ver : 1.2.3-45.ab12".
std::string PopupSetting::VersionLine() {
  return "Ver : " + GlobalSetting::ConfigData.AppVersion + "-" + BuildNumber::GetJenkinsBuildVersion() + "." +
         BuildNumber::GetGitLashHash();
}

std::string PopupSetting::DeviceIdClipText(const std::string& id) { return "DeviceID : " + id; }

namespace {

// Both offsets count from the row's middle. The caption, 280 wide at -120, starts at -260, the
// left edge of the 520-wide row; the switch, 130 wide at 165, covers 100 to 230 and so clears the
// caption's end at 20.
constexpr float kRowLabelX = -120;
constexpr float kRowSwitchX = 165;

// A labelled row with a switch on its right: the switch shows its note, and
// its cross while it is on (the sound off).
engine::Toggle* SwitchRow(const std::string& name, GameObject* parent, float y, const std::string& caption,
                          const std::string& note) {
  GameObject* row = w::Box(name + "Row", parent, {0, y}, {520, 80});
  w::Label("Label", w::Box("Caption", row, {kRowLabelX, 0}, {280, 70}), caption, 34, w::kInk)->alignment =
      engine::TextAnchor::MiddleLeft;
  GameObject* go = w::Box(name, row, {kRowSwitchX, 0}, {130, 80});
  go->AddComponent<engine::Image>("ui/button/blue");
  auto* toggle = go->AddComponent<engine::Toggle>();
  toggle->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  w::Label("Note", go, "<b>" + note + "</b>", 40, w::kWhite);
  engine::Image* cross = w::Icon("Muted", go, {0, 0}, {70, 70}, "icon/cross");
  toggle->graphic = cross;
  return toggle;
}

}  // namespace

// Makes the whole tree under root once. Texts that depend on the device or the menu type stay
// empty until SetPopup.
void PopupSetting::BuildView(GameObject& root) {
  PieceSprites::Register();
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({PopupViews::kPanelWidth, PopupViews::kPanelHeight});
  auto* popup = root.AddComponent<PopupSetting>();
  // The listeners hold a weak reference, so a tap that arrives after the component has gone does
  // nothing.
  const engine::WeakRef<PopupSetting> self(popup);
  // Wraps a handler without arguments as a button action. The two toggles pass their new state
  // along and therefore have lambdas of their own.
  const auto call = [self](void (PopupSetting::*op)()) {
    return [self, op] {
      if (PopupSetting* live = self.Get()) (live->*op)();
    };
  };
  w::Icon("Background", &root, {0, 0}, {PopupViews::kPanelWidth, PopupViews::kPanelHeight}, "ui/panel");
  w::TitleRibbon(&root, {0, 290}, {500, 96}, "TextTitle", Text("POPUP_SETTING_TITLE"), 44);

  // SetPopup moves this group back to the middle. The id row, the version line and the bottom
  // buttons hang on root and are not moved with it.
  GameObject* group = w::Box("ObjGroupOption", &root, {0, 0}, {PopupViews::kPanelWidth, PopupViews::kPanelHeight});
  popup->ObjGroupOption = group;
  popup->ToggleSoundBGMButton = SwitchRow("ToggleSoundBGM", group, 185, Text("POPUP_SETTING_MUSIC"), "\u266A");
  popup->ToggleSoundBGMButton->onValueChanged.AddListener([self](bool on) {
    if (PopupSetting* live = self.Get()) live->OnToggleSoundBGMButton(on);
  });
  popup->ToggleSoundEffectButton =
      SwitchRow("ToggleSoundEffect", group, 95, Text("POPUP_SETTING_EFFECTS"), "\u266B");
  popup->ToggleSoundEffectButton->onValueChanged.AddListener([self](bool on) {
    if (PopupSetting* live = self.Get()) live->OnToggleSoundEffectButton(on);
  });
  w::PressButton("ButtonFacebook", group, {-135, 5}, {250, 84}, "blue", Text("POPUP_SETTING_SOCIAL"), 30,
                 call(&PopupSetting::OnPressButtonFacebook));
  w::PressButton("ButtonFAQ", group, {135, 5}, {250, 84}, "purple", Text("POPUP_SETTING_FAQ"), 30,
                 call(&PopupSetting::OnPressHelpShiftFAQ));

  GameObject* idRow = w::Box("DeviceIdRow", &root, {0, -90}, {560, 70});
  idRow->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
  // Wide enough for a 36-letter id.
  popup->deviceID = w::Label("TextDeviceID", w::Box("DeviceId", idRow, {-60, 0}, {420, 60}), "", 18, w::kWhite);
  w::PressButton("ButtonCopy", idRow, {212, 0}, {116, 58}, "yellow", Text("POPUP_SETTING_COPY"), 26,
                 call(&PopupSetting::OnPressCopyToClipboard));

  GameObject* version = w::Box("Version", &root, {0, -160}, {520, 40});
  version->SetActive(false);  // shown by SetPopup
  popup->DebugBuildVersion = w::Label("TextVersion", version, "", 22, w::kInk);

  popup->buttonHome = w::PressButton("ButtonHome", &root, {-140, -262}, {250, 110}, "red", Text("POPUP_SETTING_HOME"),
                                     32, call(&PopupSetting::OnPressTitle))
                          ->gameObject();
  popup->buttonQuit = w::PressButton("ButtonQuit", &root, {-140, -262}, {250, 110}, "red",
                                     Text("POPUP_SETTING_QUIT_LEVEL"), 32, call(&PopupSetting::OnPressGameQuit))
                          ->gameObject();
  // Matches the default type, Lobby, until SetPopup chooses between the two buttons.
  popup->buttonQuit->SetActive(false);
  // The OK button and the corner cross run the same close, so both take the banner down after a
  // level.
  w::PressButton("ButtonOK", &root, {140, -262}, {250, 110}, "green", Text("BUTTON_OK"), 44,
                 call(&PopupSetting::OnEventClose));
  w::PressButton("ButtonClose", &root, {PopupViews::kPanelWidth / 2 - 40, PopupViews::kPanelHeight / 2 - 40}, {84, 84},
                 "red", "X", 40, call(&PopupSetting::OnEventClose));
}
