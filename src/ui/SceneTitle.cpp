/*
 * Fills the version text if one is set, then requests the lobby in the same call, without waiting.
 */
#include "ui/SceneTitle.h"

#include "foundation/BuildNumber.h"
#include "foundation/GlobalSetting.h"
#include "ui/SceneControlManager.h"

// App version 1.2, build 34 and hash ab12 give "Ver : 1.2-34.ab12".
std::string SceneTitle::VersionText() {
  return "Ver : " + GlobalSetting::ConfigData.AppVersion + "-" + BuildNumber::GetJenkinsBuildVersion() + "." +
         BuildNumber::GetGitLashHash();
}

void SceneTitle::Start() {
  if (engine::Text* text = TextVersion.Get()) text->text = VersionText();
  SceneControlManager::Instance()->LoadScene(SceneType::Lobby, SceneChangeEffect::None, {0, 0, 0, 0});
}
