#pragma once
// The age gate: asks the player's age once, when the common service says
// the question is to be shown, keeps the answer (aged by the calendar years
// since) in two preferences, reports it and runs the continuation it was
// given. It lives from start-up until it is passed and never holds the
// start-up up: it runs beside it, and a service that does not answer
// within kServiceTimeOutSeconds counts as no answer (no question). The
// question is its own screen over every other, answered with taps only
// (a keypad of digits, at most kMaxAgeDigits of them).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace engine {
class GameObject;
}

class PopupQXGoogleFamiliesPolicy : public engine::Component {
 public:
  // The service's answer; only popup_on_android is read.
  struct POPUP_SHOWN_STATUS {
    int popup_on_android = 0;
    int popup_on_ios = 0;
    std::string string_en;
    std::string string_kr;
    // Nothing for a text that is not such an object.
    static std::optional<POPUP_SHOWN_STATUS> Read(const std::string& text);
  };

  static constexpr const char* kAgesKey = "VGFP_Ages";
  static constexpr const char* kInputtedYearKey = "VGFP_InputtedYear";
  // The service's host and the studio code are settings; no host, no service.
  static constexpr const char* kServiceUrlSetting = "FamilyPolicyURL";
  static constexpr const char* kStudioIdSetting = "FamilyPolicyStudioId";
  static constexpr const char* kServicePath = "/common/gg_family";
  static constexpr double kServiceTimeOutSeconds = 5;  // unscaled
  static constexpr int kMaxAge = 120;
  static constexpr size_t kMaxAgeDigits = 3;
  // Over the scenes and their veil, under the modal veil.
  static constexpr int kSortingOrder = 1050;

  std::string StudioID;
  std::string ProjectID = "0";
  std::string URLOutLinkForPP;
  std::string URLOutLinkForTS;
  std::string CustomFont;
  std::string CustomKoreanFont;
  std::string CustomJapaneseFont;
  engine::WeakRef<engine::GameObject> ObjView;
  engine::WeakRef<engine::Text> TextInputAge;
  engine::WeakRef<engine::Text> TextDesc;
  engine::WeakRef<engine::Text> TextButtonAccept;
  engine::WeakRef<engine::Button> ButtonAccept;
  // The digits typed so far.
  engine::WeakRef<engine::Text> TextAgeEntry;
  std::function<void()> acceptEvent;

  inline static int age = 0;
  inline static bool ShowPopup = false;
  inline static bool ShutDown = false;

  static int Age() { return age; }
  // A whole number from 1 to kMaxAge; 0 for anything else.
  static int ReadAge(std::string_view text);

  // The gate with its hidden view, in the never-unloaded scene.
  static PopupQXGoogleFamiliesPolicy* Create(std::function<void()> acceptEvent);

  void OnInputAgeChanged(const std::string& text);
  void OnPressAccept();
  void OnPressOutLinkPP();
  void OnPressOutLinkTS();
  // The keypad: a digit is added while there is room; erase takes the last.
  void OnPressDigit(int digit);
  void OnPressErase();

  void Start() override;

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"PopupQXGoogleFamiliesPolicy", &ResetClassState};

 private:
  static void BuildView(PopupQXGoogleFamiliesPolicy& gate);
  engine::Routine CheckService(bool valueOnly);
  void ShowQuestion();

  std::string entry_;
  bool passed_ = false;
};
