#pragma once
// The app's version record, read from the packed "config.json.android".
// Only AppVersion is taken from the text; the numbers follow from it.
#include <optional>
#include <string>
#include <string_view>

class ConfigJson {
 public:
  // Three dot-separated decimal numbers a.b.c.
  std::string AppVersion = "1.0.0";
  // "a.b".
  std::string AppContentVersion = "1.0.0";
  // a * 100000 + b * 100 + c.
  int AppVersionNumber = 100000;
  // a * 100000; nothing reads it.
  int AppVersionCode = 0;

  // The record a JSON object describes, fields by name (missing ones keep
  // their defaults), with the numbers made from AppVersion. Nothing, logged,
  // when the text is not a JSON object, a field has the wrong type, or
  // AppVersion is not three decimal numbers whose version number fits an int.
  static std::optional<ConfigJson> FromJson(std::string_view json);

  // Fills AppContentVersion, AppVersionNumber and AppVersionCode from
  // AppVersion; false (record unchanged) when AppVersion is malformed.
  bool DeriveFromAppVersion();
};
