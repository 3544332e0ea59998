#pragma once
// Text helpers for logs and requests.
#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class CommonUtil {
 public:
  // "[" + the elements' texts joined by "," + "]": [3,1,2], and [] for none.
  template <class T>
  static std::string ArrayToString(const std::vector<T>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) out.push_back(',');
      out += TextOf(values[i]);
    }
    out.push_back(']');
    return out;
  }

  // The text form of one element: numbers in decimal (floats shortest
  // round-trip), booleans "True"/"False", texts as they are, else ToString()
  // or the stream output.
  template <class T>
  static std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
      return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      char buf[64];
      return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
      return value.ToString();
    } else {
      std::ostringstream text;
      text << value;
      return text.str();
    }
  }

  class JsonUtil {
   public:
    // One token a line, 4 spaces per level: "key: value" pairs, brackets
    // and list values each on their own line. A debugging aid; the text is
    // not checked as JSON.
    static std::string Beautify(const std::string& json);
  };
};
