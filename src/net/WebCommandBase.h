#pragma once
// One game-server command. WebCommand<T> is the typed one; this base holds
// what the transport (NetworkManager) needs to post it and read the answer.
//
// Life of a command: made and numbered by a factory of WebCommand<T>, pushed
// once, then dropped (offline) or packed, posted, waited for, and cancelled
// (a failure or any cancel-all) or finished, unpacked and completed. It is
// never reused.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/ReqPacketBase.h"
#include "net/ResPacketBase.h"
#include "engine/ResetRegistry.h"

class WebCommandBase {
 public:
  static constexpr float DefaultTimeout = 10.0f;
  // Numbers the commands of a run; the first gets 1. Guarded by GenKeyLock.
  inline static int GenKey = 0;
  inline static std::mutex GenKeyLock;

  std::string URL;
  int CommandKey = -1;  // -1 until numbered
  bool requestBodyJson = false;
  bool editorCommand = false;  // a level-editor command: it carries the editor key
  bool IsRetComressed = false;
  std::shared_ptr<ReqPacketBase> reqBase;  // set when packing
  std::string RequestString;               // the request as JSON text
  std::optional<std::string> ResponseStringData;
  std::optional<std::vector<uint8_t>> ResponseByteData;  // compressed answers only
  std::string AES128Key;                   // always "": nothing enciphers packets
  // Seconds that connecting may take, and that the answer may stay without
  // progress, before the request fails as timed out. A slow answer that
  // keeps coming has a wider cap (NetworkManager::totalTimeCap).
  float TimeOut = DefaultTimeout;
  // Why the last unpack read no record ("" when it read one). Unpacking runs
  // off the main thread, where nothing logs: the transport logs this.
  std::string UnpackFailure;
  // Told once, at the end of the frame, when the command ends without
  // reaching its callback: dropped offline, failed, cancelled with the
  // others, or its answer refused. It checks for itself that whoever it
  // tells still lives.
  std::function<void()> OnDropped;

  WebCommandBase() = default;
  WebCommandBase(const WebCommandBase&) = delete;
  WebCommandBase& operator=(const WebCommandBase&) = delete;
  virtual ~WebCommandBase() = default;

  virtual void Pack() {}
  virtual void UnPack(bool /*compressed*/) {}
  // Hands the answer to the callback; false when the answer was refused
  // and reached none.
  virtual bool Complete() { return true; }
  // The command path ("game_data"); the log names commands by it.
  virtual const std::string& Path() const;

  void SetResponseStringData(std::string text);
  void SetResponseByteData(std::vector<uint8_t> bytes);

  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"WebCommandBase", &ResetForTests};

 protected:
  // Sets URL and TimeOut and numbers the command.
  void MakeParam(const std::string& address);
  void MakeKey();
  void AES128(const std::string& key) { AES128Key = key; }

  // The request as JSON text; nothing when it cannot be written.
  static std::optional<std::string> WriteRequest(const ReqPacketBase& request);
  // Reads the text into `into`; false with `why` when it is not JSON of the
  // record's shape. Logs nothing.
  static bool ReadAnswer(const std::string& text, ResPacketBase& into, std::string& why);
  // Nothing, with `why`, for bytes that are not gzip or that decode to more
  // than the HTTP client's decoded-answer cap (decoding stops there).
  static std::optional<std::string> Gunzip(const std::vector<uint8_t>& bytes, std::string& why);
  static std::vector<uint8_t> Utf16Bytes(const std::string& utf8);
};
