#pragma once
// A game-server command with its typed answer record T (a ResPacketBase)
// and its callback. Made by one of the three factories:
//
//   MakeCommand         JSON body    NetworkManager URL + path
//   MakeForm            form fields  URL (MapToolURL with testMapTool) + path;
//                                    a gzip answer when the request's zip is 1
//   MakeFormForMapTool  form fields  MapToolURL + path + "?is_mobile=m"
//
// The answer: an empty or unreadable body reaches the callback as nothing;
// a refused answer (IPacketBaseError) without a positive crypt_fail reaches
// no callback; a callback whose owner is gone is not called.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "net/IPacketBaseError.h"
#include "net/NetReqCompleteHandler.h"
#include "net/NetworkManager.h"
#include "net/WebCommandBase.h"

template <class T>
class WebCommand : public WebCommandBase {
  static_assert(std::is_base_of_v<ResPacketBase, T>, "an answer record derives from ResPacketBase");

 public:
  std::string SubUrl;
  std::shared_ptr<ReqPacketBase> req;
  std::optional<T> res;
  NetReqCompleteHandler<T> OnComplete;

  static std::unique_ptr<WebCommand> MakeCommand(std::string subUrl, std::shared_ptr<ReqPacketBase> request,
                                                 NetReqCompleteHandler<T> callback) {
    auto c = Fill(std::move(subUrl), std::move(request), std::move(callback));
    c->requestBodyJson = true;
    c->IsRetComressed = false;
    c->Finish(NetworkManager::Instance()->GameURL() + c->SubUrl);
    return c;
  }

  static std::unique_ptr<WebCommand> MakeForm(std::string subUrl, std::shared_ptr<ReqPacketBase> request,
                                              NetReqCompleteHandler<T> callback, bool testMapTool = false) {
    auto c = Fill(std::move(subUrl), std::move(request), std::move(callback));
    c->requestBodyJson = false;
    c->IsRetComressed = c->req && c->req->zip == 1;
    NetworkManager* manager = NetworkManager::Instance();
    c->Finish((testMapTool ? manager->MapToolURL : manager->GameURL()) + c->SubUrl);
    return c;
  }

  static std::unique_ptr<WebCommand> MakeFormForMapTool(std::string subUrl, std::shared_ptr<ReqPacketBase> request,
                                                        NetReqCompleteHandler<T> callback) {
    auto c = Fill(std::move(subUrl), std::move(request), std::move(callback));
    c->requestBodyJson = false;
    c->IsRetComressed = false;
    c->editorCommand = true;
    c->Finish(NetworkManager::Instance()->MapToolURL + c->SubUrl + "?is_mobile=m");
    return c;
  }

  // The text's UTF-16 code units as bytes, low byte first. Nothing calls it.
  static std::vector<uint8_t> GetBytes(const std::string& text) { return Utf16Bytes(text); }

  const std::string& Path() const override { return SubUrl; }

  void Pack() override {
    reqBase = req;
    RequestString = req ? WriteRequest(*req).value_or("") : std::string();
  }

  // May run off the main thread: touches nothing but this command.
  void UnPack(bool compressed) override {
    res.reset();
    UnpackFailure.clear();
    if (compressed) {
      if (!ResponseByteData || ResponseByteData->empty()) return;
      std::optional<std::string> text = Gunzip(*ResponseByteData, UnpackFailure);
      if (!text) return;
      ResponseStringData = std::move(*text);
    } else if (!ResponseStringData || ResponseStringData->empty()) {
      return;
    }
    T record{};
    if (!ReadAnswer(*ResponseStringData, record, UnpackFailure)) return;
    record.originalJson = *ResponseStringData;
    res = std::move(record);
  }

  bool Complete() override {
    if (!OnComplete || OnComplete.OwnerGone()) return true;
    if (!res) {
      OnComplete(std::nullopt);
      return true;
    }
    if (const auto* refusable = dynamic_cast<const IPacketBaseError*>(&*res)) {
      if (refusable->IsError() && res->crypt_fail <= 0) return false;
    }
    OnComplete(res);
    return true;
  }

 private:
  static std::unique_ptr<WebCommand> Fill(std::string subUrl, std::shared_ptr<ReqPacketBase> request,
                                          NetReqCompleteHandler<T> callback) {
    auto c = std::make_unique<WebCommand>();
    c->SubUrl = std::move(subUrl);
    c->OnComplete = std::move(callback);
    c->req = std::move(request);
    return c;
  }

  void Finish(const std::string& address) {
    MakeParam(address);
    AES128(NetworkManager::Instance()->GetPacketKey());
  }
};
