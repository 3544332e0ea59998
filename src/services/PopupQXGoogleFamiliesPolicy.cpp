/*
 * Takes the age gate from a service answer to a saved age and a single call of acceptEvent. Create
 * builds the hidden view, Start loads and ages a stored answer, and CheckService asks the service.
 * From there control goes through ShowQuestion and the player's taps, or straight on, but both
 * ways end in OnPressAccept, which destroys the object. The keypad edits entry_, and each edit is
 * read again as a whole by OnInputAgeChanged. The age and the two flags are static, so they
 * outlive the gate and need ResetClassState.
 */
#include "services/PopupQXGoogleFamiliesPolicy.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "data/PlayerDataManager.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "foundation/AgeGate.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/LangColumn.h"
#include "foundation/LocalizingStringManager.h"
#include "net/OutsideRequest.h"
#include "platform/HttpClient.h"
#include "platform/SystemBrowser.h"
#include "platform/WebForm.h"
#include "services/AppEventManager.h"
#include "ui/PopupWidgets.h"

namespace w = popupwidgets;
using engine::GameObject;

namespace {

// The host of a setting, without a closing "/", so paths join cleanly.
std::string Host(const char* setting) {
  // A text of slashes alone ends up empty, which the callers treat like a host that is not set.
  std::string host = GameSettingsFile::GetString(setting);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

}  // namespace

std::optional<PopupQXGoogleFamiliesPolicy::POPUP_SHOWN_STATUS> PopupQXGoogleFamiliesPolicy::POPUP_SHOWN_STATUS::Read(
    const std::string& text) {
  // With exceptions turned off, a text that does not parse gives a discarded value, which is no
  // object and so ends as nullopt.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  POPUP_SHOWN_STATUS status;
  // A missing key or a value of another type leaves the default. A popup_on_android sent as the
  // string "1" therefore stays 0 and brings no question.
  const auto number = [&json](const char* key, int& out) {
    if (auto it = json.find(key); it != json.end() && it->is_number_integer()) out = it->get<int>();
  };
  const auto words = [&json](const char* key, std::string& out) {
    if (auto it = json.find(key); it != json.end() && it->is_string()) out = it->get<std::string>();
  };
  number("popup_on_android", status.popup_on_android);
  number("popup_on_ios", status.popup_on_ios);
  words("string_en", status.string_en);
  words("string_kr", status.string_kr);
  return status;
}

// The whole text must be the number: "12a" fails because reading stops before the end, "-5" and
// "121" because they are out of range. The result 0 doubles as "no age" for the callers.
int PopupQXGoogleFamiliesPolicy::ReadAge(std::string_view text) {
  if (text.empty() || text.size() > kMaxAgeDigits) return 0;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value >= 1 && value <= kMaxAge ? value : 0;
}

PopupQXGoogleFamiliesPolicy* PopupQXGoogleFamiliesPolicy::Create(std::function<void()> acceptEvent) {
  GameObject* root = GameObject::CreateIn("PopupQXGoogleFamiliesPolicy", engine::SceneManager::Persistent());
  auto* gate = root->AddComponent<PopupQXGoogleFamiliesPolicy>();
  gate->acceptEvent = std::move(acceptEvent);
  gate->StudioID = GameSettingsFile::GetString(kStudioIdSetting);
  const std::string pages = Host(kServiceUrlSetting);
  if (!pages.empty()) {
    gate->URLOutLinkForPP = pages + "/pp.html";
    gate->URLOutLinkForTS = pages + "/ts.html";
  }
  // Existing() may give null; the fonts then stay empty and ShowQuestion falls back to CustomFont.
  if (const LocalizingStringManager* texts = LocalizingStringManager::Existing()) {
    gate->CustomKoreanFont = texts->FontKorean;
    gate->CustomJapaneseFont = texts->FontJapanese;
  }
  BuildView(*gate);
  return gate;
}

void PopupQXGoogleFamiliesPolicy::Start() {
  if (GameObject* view = ObjView.Get()) view->SetActive(false);
  age = engine::Prefs::GetInt(kAgesKey, 0);
  bool valueOnly = false;
  // An age of 12 stored in 2023 becomes 14 in 2025. With no stored year nothing is added, and max
  // keeps a clock set back from making the player younger. valueOnly then tells CheckService not
  // to ask again.
  if (age != 0) {
    const int year = engine::Clock::Now().Year();
    const int stored = engine::Prefs::HasKey(kInputtedYearKey) ? engine::Prefs::GetInt(kInputtedYearKey) : year;
    age += std::max(0, year - stored);
    valueOnly = true;
  }
  StartRoutine(CheckService(valueOnly));
}

// Each failure on the way (no host, a refused address, no answer, an unreadable one) leaves answer
// or status empty and falls through to the end, so the gate is still passed and acceptEvent still
// runs.
engine::Routine PopupQXGoogleFamiliesPolicy::CheckService(bool valueOnly) {
  std::string answer;
  const std::string host = Host(kServiceUrlSetting);
  std::string why;
  if (host.empty()) {
    engine::Log::Info("age gate: no service address is set; no question");
  } else if (const std::string url = host + kServicePath; !platform::HttpClient::IsAllowedUrl(url, &why)) {
    engine::Log::Warning("age gate: the service address is refused: " + why);
  } else {
    platform::WebForm form;
    form.AddField("studio_id", StudioID);
    form.AddField("app_id", ProjectID);
    const std::shared_ptr<OutsideRequest::Answer> pending =
        OutsideRequest::PostForm(url, std::move(form), kServiceTimeOutSeconds);
    // came only ends the wait; whether there is an answer is told by bytes. The shared pointer
    // keeps the answer alive across the suspension.
    auto came = [pending] { return pending->came; };
    co_await engine::WaitUntil{came};
    if (pending->bytes) {
      answer.assign(pending->bytes->begin(), pending->bytes->end());
    } else {
      engine::Log::Info("age gate: the service gave no answer in time; no question");
    }
  }
  if (!answer.empty()) {
    if (const std::optional<POPUP_SHOWN_STATUS> status = POPUP_SHOWN_STATUS::Read(answer)) {
      // 1 asks everyone, 3 asks only when IsFirstAppInstall is false, and 2 sets ShutDown without
      // asking. Any other number, 0 included, leaves the flags alone.
      switch (status->popup_on_android) {
        case 1:
          ShowPopup = true;
          break;
        case 3:
          ShowPopup = !PlayerDataManager::Instance()->IsFirstAppInstall;
          break;
        case 2:
          ShutDown = true;
          break;
        default:
          break;
      }
    } else {
      engine::Log::Info("age gate: the service's answer does not read; no question");
    }
  }
  // A known age skips the screen even when ShowPopup is true. OnPressAccept then stores the aged
  // value with the current year, so the years just added are not counted again at the next start.
  if (!ShowPopup || valueOnly)
    OnPressAccept();
  else
    ShowQuestion();
}

void PopupQXGoogleFamiliesPolicy::ShowQuestion() {
  if (GameObject* view = ObjView.Get()) view->SetActive(true);
  AppEventManager::Instance()->SendAppEventAgeGateStart();
  const std::string language = engine::Device::SystemLanguage();
  std::string font = CustomFont;
  if (language == "Korean" && !CustomKoreanFont.empty())
    font = CustomKoreanFont;
  else if (language == "Japanese" && !CustomJapaneseFont.empty())
    font = CustomJapaneseFont;
  // The true argument takes in inactive children too, so no label keeps the old font.
  if (!font.empty())
    for (engine::Text* text : gameObject()->GetComponentsInChildren<engine::Text>(true)) text->font = font;
  if (const std::optional<AgeGate> sheet = AgeGate::Load()) {
    const std::string_view column = LangColumn::Of(language);
    for (const AgeGateData& row : *sheet->dataArray) {
      const std::string* value = row.Field(column);
      // A row without a text for this language leaves its label as it was.
      if (value == nullptr) continue;
      engine::Text* target = row.key == "TITLE"            ? TextInputAge.Get()
                             : row.key == "DESC"           ? TextDesc.Get()
                             : row.key == "PP_BUTTON_NAME" ? TextButtonAccept.Get()
                                                           : nullptr;
      if (target != nullptr) target->text = *value;
    }
  }
  // entry_ is still empty here, so this sets age to 0 and keeps the accept button off until a
  // digit is typed.
  OnInputAgeChanged(entry_);
}

void PopupQXGoogleFamiliesPolicy::OnInputAgeChanged(const std::string& text) {
  // The static age follows the typing: "1" then "12" makes Age() give 1, then 12, before anything
  // is accepted or saved.
  age = ReadAge(text);
  if (engine::Button* button = ButtonAccept.Get()) button->SetInteractable(age > 0);
}

void PopupQXGoogleFamiliesPolicy::OnPressDigit(int digit) {
  // Three digits fit, but not every such entry is an age: "125" reads as 0 and turns the accept
  // button off until a digit is erased.
  if (digit < 0 || digit > 9 || entry_.size() >= kMaxAgeDigits) return;
  if (entry_.empty() && digit == 0) return;  // no leading zero
  entry_.push_back(static_cast<char>('0' + digit));
  if (engine::Text* shown = TextAgeEntry.Get()) shown->text = entry_;
  OnInputAgeChanged(entry_);
}

void PopupQXGoogleFamiliesPolicy::OnPressErase() {
  if (entry_.empty()) return;
  entry_.pop_back();
  if (engine::Text* shown = TextAgeEntry.Get()) shown->text = entry_;
  OnInputAgeChanged(entry_);
}

void PopupQXGoogleFamiliesPolicy::OnPressAccept() {
  // Reached from the button and from CheckService; the flag keeps acceptEvent from running twice.
  if (passed_) return;
  passed_ = true;
  // Without a question to show, the preferences stay untouched and no response is reported.
  if (ShowPopup) {
    engine::Prefs::SetInt(kAgesKey, age);
    engine::Prefs::SetInt(kInputtedYearKey, engine::Clock::Now().Year());
    engine::Prefs::Save();  // both in one write
    AppEventManager::Instance()->SendAppEventAgeGateResponse(age);
  }
  // Runs after the save, so the continuation finds the age already stored. Destroying comes last,
  // since the members are used up to here.
  if (acceptEvent) acceptEvent();
  GameObject::Destroy(gameObject());
}

void PopupQXGoogleFamiliesPolicy::OnPressOutLinkPP() { platform::SystemBrowser::OpenURL(URLOutLinkForPP); }

void PopupQXGoogleFamiliesPolicy::OnPressOutLinkTS() { platform::SystemBrowser::OpenURL(URLOutLinkForTS); }

void PopupQXGoogleFamiliesPolicy::BuildView(PopupQXGoogleFamiliesPolicy& gate) {
  GameObject* root = gate.gameObject();
  // The buttons hold this weak reference instead of the gate itself, so a press that comes after
  // the gate is gone does nothing.
  const engine::WeakRef<PopupQXGoogleFamiliesPolicy> self(&gate);
  GameObject* view = GameObject::Create("ObjView", root);
  auto* canvas = view->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kSortingOrder);
  view->AddComponent<engine::CanvasScaler>();
  engine::RectTransform::Of(view);
  gate.ObjView = view;

