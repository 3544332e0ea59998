#pragma once
// Reading and writing the game server's records by field name.
//
// Reading an answer: a missing or null member keeps the field's initial
// value (0, "", nothing for records and arrays); a member of the wrong type
// is a PacketJsonError, which makes the whole answer unreadable. Integers
// must fit 32 bits.
// Writing: every field by its name; a text, record or array that is nothing
// is written as null (and so left out of a form).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class PacketJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PacketJson {
 public:
  static void RequireObject(const nlohmann::json& j, const char* record);

  static void Read(const nlohmann::json& j, const char* name, int32_t& out);
  static void Read(const nlohmann::json& j, const char* name, float& out);
  static void Read(const nlohmann::json& j, const char* name, std::string& out);
  static void Read(const nlohmann::json& j, const char* name, std::optional<std::string>& out);
  // Any JSON object, kept as it came.

  template <class T>
  static void Read(const nlohmann::json& j, const char* name, std::optional<T>& out) {
    const nlohmann::json* member = Member(j, name);
    if (member == nullptr) return;
    T record{};
    ReadRecord(*member, record);
    out = std::move(record);
  }

  template <class T>
  static void Read(const nlohmann::json& j, const char* name, std::optional<std::vector<T>>& out) {
    const nlohmann::json* member = Member(j, name);
    if (member == nullptr) return;
    if (!member->is_array())
      throw PacketJsonError(std::string(name) + ": expected an array, got " + member->type_name());
    std::vector<T> rows;
    rows.reserve(member->size());
    for (const nlohmann::json& element : *member) {
      T row{};
      ReadRecord(element, row);
      rows.push_back(std::move(row));
    }
    out = std::move(rows);
  }

  // Records of the net layer read themselves; the level rows have their own reader.
  template <class T>
  static void ReadRecord(const nlohmann::json& j, T& out) {
    if constexpr (requires { out.ReadJson(j); }) {
      out.ReadJson(j);
    } else {
      from_json(j, out);
    }
  }

  template <class J>
  static void Write(J& j, const char* name, int32_t value) {
    j[name] = value;
  }
  template <class J>
  static void Write(J& j, const char* name, float value) {
    j[name] = value;
  }
  template <class J>
  static void Write(J& j, const char* name, const std::string& value) {
    j[name] = value;
  }
  template <class J>
  static void Write(J& j, const char* name, const std::optional<std::string>& value) {
    if (value)
      j[name] = *value;
    else
      j[name] = nullptr;
  }
  template <class J, class T>
  static void Write(J& j, const char* name, const std::optional<T>& record) {
    if (record)
      j[name] = WriteRecord<J>(*record);
    else
      j[name] = nullptr;
  }
  template <class J, class T>
  static void Write(J& j, const char* name, const std::optional<std::vector<T>>& rows) {
    if (!rows) {
      j[name] = nullptr;
      return;
    }
    J array = J::array();
    for (const T& row : *rows) array.push_back(WriteRecord<J>(row));
    j[name] = std::move(array);
  }

  template <class J, class T>
  static J WriteRecord(const T& record) {
    J j = J::object();
    if constexpr (requires { record.WriteJson(j); }) {
      record.WriteJson(j);
    } else {
      j = record;  // a type with its own to_json (the level rows, a kept JSON object)
    }
    return j;
  }

 private:
  // The member, or nullptr when it is missing or null.
  static const nlohmann::json* Member(const nlohmann::json& j, const char* name);
};
