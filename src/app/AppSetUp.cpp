#include "app/AppSetUp.h"

#include <csignal>

#include "app/FirstLoadScene.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/IRVManager.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/ZorbleGameSettings.h"
#include "net/NetworkManager.h"
#include "platform/HttpClient.h"
#include "platform/InternetReachabilityVerifier.h"
#include "services/AppEventManager.h"
#include "services/BannerManager.h"
#include "services/FacebookManager.h"
#include "services/IAPManager.h"
#include "ui/UIManager.h"

void AppSetUp::SetUpProcess() { std::signal(SIGXFSZ, SIG_IGN); }

platform::InternetReachabilityVerifier::Options AppSetUp::ReachabilityOptions() {
  platform::InternetReachabilityVerifier::Options options;
  options.verificationUrl = GameSettingsFile::GetString("ReachabilityCheckURL");
  // A game server on this machine (the development server) is there
  // whether or not any other network is up.
  if (platform::HttpClient::IsLoopbackUrl(ZorbleGameSettings::GameServerURL()))
    options.networkPresent = [] { return true; };
  return options;
}

void AppSetUp::MakeLasting() {
  // The UI's input dispatcher lives for the run: every screen and popup
  // hears taps through it, and the scene switch locks it.
  if (engine::EventSystem::Current() == nullptr)
    engine::GameObject::CreateIn("EventSystem", engine::SceneManager::Persistent())
        ->AddComponent<engine::EventSystem>();
  // Created before the first scene's own start, so the profile (which loads
  // the cached or packed tables) has started when the sync begins.
  PlayerDataManager::Instance();
  ServerDataTable::Instance();
  LocalizingStringManager* texts = LocalizingStringManager::Instance();
  SceneFirstLoad::InstallFonts(*texts);
  NetworkManager::Instance();
  UIManager::Instance();
  // The social link starts the SDK that analytics sends into; analytics
  // counts its session from its own start.
  FacebookManager::Instance();
  AppEventManager::Instance();
  // Banners slide in over every screen, from any scene.
  BannerManager::Instance();
  // The purchase manager starts the store, which delivers what an earlier
  // run paid for and never booked.
  IAPManager::Instance();
  engine::GameObject* probe = engine::GameObject::CreateIn("Reachability", engine::SceneManager::Persistent());
  auto* irv = probe->AddComponent<platform::InternetReachabilityVerifier>();
  irv->SetOptions(ReachabilityOptions());
  // The bridge sits with its monitor, so the two go together.
  probe->AddComponent<IRVManager>()->internetReachabilityVerifier = irv;
}