  // The dimmer takes every tap, so nothing under the question is played.
  GameObject* dim = GameObject::Create("Dim", view);
  engine::RectTransform* dimRect = engine::RectTransform::Of(dim);
  // Anchors at opposite corners with no extra size stretch the dimmer over its whole parent.
  dimRect->SetAnchors({0, 0}, {1, 1});
  dimRect->SetSizeDelta({0, 0});
  dim->AddComponent<engine::Image>("ui/white")->SetColor({0, 0, 0, 0.6f});

  GameObject* panel = GameObject::Create("Panel", view);
  engine::RectTransform::Of(panel)->SetSizeDelta({620, 900});
  panel->AddComponent<engine::Image>("ui/panel")->raycastTarget = false;

  const auto box = [](const char* name, GameObject* parent, engine::Vec2 at, engine::Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    engine::RectTransform* rect = engine::RectTransform::Of(go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go;
  };
  GameObject* ribbon = box("TitleRibbon", panel, {0, 400}, {520, 90});
  ribbon->AddComponent<engine::Image>("ui/button/orange")->raycastTarget = false;
  gate.TextInputAge = w::Label("TextInputAge", ribbon, "", 40, w::kWhite);
  gate.TextDesc = w::Label("TextDesc", box("Desc", panel, {0, 285}, {540, 130}), "", 28, w::kInk);

  GameObject* entry = box("AgeEntry", panel, {0, 170}, {240, 96});
  auto* entryBack = entry->AddComponent<engine::Image>("ui/white");
  entryBack->SetColor({1, 0.97f, 0.9f, 1});
  entryBack->raycastTarget = false;
  gate.TextAgeEntry = w::Label("TextAgeEntry", entry, "", 60, w::kInk);

  // 1 2 3 / 4 5 6 / 7 8 9 / erase 0
  GameObject* keypad = box("Keypad", panel, {0, -95}, {460, 400});
  for (int digit = 0; digit <= 9; ++digit) {
    // Cells count from the top left, three to a row. Digit 5 is cell 4, column 1 of row 1, at (0,
    // 50); digit 0 is cell 10, at (0, -150). Cell 9 is left free for the erase button.
    const int cell = digit == 0 ? 10 : digit - 1;
    const engine::Vec2 at{-150.0f + 150.0f * static_cast<float>(cell % 3),
                          150.0f - 100.0f * static_cast<float>(cell / 3)};
    w::PressButton("Digit" + std::to_string(digit), keypad, at, {130, 88}, "blue", std::to_string(digit), 44,
                   [self, digit] {
                     if (PopupQXGoogleFamiliesPolicy* live = self.Get()) live->OnPressDigit(digit);
                   });
  }
  w::PressButton("ButtonErase", keypad, {-150, -150}, {130, 88}, "grey", "\u2190", 44, [self] {
    if (PopupQXGoogleFamiliesPolicy* live = self.Get()) live->OnPressErase();
  });

  engine::Button* accept = w::PressButton("ButtonAccept", panel, {0, -370}, {400, 100}, "green", "", 36, [self] {
    if (PopupQXGoogleFamiliesPolicy* live = self.Get()) live->OnPressAccept();
  });
  gate.ButtonAccept = accept;
  gate.TextButtonAccept = w::Label("TextButtonAccept", accept->gameObject(), "", 36, w::kWhite);
  // Nothing is typed yet, so accept starts off, and the view stays hidden until ShowQuestion turns
  // it on.
  accept->SetInteractable(false);
  view->SetActive(false);
}

// CheckService leaves ShowPopup as it is when no answer comes, so a true left from before would
// bring up the question without the service asking for it.
void PopupQXGoogleFamiliesPolicy::ResetClassState() {
  age = 0;
  ShowPopup = false;
  ShutDown = false;
}
