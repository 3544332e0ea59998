#pragma once
// What the server's reward notices have given, kept in the preference store:
// the notices granted, so one the server lists again (its read never reached
// it) is not paid twice, and the notices whose read the server has not yet
// answered, so the read is sent again at the next lobby show. Each list
// keeps its newest kMaxIds ids, written as "[11,12]".
#include <cstddef>
#include <cstdint>
#include <vector>

class NoticeLedger {
 public:
  static constexpr const char* KEY_GRANTED = "NoticeGranted";
  static constexpr const char* KEY_UNREAD = "NoticeUnread";
  static constexpr size_t kMaxIds = 256;

  static bool IsGranted(int32_t nid);
  // Marks the notice granted with its read due, in memory only: the grant's
  // own store write must follow at once and carries the mark with it, so a
  // kill keeps both or neither.
  static void MarkGranted(int32_t nid);
  // The notice's read is due (saved now): a refused notice, or a granted one
  // the server lists again.
  static void AwaitRead(int32_t nid);
  // The server answered the notice's read (saved now).
  static void ReadAnswered(int32_t nid);
  // The notices whose read is due, oldest first.
  static std::vector<int32_t> Unread();
};
