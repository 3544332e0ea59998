/*
 * Does the work of a command that does not depend on its answer type: numbering it, writing the
 * request and decoding the answer. The two response setters store the answer and at once run the
 * virtual UnPack, which in WebCommand comes back to Gunzip and ReadAnswer. Those two return a
 * failure as a reason string.
 */
#include "net/WebCommandBase.h"

#include <exception>

#include "engine/Gzip.h"
#include "engine/Log.h"
#include "net/PacketJson.h"
#include "platform/HttpRequest.h"

const std::string& WebCommandBase::Path() const {
  // Static, because the returned reference has to outlive the call.
  static const std::string none;
  return none;
}

void WebCommandBase::SetResponseStringData(std::string text) {
  ResponseStringData = std::move(text);
  // UnPack reads the stored member, so the store comes first. With IsRetComressed set, WebCommand
  // unpacks ResponseByteData instead of this text.
  UnPack(IsRetComressed);
}

void WebCommandBase::SetResponseByteData(std::vector<uint8_t> bytes) {
  ResponseByteData = std::move(bytes);
  UnPack(IsRetComressed);
}

void WebCommandBase::ResetForTests() {
  std::lock_guard lock(GenKeyLock);
  GenKey = 0;
}

void WebCommandBase::MakeParam(const std::string& address) {
  URL = address;
  TimeOut = DefaultTimeout;
  MakeKey();
}

void WebCommandBase::MakeKey() {
  std::lock_guard lock(GenKeyLock);
  // Increment and copy share one lock, so two commands made at once cannot get the same number.
  GenKey += 1;
  CommandKey = GenKey;
}

std::optional<std::string> WebCommandBase::WriteRequest(const ReqPacketBase& request) {
  try {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    request.WriteJson(j);
    // dump throws on a string that is not valid UTF-8; WebCommand::Pack turns the resulting
    // nullopt into an empty RequestString.
    return j.dump();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("a request could not be written as JSON: ") + e.what());
    return std::nullopt;
  }
}

bool WebCommandBase::ReadAnswer(const std::string& text, ResPacketBase& into, std::string& why) {
  // The answer may hold the player's data: the reason is kept, never the text.
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    into.ReadJson(j);
    return true;
  } catch (const nlohmann::json::parse_error&) {
    // The library's parse message can quote the input, so a fixed reason replaces it.
    why = "not JSON";
  } catch (const std::exception& e) {
    why = e.what();
  }
  return false;
}

std::optional<std::string> WebCommandBase::Gunzip(const std::vector<uint8_t>& bytes, std::string& why) {
  // No answer is that big: stop before holding more than the cap.
  constexpr size_t cap = platform::HttpRequest::kMaxDecodedBytes;
  engine::Gzip::Fault fault = engine::Gzip::Fault::None;
  std::optional<std::string> out = engine::Gzip::Gunzip(bytes.data(), bytes.size(), cap, fault);
  if (out) return out;
  if (fault == engine::Gzip::Fault::TooLarge && bytes.size() <= cap) {
    why = "gunzipped answer over " + std::to_string(cap >> 20) + " MB";
  } else if (fault == engine::Gzip::Fault::Damaged) {
    why = "not gzip";
  } else {
    why = "not gzip of an answer";
  }
  return std::nullopt;
}

std::vector<uint8_t> WebCommandBase::Utf16Bytes(const std::string& utf8) {
  std::vector<uint8_t> out;
  auto unit = [&out](uint32_t u) {
    out.push_back(static_cast<uint8_t>(u & 0xFF));
    out.push_back(static_cast<uint8_t>(u >> 8));
  };
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4, and
    // a continuation byte such as 0x80 gives 0.
    const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    uint32_t cp = 0xFFFD;
    // A sequence cut off by the end of the text fails here: its lead byte becomes U+FFFD and
    // decoding resumes at the next byte.
    if (length > 0 && i + static_cast<size_t>(length) <= utf8.size()) {
      // The mask drops the length bits: for C3 A9, 0xC3 & 0x1F is 0x03, and (0x03 << 6) | 0x29 is
      // 0xE9.
      cp = length == 1 ? b : b & (0x7F >> length);
      for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      i += static_cast<size_t>(length);
    } else {
      i += 1;  // a stray byte stands for one replacement character
    }
    if (cp >= 0x10000) {
      // Split into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00, so the
      // bytes are 3D D8 00 DE.
      cp -= 0x10000;
      unit(0xD800 + (cp >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}
