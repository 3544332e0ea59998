#pragma once
// The one game-server client. Every command goes through PushWebCommand: it
// is dropped while the reachability status is Offline (and so is every
// command still waiting), otherwise posted over HTTP and waited for in a
// routine of this component; the answer is unpacked into the command's
// record and the requester is called back, all on the main thread. A
// network error, an abort or a time-out cancels every waiting command, with
// no callback and no retry; a command that ends so (or dropped offline, or
// refused) tells its OnDropped, if it has one, at the end of the frame.
//
// Its Update steps the HTTP client each frame (platform::HttpClient).
//
// No frame waits on an answer: a finished answer is unpacked (gunzipped and
// read into its record) on the HTTP client's worker thread, and the requester
// is called back in a later Update on the main thread, in the order the
// answers came. A command cancelled meanwhile is dropped unanswered.
//
// Commands are posted with the command's TimeOut for connecting and for a
// stall of the answer, and totalTimeCap for the whole; the log names a
// command by its path and its end state only: never its fields, the access
// token or the answer.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "foundation/HookState.h"
#include "foundation/MonoSingleton.h"
#include "net/URLList.h"
#include "net/WebCommandBase.h"

namespace platform {
class HttpRequest;
}

class NetworkManager : public MonoSingleton<NetworkManager> {
 public:
  // Both entries are the settings' game-server address.
  std::array<std::string, 2> strURLLists;
  URLList ConnectURL = URLList::Dev;
  // The base address of game commands, strURLLists[ConnectURL], fixed when
  // the component starts (or at the first command made before that).
  std::string URL;
  // The base address of level-editor commands.
  std::string MapToolURL;
  std::string packetKey;
  bool EncryptOn = false;
  // Set by every builder before it pushes; cleared by a dropped push or a
  // failed request; nothing else reads it.
  bool IsConnecting = false;
  // Raised by SyncUserDataToServer; nothing reads it and no profile is uploaded.
  bool syncToServer = false;
  // Seconds a whole request may take, however steadily its answer comes.
  static constexpr double kTotalTimeCap = 120.0;
  double totalTimeCap = kTotalTimeCap;

  NetworkManager();

  void Start() override;
  void Update() override;

  // URL, choosing it first when the component has not started yet.
  const std::string& GameURL();
  std::string GetPacketKey() const { return EncryptOn ? packetKey : std::string(); }
  void SyncUserDataToServer() { syncToServer = true; }

  // One GET of `url` outside the game-server protocol (the profile's country
  // lookup): `done` runs once on the main thread with the answer text, or with
  // nothing after a network error, an abort or the time-out. The url may
  // carry a key: none of it is logged.
  static void GetText(const std::string& url, std::function<void(std::optional<std::string>)> done);

  void PushWebCommand(std::unique_ptr<WebCommandBase> command);
  // IsConnecting = true, then push. Nothing calls it.
  void StartNetwork(std::unique_ptr<WebCommandBase> command);
  // IsConnecting = false and every waiting command cancelled; the arguments
  // are not used. Nothing calls it.
  void StopNetwork(const std::string& message, const WebCommandBase* command, bool showErrorPopup);

  // The reachability status as an int (0 Offline ... 4 NetVerified).
  static int CurrentNetStatus();

  struct Hooks {
    // A test seam over the reachability bridge: IRVManager::CurrentNetStatus
    // by default and again after the reset (Offline before a monitor
    // exists), so nothing is sent before one does; an offline run sets 0.
    std::function<int()> currentNetStatus = &NetworkManager::ReachabilityStatus;

    std::vector<HookState> States() const { return {HOOK_STATE(currentNetStatus)}; }
  };
  static Hooks hooks;
  static int ReachabilityStatus();
  static void ResetForTests();

 private:
  void ChooseURL();
  void CancelAll();
  // Counts the cancel-alls; an answer unpacked off the frame is handed back
  // only while the count is the one it left with. Main thread only.
  std::shared_ptr<uint64_t> cancelCount_ = std::make_shared<uint64_t>(0);
  // The drop notices of the commands under way, by command key.
  using DropNotices = std::map<int, std::function<void()>>;
  std::shared_ptr<DropNotices> dropNotices_ = std::make_shared<DropNotices>();
  engine::Routine WaitForRequest(std::unique_ptr<WebCommandBase> command,
                                 std::shared_ptr<platform::HttpRequest> request);
};
