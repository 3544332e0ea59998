#pragma once
// The account's copy of the profile on the game server, brought level with
// this device after each social login: the copy is fetched ("canvas/load");
// one that holds a profile is merged in (nothing goes down, see
// PlayerDataManager::MergeServerCopy); then this device's profile goes up
// ("canvas/save"), so both sides hold the same. An unreadable or missing
// answer uploads nothing, as the account's copy is then unknown, and an
// answer that comes after a logout or another login is dropped.
class ProfileSync {
 public:
  static void AfterLogin();
};
