#pragma once
// The settings popup of the lobby and of a level: music and sound-effect
// switches (saved at once), the social account link, the device id with a
// copy to the clipboard, the help page, the version line, and the button
// that leaves the app (lobby) or the level (in a level).
#include <string>

#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine

enum class OptionMenuType : int { Lobby = 0, Game = 1 };

class PopupSetting : public Popup {
 public:
  static constexpr const char* kCopiedToast = "Copied to clipboard.";

  engine::GameObject* buttonHome = nullptr;
  engine::GameObject* buttonQuit = nullptr;
  // The version line; its parent is shown when it exists.
  engine::Text* DebugBuildVersion = nullptr;
  engine::GameObject* ObjGroupOption = nullptr;
  // On means the sound is off.
  engine::Toggle* ToggleSoundBGMButton = nullptr;
  engine::Toggle* ToggleSoundEffectButton = nullptr;
  engine::Text* deviceID = nullptr;
  OptionMenuType type = OptionMenuType::Lobby;

  void Start() override;
  void OnEnable() override;
  void OnEventClose() override;

  void SetPopup(OptionMenuType menuType);
  void OnToggleSoundBGMButton(bool changed);
  void OnToggleSoundEffectButton(bool changed);
  void OnPressButtonFacebook();
  void OnPressGameQuit();
  void OnPressTitle();
  void OnPressCopyToClipboard();
  void OnPressHelpShiftFAQ();
  // The platform game service is not on this platform.
  void OnPressGPGSRanking() {}
  void OnPressGPGSAchievement() {}
  void OnPressGPGSLoginOrLogout() {}

  // "Ver : <app version>-<build number>.<commit>".
  static std::string VersionLine();
  // What the copy button puts on the clipboard.
  static std::string DeviceIdClipText(const std::string& id);

  // The view of the kind's template.
  static void BuildView(engine::GameObject& root);
};
