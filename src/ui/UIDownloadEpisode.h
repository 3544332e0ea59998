#pragma once
// The download panel of an episode's assets: the episode's title, the
// progress in percent (and in files, when the bundle has dependencies), a
// cancel button and, after a failed load, a retry button. It closes itself
// a moment after the bundle has loaded.
#include <string>

#include "data/BundleManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Routine.h"
#include "engine/Text.h"

class UIDownloadEpisode : public engine::Component, public BundleDownloadView {
 public:
  static constexpr const char* kTemplate = "UIDownloadEpisode";

  std::string downloadBundleName;
  engine::Image* ImageEpisodeIcon = nullptr;  // filled by the progress
  float iconFill = 0;
  bool isCancel = false;
  bool isDone = false;
  bool isNetError = false;
  engine::GameObject* ObjCloseButton = nullptr;
  engine::GameObject* ObjRetryButton = nullptr;
  engine::Text* TextEpisodeNo = nullptr;
  engine::Text* TextProgress = nullptr;
  engine::Text* TextMessage = nullptr;
  int totalDependencyFileCount = 1;

  void SetData(int episodeNo, const std::string& bundleName, bool enableCloseButton);
  void SetProgress(float value) override;
  void OnPressCancel();
  void OnPressRetry();
  void OnDestroy() override;

  static void BuildView(engine::GameObject& root);

 private:
  void EnterStart();
  void EnterRetry();
  engine::Routine Download();
};
