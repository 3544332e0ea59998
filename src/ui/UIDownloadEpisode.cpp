/*
 * Shows the loading of one asset bundle and closes itself when that has succeeded. SetData must
 * come first: it stores the bundle name, counts the files and starts the Download routine, which
 * registers the panel with the BundleManager as the view to report to and then waits for the load.
 * A failed load brings up the retry button, whose press starts the same routine again. Cancelling
 * stops the routine and destroys the panel.
 */
#include "ui/UIDownloadEpisode.h"

#include <cmath>

#include "data/ServerDataTable.h"
#include "engine/RectTransform.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"

namespace w = popupwidgets;

void UIDownloadEpisode::SetData(int episodeNo, const std::string& bundleName, bool enableCloseButton) {
  downloadBundleName = bundleName;
  if (TextEpisodeNo != nullptr) {
    const std::string title = ServerDataTable::Instance()->GetLangValue("EPISODE_NAME_" + std::to_string(episodeNo));
    TextEpisodeNo->text = title.empty() ? "Episode " + std::to_string(episodeNo) : title;
  }
  // The bundle itself counts as one file, so three dependencies give 4. Without a manifest the
  // count stays as it was, 1 by default, and the label shows the percentage alone.
  if (const BundleManager* bundles = BundleManager::Instance(); bundles != nullptr && bundles->Manifest())
    totalDependencyFileCount = 1 + static_cast<int>(bundles->Manifest()->GetAllDependencies(bundleName).size());
  if (ObjCloseButton != nullptr) ObjCloseButton->SetActive(enableCloseButton);
  EnterStart();
  if (UIManager* ui = UIManager::Live()) ui->HideLoading();
  StartRoutine(Download());
}

void UIDownloadEpisode::EnterStart() {
  if (ObjRetryButton != nullptr) ObjRetryButton->SetActive(false);
  SetProgress(0);
  if (TextMessage != nullptr) TextMessage->text = ServerDataTable::Instance()->GetLangValue("Popup_ResoureceDown_Des1");
}

void UIDownloadEpisode::EnterRetry() {
  if (ObjRetryButton != nullptr) ObjRetryButton->SetActive(true);
  if (TextMessage != nullptr) TextMessage->text = ServerDataTable::Instance()->GetLangValue("Popup_ResoureceDown_Des2");
}

// Takes the progress as a fraction from 0 to 1. With 0.256, four files and index 1 the label reads
// "25 %(2/4)": the percentage is rounded down, so 100 does not show early, and the zero-based
// index is raised by one.
void UIDownloadEpisode::SetProgress(float value) {
  iconFill = value;
  if (ImageEpisodeIcon != nullptr) {
    engine::RectTransform* fill = engine::RectTransform::Of(ImageEpisodeIcon->gameObject());
    // The right anchor sits at the fraction, so the picture stretches over that share of the bar.
    // BuildView gives it zero size, which leaves its width to the anchors alone.
    fill->SetAnchors({0, 0}, {value, 1});
  }
  if (TextProgress == nullptr) return;
  std::string text = std::to_string(static_cast<int>(std::floor(100 * value))) + " %";
  if (totalDependencyFileCount >= 2)
    text += "(" + std::to_string(currentDownloadBundleIndex + 1) + "/" + std::to_string(totalDependencyFileCount) + ")";
  TextProgress->text = text;
}

engine::Routine UIDownloadEpisode::Download() {
  // The panel can be opened before the manager exists, so the routine waits for it.
  co_await engine::WaitUntil{[] { return BundleManager::Instance() != nullptr; }};
  BundleManager* bundles = BundleManager::Instance();
  bundles->uiDownloadEpsiode = this;
  co_await bundles->LoadBundle(downloadBundleName);
  // Fetched again because the manager may have gone or been replaced during the wait.
  bundles = BundleManager::Instance();
  if (bundles != nullptr && bundles->IsBundleLoaded(downloadBundleName)) {
    bundles->uiDownloadEpsiode = nullptr;
    // The finished bar stays visible for a second before isDone is set, and the object goes half a
    // second after that.
    co_await engine::WaitSeconds{1};
    isDone = true;
    engine::GameObject::Destroy(gameObject(), 0.5f);
  } else {
    EnterRetry();
  }
}

void UIDownloadEpisode::OnPressCancel() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  // Ends a waiting Download first, so it cannot go on to show the retry button or set the flags
  // itself.
  StopAllRoutines();
  isCancel = true;
  isDone = true;
  engine::GameObject::Destroy(gameObject());
}

void UIDownloadEpisode::OnPressRetry() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  // Stops what is left of the earlier attempt, so two Download routines never run for one panel.
  StopAllRoutines();
  EnterStart();
  StartRoutine(Download());
}

void UIDownloadEpisode::OnDestroy() {
  // The loader must not report to a panel that is gone.
  if (BundleManager* bundles = BundleManager::Instance(); bundles != nullptr && bundles->uiDownloadEpsiode == this)
    bundles->uiDownloadEpsiode = nullptr;
}

void UIDownloadEpisode::BuildView(engine::GameObject& root) {
  engine::RectTransform::Of(&root)->SetSizeDelta({560, 460});
  auto* view = root.AddComponent<UIDownloadEpisode>();
  // The button actions hold a weak reference and do nothing once the panel is gone.
  const engine::WeakRef<UIDownloadEpisode> self(view);
  w::Icon("Background", &root, {0, 0}, {560, 460}, "ui/panel");
  view->TextEpisodeNo = w::Label("TextEpisodeNo", w::Box("Title", &root, {0, 170}, {480, 70}), "", 44, w::kInk);
  view->TextMessage = w::Label("TextMessage", w::Box("Message", &root, {0, 80}, {480, 90}), "", 28, w::kInk);
  engine::GameObject* bar = w::Box("Progress", &root, {0, -10}, {440, 44});
  bar->AddComponent<engine::Image>("ui/round")->raycastTarget = false;
  view->ImageEpisodeIcon = w::Icon("ImageEpisodeIcon", bar, {0, 0}, {0, 0}, "ui/button/green");
  engine::RectTransform::Of(view->ImageEpisodeIcon->gameObject())->SetPivot({0, 0.5f});
  view->TextProgress = w::Label("TextProgress", w::Box("Percent", &root, {0, -70}, {440, 50}), "", 30, w::kInk);
  view->ObjRetryButton = w::PressButton("ButtonRetry", &root, {0, -160}, {240, 90}, "green",
                                       LocalizingStringManager::Instance()->GetLangValue("BUTTON_RETRY"), 36, [self] {
                           if (UIDownloadEpisode* live = self.Get()) live->OnPressRetry();
                         })->gameObject();
  view->ObjCloseButton = w::PressButton("ButtonClose", &root, {240, 190}, {80, 80}, "red", "X", 38, [self] {
                           if (UIDownloadEpisode* live = self.Get()) live->OnPressCancel();
                         })->gameObject();
}
